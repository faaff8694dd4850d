// The audio module: sounds, channels, music and CD tracks. Its create step opens the
// audio object; without one every command is harmless (loads and plays give 0).
#include <unordered_map>
#include <vector>

#include "basic/strings.h"
#include "core/errors.h"
#include "core/handles.h"
#include "core/registry.h"
#include "gx/gxaudio.h"

namespace qd::commands::audio {
namespace {

gxAudio* audio;
// Channel objects live until the audio object closes and are handed out again, so
// each keeps the one handle it was first given.
std::unordered_map<gxChannel*, int> channelHandles;
std::vector<int> soundHandles;

gxSound* findSound(int sound) {
  if (!sound) return nullptr;
  return handles().get<gxSound>(sound, HandleKind::Sound, "Sound does not exist");
}

// Channel handles are not checked by the program's rules; one that was never issued
// finds nothing and the command does nothing.
gxChannel* findChannel(int channel) { return channel ? handles().find<gxChannel>(channel, HandleKind::Channel) : nullptr; }

int channelHandle(gxChannel* channel) {
  if (!channel) return 0;
  auto [it, inserted] = channelHandles.try_emplace(channel, 0);
  if (inserted) it->second = handles().add(HandleKind::Channel, channel);
  return it->second;
}

int loadSound(qdStr* file, bool use3D) {
  std::string name = strTake(file);
  if (!audio) return 0;
  gxSound* sound = audio->loadSound(name, use3D);
  if (!sound) return 0;
  int handle = handles().add(HandleKind::Sound, sound);
  soundHandles.push_back(handle);
  return handle;
}

int LoadSound(qdStr* file) { return loadSound(file, false); }
int Load3DSound(qdStr* file) { return loadSound(file, true); }

void FreeSound(int sound) {
  gxSound* s = findSound(sound);
  if (!s) return;
  handles().remove(sound);
  std::erase(soundHandles, sound);
  audio->freeSound(s);
}

void LoopSound(int sound) {
  if (gxSound* s = findSound(sound)) audio->loopSound(s);
}

void SoundPitch(int sound, int pitch) {
  if (gxSound* s = findSound(sound)) audio->setSoundPitch(s, pitch);
}

void SoundVolume(int sound, float volume) {
  if (gxSound* s = findSound(sound)) audio->setSoundVolume(s, volume);
}

void SoundPan(int sound, float pan) {
  if (gxSound* s = findSound(sound)) audio->setSoundPan(s, pan);
}

int PlaySound(int sound) {
  gxSound* s = findSound(sound);
  return s ? channelHandle(audio->playSound(s)) : 0;
}

int PlayMusic(qdStr* file) {
  std::string name = strTake(file);
  return audio ? channelHandle(audio->playMusic(name)) : 0;
}

int PlayCDTrack(int track, int mode) { return audio ? channelHandle(audio->playCDTrack(track, mode)) : 0; }

void StopChannel(int channel) {
  if (gxChannel* c = findChannel(channel)) c->stop();
}

void PauseChannel(int channel) {
  if (gxChannel* c = findChannel(channel)) c->setPaused(true);
}

void ResumeChannel(int channel) {
  if (gxChannel* c = findChannel(channel)) c->setPaused(false);
}

void ChannelPitch(int channel, int pitch) {
  if (gxChannel* c = findChannel(channel)) c->setPitch(pitch);
}

void ChannelVolume(int channel, float volume) {
  if (gxChannel* c = findChannel(channel)) c->setVolume(volume);
}

void ChannelPan(int channel, float pan) {
  if (gxChannel* c = findChannel(channel)) c->setPan(pan);
}

int ChannelPlaying(int channel) {
  gxChannel* c = findChannel(channel);
  return c && c->isPlaying() ? 1 : 0;
}

const SymbolEntry kAudioSymbols[] = {
    {"%LoadSound$filename", QD_COMMAND(LoadSound)},
    {"%Load3DSound$filename", QD_COMMAND(Load3DSound)},
    {"FreeSound%sound", QD_COMMAND(FreeSound)},
    {"LoopSound%sound", QD_COMMAND(LoopSound)},
    {"SoundPitch%sound%pitch", QD_COMMAND(SoundPitch)},
    {"SoundVolume%sound#volume", QD_COMMAND(SoundVolume)},
    {"SoundPan%sound#pan", QD_COMMAND(SoundPan)},
    {"%PlaySound%sound", QD_COMMAND(PlaySound)},
    {"%PlayMusic$midifile", QD_COMMAND(PlayMusic)},
    {"%PlayCDTrack%track%mode=1", QD_COMMAND(PlayCDTrack)},
    {"StopChannel%channel", QD_COMMAND(StopChannel)},
    {"PauseChannel%channel", QD_COMMAND(PauseChannel)},
    {"ResumeChannel%channel", QD_COMMAND(ResumeChannel)},
    {"ChannelPitch%channel%pitch", QD_COMMAND(ChannelPitch)},
    {"ChannelVolume%channel#volume", QD_COMMAND(ChannelVolume)},
    {"ChannelPan%channel#pan", QD_COMMAND(ChannelPan)},
    {"%ChannelPlaying%channel", QD_COMMAND(ChannelPlaying)},
};

}  // namespace

void link(RegisterFn reg) { registerTable(reg, kAudioSymbols); }

// The audio module starts even when the engine cannot: programs then run silently.
bool create() {
  audio = gxAudio::open();
  return true;
}

void destroy() {
  for (auto& [channel, handle] : channelHandles) handles().remove(handle);
  channelHandles.clear();
  for (int handle : soundHandles) handles().remove(handle);
  soundHandles.clear();
  delete audio;
  audio = nullptr;
}

}  // namespace qd::commands::audio
