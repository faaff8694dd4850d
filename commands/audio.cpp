// The audio module: sounds, channels, music and CD tracks. Its create step opens the
// audio object; without one every command is harmless (loads and plays give 0).
#include <unordered_map>
#include <vector>

#include "basic/strings.h"
#include "core/errors.h"
#include "core/handles.h"
#include "core/registry.h"
#include "gx/gxaudio.h"

namespace qd {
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

int bbLoadSound(qdStr* file) { return loadSound(file, false); }
int bbLoad3DSound(qdStr* file) { return loadSound(file, true); }

void bbFreeSound(int sound) {
  gxSound* s = findSound(sound);
  if (!s) return;
  handles().remove(sound);
  std::erase(soundHandles, sound);
  audio->freeSound(s);
}

void bbLoopSound(int sound) {
  if (gxSound* s = findSound(sound)) audio->loopSound(s);
}

void bbSoundPitch(int sound, int pitch) {
  if (gxSound* s = findSound(sound)) audio->setSoundPitch(s, pitch);
}

void bbSoundVolume(int sound, float volume) {
  if (gxSound* s = findSound(sound)) audio->setSoundVolume(s, volume);
}

void bbSoundPan(int sound, float pan) {
  if (gxSound* s = findSound(sound)) audio->setSoundPan(s, pan);
}

int bbPlaySound(int sound) {
  gxSound* s = findSound(sound);
  return s ? channelHandle(audio->playSound(s)) : 0;
}

int bbPlayMusic(qdStr* file) {
  std::string name = strTake(file);
  return audio ? channelHandle(audio->playMusic(name)) : 0;
}

int bbPlayCDTrack(int track, int mode) { return audio ? channelHandle(audio->playCDTrack(track, mode)) : 0; }

void bbStopChannel(int channel) {
  if (gxChannel* c = findChannel(channel)) c->stop();
}

void bbPauseChannel(int channel) {
  if (gxChannel* c = findChannel(channel)) c->setPaused(true);
}

void bbResumeChannel(int channel) {
  if (gxChannel* c = findChannel(channel)) c->setPaused(false);
}

void bbChannelPitch(int channel, int pitch) {
  if (gxChannel* c = findChannel(channel)) c->setPitch(pitch);
}

void bbChannelVolume(int channel, float volume) {
  if (gxChannel* c = findChannel(channel)) c->setVolume(volume);
}

void bbChannelPan(int channel, float pan) {
  if (gxChannel* c = findChannel(channel)) c->setPan(pan);
}

int bbChannelPlaying(int channel) {
  gxChannel* c = findChannel(channel);
  return c && c->isPlaying() ? 1 : 0;
}

const SymbolEntry kAudioSymbols[] = {
    {"%LoadSound$filename", QD_COMMAND(bbLoadSound)},
    {"%Load3DSound$filename", QD_COMMAND(bbLoad3DSound)},
    {"FreeSound%sound", QD_COMMAND(bbFreeSound)},
    {"LoopSound%sound", QD_COMMAND(bbLoopSound)},
    {"SoundPitch%sound%pitch", QD_COMMAND(bbSoundPitch)},
    {"SoundVolume%sound#volume", QD_COMMAND(bbSoundVolume)},
    {"SoundPan%sound#pan", QD_COMMAND(bbSoundPan)},
    {"%PlaySound%sound", QD_COMMAND(bbPlaySound)},
    {"%PlayMusic$midifile", QD_COMMAND(bbPlayMusic)},
    {"%PlayCDTrack%track%mode=1", QD_COMMAND(bbPlayCDTrack)},
    {"StopChannel%channel", QD_COMMAND(bbStopChannel)},
    {"PauseChannel%channel", QD_COMMAND(bbPauseChannel)},
    {"ResumeChannel%channel", QD_COMMAND(bbResumeChannel)},
    {"ChannelPitch%channel%pitch", QD_COMMAND(bbChannelPitch)},
    {"ChannelVolume%channel#volume", QD_COMMAND(bbChannelVolume)},
    {"ChannelPan%channel#pan", QD_COMMAND(bbChannelPan)},
    {"%ChannelPlaying%channel", QD_COMMAND(bbChannelPlaying)},
};

}  // namespace

}  // namespace qd

void audio_link(qd::RegisterFn reg) { qd::registerTable(reg, qd::kAudioSymbols); }

// The audio module starts even when the engine cannot: programs then run silently.
bool audio_create() {
  qd::audio = gxAudio::open();
  return true;
}

void audio_destroy() {
  for (auto& [channel, handle] : qd::channelHandles) qd::handles().remove(handle);
  qd::channelHandles.clear();
  for (int handle : qd::soundHandles) qd::handles().remove(handle);
  qd::soundHandles.clear();
  delete qd::audio;
  qd::audio = nullptr;
}
