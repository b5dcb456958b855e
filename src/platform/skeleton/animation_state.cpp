/*
 * Plays animations on numbered tracks and turns them into a skeleton's pose. setAnimation() puts
 * an entry on a track and, for a cross-fade, chains the replaced one beneath it; update() advances
 * the times along each chain; apply() starts from the setup pose and lays the tracks over one
 * another. applyEntry() goes down a chain and blends on the way back. Although apply() is const,
 * it writes to pose buffers kept in the object, so two threads must not apply the same state at
 * once.
 */
#include "platform/skeleton/animation_state.hpp"

#include <algorithm>
#include <cmath>

namespace platform::skeleton {
namespace {

/// Cross-fades chained deeper than this drop their oldest animation.
constexpr std::size_t kMaxMixDepth = 4;

/// Index of the last key at or before `time`; keys are sorted and not empty.
template <typename Keys>
std::size_t keyAt(const Keys& keys, float time) {
  // Finds the first key later than `time`, so the last of several keys at one time wins. With keys
  // at 0, 1 and 2, time 1.5 gives index 1; a time before the first key gives 0.
  auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                [](float t, const auto& key) { return t < key.time; });
  return after == keys.begin() ? 0 : static_cast<std::size_t>(after - keys.begin()) - 1;
}

/// Fraction of the way from key i to key i + 1 at `time`; 0 when stepped or past the end.
template <typename Keys>
float progress(const Keys& keys, std::size_t i, float time) {
  if (i + 1 >= keys.size() || keys[i].curve == Curve::stepped) {
    return 0;
  }
  const float span = keys[i + 1].time - keys[i].time;
  // Two keys at the same time would divide by zero; the later one counts.
  if (span <= 0) {
    return 1;
  }
  return std::clamp((time - keys[i].time) / span, 0.0f, 1.0f);
}

float lerp(float from, float to, float t) { return from + (to - from) * t; }

// Brings an angle to within half a turn of zero, so that a blend takes the shorter way: from 350
// to 10 degrees the difference of -340 becomes 20.
float wrapDegrees(float angle) { return angle - 360.0f * std::round(angle / 360.0f); }

BonePose blend(const BonePose& from, const BonePose& to, float t) {
  return {lerp(from.x, to.x, t), lerp(from.y, to.y, t),
          from.rotation + wrapDegrees(to.rotation - from.rotation) * t,
          lerp(from.scaleX, to.scaleX, t), lerp(from.scaleY, to.scaleY, t)};
}

}  // namespace

void applyAnimation(const Animation& animation, float time, Skeleton& skeleton) {
  for (const BoneTimeline& timeline : animation.bones) {
    BonePose& pose = skeleton.pose()[timeline.bone];
    const BonePose setup = skeleton.setupPose(timeline.bone);
    if (!timeline.rotate.empty()) {
      const auto& keys = timeline.rotate;
      const std::size_t i = keyAt(keys, time);
      const float t = progress(keys, i, time);
      // progress() gives 0 at the last key, so key i + 1 is read only when it exists. Angles
      // aren't wrapped here: keys of 0 and 720 make two full turns.
      const float angle = t > 0 ? lerp(keys[i].angle, keys[i + 1].angle, t) : keys[i].angle;
      pose.rotation = setup.rotation + angle;
    }
    if (!timeline.translate.empty()) {
      const auto& keys = timeline.translate;
      const std::size_t i = keyAt(keys, time);
      const float t = progress(keys, i, time);
      // Key j is read even when t is 0, so it must stay inside the list.
      const std::size_t j = std::min(i + 1, keys.size() - 1);
      pose.x = setup.x + lerp(keys[i].x, keys[j].x, t);
      pose.y = setup.y + lerp(keys[i].y, keys[j].y, t);
    }
    if (!timeline.scale.empty()) {
      const auto& keys = timeline.scale;
      const std::size_t i = keyAt(keys, time);
      const float t = progress(keys, i, time);
      const std::size_t j = std::min(i + 1, keys.size() - 1);
      // Scale keys multiply the setup value, where rotation and translation keys are added to it;
      // a key of 1 leaves the setup scale.
      pose.scaleX = setup.scaleX * lerp(keys[i].x, keys[j].x, t);
      pose.scaleY = setup.scaleY * lerp(keys[i].y, keys[j].y, t);
    }
  }
  for (const SlotTimeline& timeline : animation.slots) {
    // Before its first key a slot keeps what it shows, while a bone already takes the values of
    // its first key.
    if (timeline.attachment.empty() || time < timeline.attachment.front().time) {
      continue;
    }
    skeleton.setSlotAttachment(timeline.slot,
                               timeline.attachment[keyAt(timeline.attachment, time)].attachment);
  }
}

AnimationStateData::AnimationStateData(std::shared_ptr<const SkeletonData> data)
    : data_(std::move(data)) {}

void AnimationStateData::setMix(const std::string& from, const std::string& to, float seconds) {
  // A negative time becomes 0, which setAnimation() treats as no cross-fade.
  mixes_[{from, to}] = std::max(0.0f, seconds);
}

float AnimationStateData::mix(const std::string& from, const std::string& to) const {
  auto it = mixes_.find({from, to});
  return it == mixes_.end() ? 0.0f : it->second;
}

AnimationState::AnimationState(std::shared_ptr<const AnimationStateData> data)
    : data_(std::move(data)) {}

void AnimationState::setAnimation(int track, const std::string& name, bool loop) {
  // The name and the track are checked before anything changes, so a throw leaves the tracks as
  // they were.
  const Animation* animation = data_->skeletonData().findAnimation(name);
  if (animation == nullptr) {
    throw SkeletonError("no animation \"" + name + "\"");
  }
  if (track < 0) {
    throw SkeletonError("negative track " + std::to_string(track));
  }
  if (tracks_.size() <= static_cast<std::size_t>(track)) {
    tracks_.resize(track + 1);
  }
  auto entry = std::make_unique<Entry>();
  entry->animation = animation;
  entry->loop = loop;
  std::unique_ptr<Entry>& slot = tracks_[track];
  if (slot) {
    entry->mixDuration = data_->mix(slot->animation->name, name);
    if (entry->mixDuration > 0) {
      entry->mixingFrom = std::move(slot);
      Entry* last = entry.get();
      // The new entry counts as depth 1. At depth 4 whatever hangs below is freed, so a chain
      // holds at most four animations.
      for (std::size_t depth = 1; last->mixingFrom; ++depth, last = last->mixingFrom.get()) {
        if (depth == kMaxMixDepth) {
          last->mixingFrom.reset();
          break;
        }
      }
    }
  }
  // Without a cross-fade the previous entry is destroyed here.
  slot = std::move(entry);
}

std::string AnimationState::current(int track) const {
  if (track < 0 || static_cast<std::size_t>(track) >= tracks_.size() || !tracks_[track]) {
    return {};
  }
  return tracks_[track]->animation->name;
}

void AnimationState::update(float dt) {
  // A negative or non-finite step counts as 0, so time doesn't run backwards.
  const float step = std::isfinite(dt * timeScale_) ? std::max(0.0f, dt * timeScale_) : 0.0f;
  // Gathered first and reported after the loop, since a listener that calls setAnimation() can
  // resize tracks_ and free the entry being advanced.
  std::vector<std::pair<int, std::string>> completed;
  for (std::size_t track = 0; track < tracks_.size(); ++track) {
    Entry* entry = tracks_[track].get();
    if (entry == nullptr) {
      continue;
    }
    const float before = entry->time;
    entry->time += step;
    const float duration = entry->animation->duration;
    // An animation of no length completes once, at its first step above 0, even when it loops.
    const bool first = before == 0 && step > 0;
    if (duration <= 0) {
      if (first) {
        completed.emplace_back(track, entry->animation->name);
      }
    } else if (entry->loop) {
      // A huge step reports a bounded number of passes rather than flooding the listener.
      const float passes = std::floor(entry->time / duration) - std::floor(before / duration);
      // In a 2-second loop, a step from 1.5 to 4.5 takes the floors from 0 to 2, so two passes are
      // reported.
      const int reports = static_cast<int>(std::min(passes, 16.0f));
      for (int i = 0; i < reports; ++i) {
        completed.emplace_back(track, entry->animation->name);
      }
    } else if (before < duration && entry->time >= duration) {
      completed.emplace_back(track, entry->animation->name);
    }
    // The animations being faded out keep playing; a finished fade drops them.
    for (Entry* from = entry; from->mixingFrom; from = from->mixingFrom.get()) {
      from->mixTime += step;
      from->mixingFrom->time += step;
      if (from->mixTime >= from->mixDuration) {
        // Frees the rest of the chain too, as a finished fade gives it no more weight.
        from->mixingFrom.reset();
        // Needed because the loop would otherwise move on to the entry just freed, now null, and
        // read through it.
        break;
      }
    }
  }
  for (const auto& [track, name] : completed) {
    if (listener_) {
      listener_(track, name);
    }
  }
}

float AnimationState::sampleTime(const Entry& entry) {
  const float duration = entry.animation->duration;
  if (duration <= 0) {
    return 0;
  }
  if (entry.loop) {
    // entry.time keeps growing and is wrapped only here. At exactly the duration a loop is back at
    // its first pose, whereas a non-looping animation holds its last.
    return std::fmod(entry.time, duration);
  }
  return std::min(entry.time, duration);
}

// Poses one entry over `base`, the pose left by the lower tracks. During a fade it poses the older
// animation first, keeps a copy, poses the new one from the same base and blends the two: 0.1 s
// into a 0.4 s fade, the new one weighs 0.25.
void AnimationState::applyEntry(const Entry& entry, Skeleton& skeleton,
                                const std::vector<BonePose>& base, std::size_t depth) const {
  if (!entry.mixingFrom || entry.mixDuration <= 0 || depth >= scratch_.size()) {
    skeleton.pose() = base;
    applyAnimation(*entry.animation, sampleTime(entry), skeleton);
    return;
  }
  Scratch& scratch = scratch_[depth];  // sized by apply(), never resized while in use
  std::vector<std::optional<int>>& shown = scratch.shown;
  shown.resize(skeleton.data().slots().size());
  for (std::size_t i = 0; i < shown.size(); ++i) {
    // Saved before the recursion, in which the older animation may switch attachments.
    shown[i] = skeleton.slotAttachment(static_cast<int>(i));
  }
  applyEntry(*entry.mixingFrom, skeleton, base, depth + 1);
  std::vector<BonePose>& from = scratch.pose;
  from = skeleton.pose();
  skeleton.pose() = base;
  // Only this entry's keys switch attachments, so the fade shows the new animation's images.
  for (std::size_t i = 0; i < shown.size(); ++i) {
    skeleton.setSlotAttachment(static_cast<int>(i), shown[i]);
  }
  applyAnimation(*entry.animation, sampleTime(entry), skeleton);
  const float alpha = std::min(1.0f, entry.mixTime / entry.mixDuration);
  std::vector<BonePose>& pose = skeleton.pose();
  for (std::size_t i = 0; i < pose.size(); ++i) {
    pose[i] = blend(from[i], pose[i], alpha);
  }
}

void AnimationState::apply(Skeleton& skeleton) const {
  skeleton.setToSetupPose();
  scratch_.resize(kMaxMixDepth + 1);
  base_ = skeleton.pose();
  for (const auto& track : tracks_) {
    if (!track) {
      continue;
    }
    applyEntry(*track, skeleton, base_, 0);
    // The result is the base for the next track, so a higher track changes the bones it keys and
    // leaves the others as the lower tracks posed them.
    base_ = skeleton.pose();
  }
}

}  // namespace platform::skeleton
