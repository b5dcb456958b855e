// Pausing, resuming, stopping and the passing of time, channel by channel.

#include <algorithm>

#include "platform/audio/channels.hpp"

namespace platform::audio {

void Channels::pause(int n) {
  if (n == 0) {
    for (int i = 1; i <= kAudioChannels; ++i) {
      pause(i);
    }
    return;
  }
  // at() comes before the pause flag is read, so a sound that has just ended is reset rather than
  // paused.
  if (!valid(n) || !at(n).active || slot(n).paused) {
    return;
  }
  slot(n).paused = true;
  // During a suspension the voice is already held, so only the flag changes; resumeAll then passes
  // this channel over.
  if (!suspended_) {
    device_.pause(n - 1, slot(n).music);
  }
}

void Channels::resume(int n) {
  if (n == 0) {
    for (int i = 1; i <= kAudioChannels; ++i) {
      resume(i);
    }
    return;
  }
  if (!valid(n) || !at(n).active || !slot(n).paused) {
    return;
  }
  slot(n).paused = false;
  // During a suspension the voice stays held; with the flag cleared, resumeAll will start it.
  if (!suspended_) {
    device_.resume(n - 1, slot(n).music);
  }
}

void Channels::stop(int n) {
  if (n == 0) {
    for (int i = 1; i <= kAudioChannels; ++i) {
      stop(i);
    }
    return;
  }
  if (!valid(n)) {
    return;
  }
  // Uses slot(), not at(): at() calls stop() for an ended sound, and the two would call each other
  // without end.
  Channel& c = slot(n);
  if (c.active) {
    device_.halt(n - 1, c.music);
  }
  // The volume outlives the sound: play() stops a channel first and then applies the volume kept
  // here.
  const double volume = c.volume;
  c = Channel{};
  c.volume = volume;
}

void Channels::rewind(SoundId stream) {
  Channel& c = slot(1);
  if (!at(1).active || !c.music || c.sound != stream.value) {
    return;
  }
  device_.rewindMusic();
  const double length = sounds_[static_cast<std::size_t>(c.sound - 1)].lengthMs;
  if (c.remainingMs != std::numeric_limits<double>::infinity()) {
    c.remainingMs = length;
  }
}

const Channel& Channels::at(int n) {
  Channel& c = slot(n);
  // stop() resets the channel in place, so the reference returned below shows it inactive.
  if (c.active && !device_.holds(n - 1, c.music)) {
    stop(n);
  }
  return c;
}

void Channels::suspend() {
  if (suspended_) {
    return;
  }
  suspended_ = true;
  for (int n = 1; n <= kAudioChannels; ++n) {
    if (at(n).active && !slot(n).paused) {
      device_.pause(n - 1, slot(n).music);
    }
  }
}

void Channels::resumeAll() {
  if (!suspended_) {
    return;
  }
  suspended_ = false;
  for (int n = 1; n <= kAudioChannels; ++n) {
    if (at(n).active && !slot(n).paused) {
      device_.resume(n - 1, slot(n).music);
    }
  }
}

void Channels::advance(double ms) {
  if (device_.isOpen() || suspended_) {
    return;
  }
  for (int n = 1; n <= kAudioChannels; ++n) {
    Channel& c = slot(n);
    if (!c.active || c.paused) {
      continue;
    }
    // Counts down the whole playing time, repeats included: a 500 ms sound with one repeat starts
    // at 1000 and ends on the third step of 400.
    c.remainingMs -= ms;
    if (c.remainingMs <= 0) {
      stop(n);
    }
  }
}

const std::string& Channels::fileOf(const Channel& c) const {
  static const std::string none;
  return c.sound > 0 ? sounds_[static_cast<std::size_t>(c.sound - 1)].file : none;
}

}  // namespace platform::audio
