#include "platform/audio/channels.hpp"

#include <algorithm>
#include <cstdio>

#include "platform/audio/convert.hpp"
#include "platform/audio/sound_file.hpp"

namespace platform::audio {

Channels::~Channels() {
  for (int n = 1; n <= kAudioChannels; ++n) {
    stop(n);
  }
  device_.haltAll();  // nothing is left fading out on a sound about to be freed
  sounds_.clear();    // while the device is open
}

std::string Channels::loadInto(const std::string& file, bool stream, Sound& sound) {
  SoundFile read = readSoundFile(root_ / file);
  if (!read.fault.empty()) {
    return read.fault;
  }
  sound.lengthMs = read.header.lengthMs();
  if (stream) {
    if (!device_.isOpen()) {
      return {};
    }
    sound.bytes = std::move(read.bytes);  // the music is streamed from them while it lives
    return device_.loadMusic(sound.bytes, sound.music);
  }
  // Bounded by what it keeps in the device's format, with a device or without.
  if (std::string fault = checkConvertedSize(read.header, device_.format()); !fault.empty()) {
    return fault;
  }
  if (!device_.isOpen()) {
    return {};
  }
  Converted converted = convert(read.bytes, read.header, device_.format());
  if (!converted.fault.empty()) {
    return converted.fault;
  }
  sound.samples = std::move(converted.samples);  // the file's bytes go with `read`
  return device_.loadChunk(sound.samples, sound.chunk);
}

SoundId Channels::load(const std::string& file, bool stream) {
  for (std::size_t i = 0; i < sounds_.size(); ++i) {
    if (sounds_[i].file == file && sounds_[i].stream == stream) {
      return {static_cast<int>(i) + 1};
    }
  }
  Sound sound{file, stream};
  const std::string fault = loadInto(file, stream, sound);
  if (!fault.empty()) {
    std::fprintf(stderr, "audio: cannot load %s: %s\n", file.c_str(), fault.c_str());
    return {};
  }
  sounds_.push_back(std::move(sound));
  return {static_cast<int>(sounds_.size())};
}

int Channels::play(SoundId id, PlayOptions options) {
  if (id.value < 1 || id.value > static_cast<int>(sounds_.size())) {
    return 0;
  }
  const Sound& sound = sounds_[static_cast<std::size_t>(id.value - 1)];
  int n = sound.stream ? 1 : options.channel;
  if (n == 0) {
    n = firstFree();
    if (n == 0) {
      return 0;
    }
    slot(n).volume = 1;  // the mixer would keep the last sound's volume on this channel
  }
  if (!valid(n)) {
    return 0;
  }
  stop(n);
  applyVolume(n);  // before it plays: a new sound starts at its channel's volume
  const bool ok = sound.stream ? device_.playMusic(sound.music.get(), options.loops)
                               : device_.playChunk(n - 1, sound.chunk.get(), options.loops);
  if (!ok) {
    return 0;
  }
  start(n, id.value, options.loops, sound.stream);
  return n;
}

void Channels::start(int n, int soundIndex, int loops, bool music) {
  Channel& c = slot(n);
  const double length = sounds_[static_cast<std::size_t>(soundIndex - 1)].lengthMs;
  c.active = true;
  c.paused = false;
  c.music = music;
  c.sound = soundIndex;
  c.remainingMs =
      loops < 0 ? std::numeric_limits<double>::infinity() : std::max(length, 0.0) * (loops + 1);
  if (suspended_) {
    device_.pause(n - 1, music);
  }
}

int Channels::firstFree() {
  for (int n = reserved_ + 1; n <= kAudioChannels; ++n) {
    if (!at(n).active) {
      return n;
    }
  }
  return 0;
}

void Channels::reserve(int count) {
  reserved_ = std::clamp(count, 0, kAudioChannels);
  device_.reserve(reserved_);
}

void Channels::setMaster(double v) {
  master_ = std::clamp(v, 0.0, 1.0);
  device_.setMaster(master_);
}

void Channels::setVolume(int n, double v) {
  if (n == 0) {
    for (int i = 1; i <= kAudioChannels; ++i) {
      setVolume(i, v);
    }
    return;
  }
  if (!valid(n)) {
    return;
  }
  slot(n).volume = std::clamp(v, 0.0, 1.0);
  applyVolume(n);
}

double Channels::volume(int n) const { return valid(n) ? slot(n).volume : 0; }

// The master volume is the device's, on the whole mix (post_mix.hpp), rather than the mixer's,
// whose own master leaves music out.
void Channels::applyVolume(int n) {
  const double v = slot(n).volume;
  device_.setChunkVolume(n - 1, v);
  if (n == 1) {
    device_.setMusicVolume(v);
  }
}

}  // namespace platform::audio
