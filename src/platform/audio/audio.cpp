/*
 * Passes the public sound calls on to the channel bookkeeping behind impl_, so that users of the
 * header see neither the device nor the mixer. Effects and streams share one loader, told apart by
 * a flag. The questions about activity, pauses and files go through Channels::at, which first
 * resets a channel whose sound has ended, so asking can itself change the state.
 */
#include "platform/audio/audio.hpp"

#include "platform/audio/channels.hpp"

namespace platform {

struct Audio::Impl : audio::Channels {
  using Channels::Channels;
};

Audio::Audio(std::filesystem::path assetsRoot, bool silent)
    : impl_(std::make_unique<Impl>(std::move(assetsRoot), silent)) {}
Audio::~Audio() = default;

bool Audio::hasDevice() const { return impl_->device().isOpen(); }
SoundId Audio::loadSound(const std::string& file) { return impl_->load(file, false); }
SoundId Audio::loadStream(const std::string& file) { return impl_->load(file, true); }
int Audio::play(SoundId sound, PlayOptions options) { return impl_->play(sound, options); }
void Audio::reserveChannels(int count) { impl_->reserve(count); }
void Audio::setMasterVolume(double v) { impl_->setMaster(v); }
double Audio::masterVolume() const { return impl_->master(); }
void Audio::setVolume(int channel, double v) { impl_->setVolume(channel, v); }
double Audio::volume(int channel) const { return impl_->volume(channel); }
void Audio::pause(int channel) { impl_->pause(channel); }
void Audio::resume(int channel) { impl_->resume(channel); }
void Audio::stop(int channel) { impl_->stop(channel); }
void Audio::rewind(SoundId stream) { impl_->rewind(stream); }
void Audio::suspend() { impl_->suspend(); }
void Audio::resumeAll() { impl_->resumeAll(); }
bool Audio::suspended() const { return impl_->suspended(); }
void Audio::advance(double ms) { impl_->advance(ms); }

// The range is tested before at(), which indexes the channel array unchecked: 0 and 33 give false
// here.
bool Audio::isActive(int channel) const {
  return channel >= 1 && channel <= kAudioChannels && impl_->at(channel).active;
}

// isActive goes first, which keeps a number out of range away from at().
bool Audio::isPaused(int channel) const { return isActive(channel) && impl_->at(channel).paused; }

std::map<int, std::string> Audio::channelFiles() const {
  std::map<int, std::string> files;
  for (int n = 1; n <= kAudioChannels; ++n) {
    const auto& c = impl_->at(n);
    if (c.active) {
      files[n] = impl_->fileOf(c);
    }
  }
  return files;
}

}  // namespace platform
