// Keyframe animation: an object's keys (position, scale and rotation by frame) and the
// Animator, which the root of an animated hierarchy owns. The animator lists the
// animated objects (the owner first), holds sequences of frames with every object's keys
// for each, plays one sequence at a time (loop, ping-pong or one-shot, with an optional
// transition from the current pose) and writes the interpolated local transforms into
// the objects. Skinned meshes (skin.h) take their bones from their animator's list.
#pragma once

#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "geom.h"

namespace e3d {

class Entity;
class Object;
class Animator;

// An object's keys by frame number. Shared between the object and the sequences that
// took them; a change on a shared record first makes a private copy (Object::setKey).
struct AnimationKeys {
  std::map<int, Vector> position, scale;
  std::map<int, Quat> rotation;
};
using KeysRef = std::shared_ptr<AnimationKeys>;

// A channel at time t (frames): none gives `none`; before the first key the first, after
// the last the last; between two keys the linear (vectors) or spherical (rotations)
// interpolation.
Vector keyAt(const std::map<int, Vector>& keys, float t, const Vector& none);
Quat keyAt(const std::map<int, Quat>& keys, float t);

// What every Object carries for animation. A copy (clone) shares the keys but owns no
// animator: copyAnimators gives the copied tree animators bound to the copies.
class ObjectAnimation {
 public:
  ObjectAnimation();
  ObjectAnimation(const ObjectAnimation& other);
  ObjectAnimation& operator=(const ObjectAnimation&) = delete;
  // Clears the link, so that animators listing the object see it gone.
  ~ObjectAnimation();

  KeysRef keys;  // null: no keys
  std::unique_ptr<Animator> animator;
  // Held by the animators that list the object; null once the object is destroyed.
  std::shared_ptr<Object*> link;
};

class Animator {
 public:
  enum Mode { kStopped = 0, kLoop = 1, kPingPong = 2, kOneShot = 3 };

  // Over these objects (the owner first), with no sequences.
  explicit Animator(const std::vector<Object*>& objects);
  // The owner and its descendants, depth first, owner first.
  static std::vector<Object*> hierarchy(Object& owner);

  int countSequences() const { return int(lengths_.size()); }
  int sequenceLength(int index) const { return lengths_[size_t(index)]; }
  // Appends a sequence of `length` frames in which every object has its own current
  // keys. With `take` (AddAnimSeq) the objects' own keys are emptied, so that new keys
  // build the next sequence, and the play state is reset; otherwise (loaders) they are
  // shared. The new sequence's index.
  int addSequence(int length, bool take);
  // A sequence of last - first frames whose keys are the keys of `source` from first
  // to last, both included, moved to start at 0. Its index; -1 (nothing added) when
  // `source` is no sequence.
  int extractSequence(int first, int last, int source);
  // Every sequence of `other`, objects matched by their place in the lists (objects
  // beyond the other's list get no keys). The last sequence's index.
  int appendSequences(const Animator& other);
  // A copy with every listed object that `copies` maps replaced by its copy.
  std::unique_ptr<Animator> copy(const std::unordered_map<const Object*, Object*>& copies) const;

  // Animate: mode 0 with speed 0 stops; a sequence outside the list is ignored; a
  // transition above 0 blends from the current pose over that much elapsed time.
  void animate(int mode, float speed, int sequence, float transition);
  // SetAnimTime: stops and poses the sequence at time wrapped into it; a sequence
  // outside the list is ignored.
  void setTime(float time, int sequence);
  // UpdateWorld's step: the transition or the time advances by elapsed, then the pose.
  void update(float elapsed);

  int sequence() const { return sequence_; }
  float time() const { return time_; }
  float speed() const { return speed_; }
  int length() const { return length_; }
  bool animating() const { return mode_ != kStopped || transitioning_; }

  size_t countObjects() const { return tracks_.size(); }
  // The listed object (0 is the owner), or null once it has been freed.
  Object* object(size_t index) const { return *tracks_[index].link; }

 private:
  enum Channel : unsigned { kPosition = 1, kScale = 2, kRotation = 4 };
  struct Track {
    std::shared_ptr<Object*> link;
    std::vector<KeysRef> keys;  // per sequence; null: none
    unsigned channels = 0;      // those that take part in the transition
    Vector startPosition, startScale, endPosition, endScale;
    Quat startRotation, endRotation;
  };
  void pose();
  void blend(float t);

  std::vector<int> lengths_;
  std::vector<Track> tracks_;
  int sequence_ = 0, mode_ = kStopped, length_ = 0;
  float time_ = 0, speed_ = 0;
  bool transitioning_ = false;
  float transitionElapsed_ = 0, transitionLength_ = 0;
};

// CopyEntity: every animator of source's subtree, copied onto the same place in `copy`
// (a tree of the same shape) with its objects bound to the copies.
void copyAnimators(const Entity& source, Entity& copy);

}  // namespace e3d
