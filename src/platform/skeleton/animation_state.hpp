#pragma once

/// Playing animations on a skeleton. `AnimationStateData` holds the cross-fade time of each
/// ordered pair of animation names; `AnimationState` keeps numbered tracks, each playing one
/// animation, and poses a skeleton from them.
///
/// Each frame: `update(dt)` advances every track by dt times the time scale and reports
/// completions, `apply(skeleton)` poses the skeleton, and the skeleton's `updateWorldTransform`
/// places it. Setting an animation on a track starts it at once from its first key; when the
/// pair (previous, new) has a cross-fade time, the previous animation keeps playing underneath
/// and its weight falls linearly to zero over that time. The completion listener is called with
/// the track and the animation's name when a non-looping animation reaches its end (it then
/// holds its last pose) and at the end of each pass of a looping one. The listener may set
/// animations and change the time scale; it is called after the tracks have advanced.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/skeleton/skeleton.hpp"

namespace platform::skeleton {

/// Poses the bones and slots that `animation` keys as they stand at `time` (seconds, clamped to
/// the keys); bones and slots without keys are left as they are.
void applyAnimation(const Animation& animation, float time, Skeleton& skeleton);

class AnimationStateData {
 public:
  explicit AnimationStateData(std::shared_ptr<const SkeletonData> data);

  const SkeletonData& skeletonData() const { return *data_; }
  const std::shared_ptr<const SkeletonData>& sharedData() const { return data_; }

  /// Sets the cross-fade time, in seconds, from animation `from` to animation `to`.
  void setMix(const std::string& from, const std::string& to, float seconds);
  float mix(const std::string& from, const std::string& to) const;

 private:
  std::shared_ptr<const SkeletonData> data_;
  std::map<std::pair<std::string, std::string>, float> mixes_;
};

class AnimationState {
 public:
  using CompleteListener = std::function<void(int track, const std::string& animation)>;

  explicit AnimationState(std::shared_ptr<const AnimationStateData> data);

  /// Starts the named animation on the track; a `SkeletonError` when the data has no such one.
  void setAnimation(int track, const std::string& name, bool loop);
  /// The name of the animation that the track plays, empty when it plays none.
  std::string current(int track) const;

  void setTimeScale(float scale) { timeScale_ = scale; }
  float timeScale() const { return timeScale_; }

  void setCompleteListener(CompleteListener listener) { listener_ = std::move(listener); }

  void update(float dt);
  /// Poses the skeleton from its setup pose and the tracks, lowest track first.
  void apply(Skeleton& skeleton) const;

 private:
  struct Entry {
    const Animation* animation = nullptr;
    bool loop = false;
    float time = 0;
    float mixTime = 0, mixDuration = 0;
    std::unique_ptr<Entry> mixingFrom;
  };

  void applyEntry(const Entry& entry, Skeleton& skeleton, const std::vector<BonePose>& base,
                  std::size_t depth) const;
  static float sampleTime(const Entry& entry);

  std::shared_ptr<const AnimationStateData> data_;
  std::vector<std::unique_ptr<Entry>> tracks_;
  float timeScale_ = 1;
  CompleteListener listener_;
  // Poses kept between frames so that applying allocates nothing once warmed up.
  struct Scratch {
    std::vector<BonePose> pose;
    std::vector<std::optional<int>> shown;
  };
  mutable std::vector<BonePose> base_;
  mutable std::vector<Scratch> scratch_;
};

}  // namespace platform::skeleton
