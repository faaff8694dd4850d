// The Animator: sequences, the three play modes, transitions and posing.
#include <cmath>

#include "animation.h"
#include "entity.h"

namespace e3d {
namespace {

// time wrapped into [0, period); a period that is not above 0 holds the time at 0.
float wrap(float time, float period) {
  // A period that is zero, negative or NaN fails the test and gives 0. A negative time wraps up
  // from the end, for example wrap(-3, 10) gives fmod -3, plus 10, so 7.
  if (!(period > 0)) return 0;
  float t = std::fmod(time, period);
  if (t < 0) t += period;
  return t;
}

}  // namespace

// Each track holds the object's shared link, which Object::link creates on first use; when the
// object is destroyed the link reads null and posing skips the track. Tracks get their keys only
// when sequences are added.
Animator::Animator(const std::vector<Object*>& objects) {
  tracks_.reserve(objects.size());
  for (Object* o : objects) {
    Track& track = tracks_.emplace_back();
    track.link = o->link();
  }
}

// Every node is descended into, but only nodes that are objects are listed, in walk order, so the
// owner comes first.
std::vector<Object*> Animator::hierarchy(Object& owner) {
  std::vector<Object*> objects;
  Entity::walk(static_cast<Entity*>(&owner), [&](Entity* e) {
    if (Object* o = e->asObject()) objects.push_back(o);
    return Entity::Walk::Descend;
  });
  return objects;
}

// Each track takes the object's current keys record by pointer (null for a freed object), so
// loaders share it with the object. With take the object's keys are set to null, so its next
// setKey starts a fresh record and leaves this sequence's keys alone.
int Animator::addSequence(int length, bool take) {
  lengths_.push_back(length);
  for (Track& track : tracks_) {
    Object* o = *track.link;
    track.keys.push_back(o ? o->keys() : nullptr);
    if (o && take) o->setKeys(nullptr);
  }
  if (take) mode_ = kStopped, transitioning_ = false, time_ = 0;
  return countSequences() - 1;
}

// Keys from first to last, both included, are copied with first subtracted: with first 10 and last
// 20, keys 10, 15 and 20 become 0, 5 and 10, and the length is 10. A track without keys in the
// source gets none here too.
int Animator::extractSequence(int first, int last, int source) {
  if (source < 0 || source >= countSequences()) return -1;
  lengths_.push_back(last - first);
  for (Track& track : tracks_) {
    const KeysRef& from = track.keys[size_t(source)];
    if (!from) {
      track.keys.push_back(nullptr);
      continue;
    }
    auto keys = std::make_shared<AnimationKeys>();
    auto range = [&](const auto& in, auto& out) {
      for (auto it = in.lower_bound(first); it != in.end() && it->first <= last; ++it)
        out.emplace(it->first - first, it->second);
    };
    range(from->position, keys->position);
    range(from->scale, keys->scale);
    range(from->rotation, keys->rotation);
    track.keys.push_back(std::move(keys));
  }
  return countSequences() - 1;
}

// Key records are shared with the other animator, not copied; any later setKey copies them before
// changing.
int Animator::appendSequences(const Animator& other) {
  for (size_t s = 0; s < other.lengths_.size(); ++s) {
    lengths_.push_back(other.lengths_[s]);
    for (size_t i = 0; i < tracks_.size(); ++i)
      tracks_[i].keys.push_back(i < other.tracks_.size() ? other.tracks_[i].keys[s] : nullptr);
  }
  return countSequences() - 1;
}

// The whole animator is copied, play state included; only tracks whose live object appears in
// copies are rebound, the others keep the original link.
std::unique_ptr<Animator> Animator::copy(const std::unordered_map<const Object*, Object*>& copies) const {
  auto a = std::make_unique<Animator>(*this);
  for (Track& track : a->tracks_) {
    auto it = *track.link ? copies.find(*track.link) : copies.end();
    if (it != copies.end()) track.link = it->second->link();
  }
  return a;
}

void Animator::animate(int mode, float speed, int sequence, float transition) {
  if (mode == kStopped && speed == 0) {
    mode_ = kStopped, transitioning_ = false;
    return;
  }
  if (sequence < 0 || sequence >= countSequences()) return;
  sequence_ = sequence, mode_ = mode, speed_ = speed;
  length_ = lengths_[size_t(sequence)];
  // A negative speed starts at the sequence's end so play runs backward.
  time_ = speed < 0 ? float(length_) : 0;
  if (!(transition > 0)) {
    transitioning_ = false;
    pose();
    if (speed == 0) mode_ = kStopped;
    return;
  }
  // mode_ keeps the requested mode, so update carries on playing once the blend completes.
  transitioning_ = true;
  transitionElapsed_ = 0, transitionLength_ = transition;
  for (Track& track : tracks_) {
    Object* o = *track.link;
    const KeysRef& keys = track.keys[size_t(sequence_)];
    track.channels = 0;
    if (!o || !keys) continue;
    track.startPosition = o->getLocalPosition(), track.startScale = o->getLocalScale();
    track.startRotation = o->getLocalRotation();
    // Targets are the keys at the starting time; a channel without keys is left out of the blend
    // and keeps its pose.
    if (!keys->position.empty()) track.channels |= kPosition, track.endPosition = keyAt(keys->position, time_, {});
    if (!keys->scale.empty()) track.channels |= kScale, track.endScale = keyAt(keys->scale, time_, {1, 1, 1});
    if (!keys->rotation.empty()) track.channels |= kRotation, track.endRotation = keyAt(keys->rotation, time_);
  }
}

void Animator::setTime(float time, int sequence) {
  if (sequence < 0 || sequence >= countSequences()) return;
  sequence_ = sequence, mode_ = kStopped, speed_ = 0, transitioning_ = false;
  length_ = lengths_[size_t(sequence)];
  time_ = wrap(time, float(length_));
  pose();
}

void Animator::update(float elapsed) {
  if (mode_ == kStopped && !transitioning_) return;
  if (transitioning_) {
    // The blend's progress is elapsed time over its length, not a sum of rates, so a
    // transition of n units ends after exactly n updates of 1.
    transitionElapsed_ += elapsed;
    // transitionLength_ is above 0, since animate only starts a transition for transition > 0.
    // With a length of 4 and updates of 1, t runs 0.25, 0.5, 0.75; the fourth update ends the
    // blend and goes on to advance the time in the same call.
    const float t = transitionElapsed_ / transitionLength_;
    if (t < 1) {
      blend(t);
      return;
    }
    transitioning_ = false;
    if (mode_ == kStopped || speed_ == 0) {
      mode_ = kStopped;
      pose();
      return;
    }
  }
  time_ += elapsed * speed_;
  const float length = float(length_);
  switch (mode_) {
    case kLoop: time_ = wrap(time_, length); break;
    case kPingPong:
      // Time runs over twice the length and is folded back: with length 10, time 13 becomes 7 and
      // the speed flips; running backward past 0 to -2 wraps to 18, giving 2, and the speed flips
      // back to forward.
      time_ = wrap(time_, 2 * length);
      if (time_ >= length) time_ = length - (time_ - length), speed_ = -speed_;
      break;
    case kOneShot:
      // One-shot clamps at whichever end it reaches and stops there, so the last pose holds.
      if (time_ >= length)
        time_ = length, mode_ = kStopped;
      else if (time_ < 0)
        time_ = 0, mode_ = kStopped;
      break;
    default: break;
  }
  pose();
}

// Channels without keys are left as they are.
void Animator::pose() {
  // Each track has one keys entry per sequence, as every way of adding a sequence appends to all
  // tracks, so sequence_ indexes them all.
  for (const Track& track : tracks_) {
    Object* o = *track.link;
    const KeysRef& keys = track.keys[size_t(sequence_)];
    if (!o || !keys) continue;
    if (!keys->position.empty()) o->setLocalPosition(keyAt(keys->position, time_, {}));
    if (!keys->scale.empty()) o->setLocalScale(keyAt(keys->scale, time_, {1, 1, 1}));
    if (!keys->rotation.empty()) o->setLocalRotation(keyAt(keys->rotation, time_));
  }
}

// Only the channels that animate recorded are blended; the others keep whatever pose they have.
void Animator::blend(float t) {
  for (const Track& track : tracks_) {
    Object* o = *track.link;
    if (!o) continue;
    if (track.channels & kPosition) o->setLocalPosition(track.startPosition + (track.endPosition - track.startPosition) * t);
    if (track.channels & kScale) o->setLocalScale(track.startScale + (track.endScale - track.startScale) * t);
    if (track.channels & kRotation) o->setLocalRotation(slerp(track.startRotation, track.endRotation, t));
  }
}

}  // namespace e3d
