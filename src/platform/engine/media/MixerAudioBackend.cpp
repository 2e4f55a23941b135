/*
 * Opens SDL audio in TryOpen, then tracks each playback by pairing a mixer channel with a voice
 * number. Play fetches the cached clip, picks an idle channel, sets its volume, starts it and
 * records the new voice there. Stop, IsPlaying and SetVolume first turn the voice back into a
 * channel and do nothing, or answer false, when it no longer has one.
 */
#include "platform/engine/media/MixerAudioBackend.hpp"

#include "platform/log/Log.hpp"
#include "platform/numeric/SaturatingMath.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

namespace engine {
namespace {

constexpr int kChannels = 16;

int MixerVolume(float volume, bool mute) {
  // Half volume gives 0.5 * 128 = 64; mute gives 0 whatever the volume.
  return mute ? 0 : numeric::RoundTo<int>(volume * MIX_MAX_VOLUME, 0, MIX_MAX_VOLUME);
}

}  // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::TryOpen(std::filesystem::path clipsFolder) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    logging::Warning("no audio device ({}); sounds stay silent", SDL_GetError());
    return nullptr;
  }
  if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    logging::Warning("cannot open the audio device ({}); sounds stay silent", Mix_GetError());
    // Undone by hand, since no object exists yet whose destructor would balance the
    // SDL_InitSubSystem call.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0)
    logging::Warning("OGG clips cannot be decoded ({}); WAV clips still play", Mix_GetError());
  Mix_AllocateChannels(kChannels);
  logging::Info("audio device opened; clips from {}", clipsFolder.string());
  return std::unique_ptr<MixerAudioBackend>(new MixerAudioBackend(std::move(clipsFolder)));
}

MixerAudioBackend::MixerAudioBackend(std::filesystem::path clipsFolder)
    : folder_(std::move(clipsFolder)), channelVoices_(kChannels, 0) {}

MixerAudioBackend::~MixerAudioBackend() {
  // Order matters: every channel is halted before the chunks it may be reading are freed, and the
  // chunks are freed before the mixer closes.
  Mix_HaltChannel(-1);
  for (auto& [name, chunk] : clips_)
    if (chunk) Mix_FreeChunk(chunk);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudioBackend::Clip(const std::string& name) {
  if (auto found = clips_.find(name); found != clips_.end()) return found->second;
  std::filesystem::path file = folder_ / name;
  Mix_Chunk* chunk = Mix_LoadWAV(file.string().c_str());
  if (!chunk) logging::Error("cannot load the sound {}: {}; it plays silence", file.string(), Mix_GetError());
  // A failed load is stored as nullptr too, so later plays neither touch the disk nor log again.
  clips_.emplace(name, chunk);
  return chunk;
}

int MixerAudioBackend::ChannelOf(int64_t voice) const {
  // Channels without a voice hold 0, so searching for 0 would match one of them.
  if (voice == 0) return -1;
  auto at = std::find(channelVoices_.begin(), channelVoices_.end(), voice);
  return at == channelVoices_.end() ? -1 : static_cast<int>(at - channelVoices_.begin());
}

int64_t MixerAudioBackend::Play(const std::string& clip, float volume, bool mute, bool loop) {
  Mix_Chunk* chunk = Clip(clip);
  if (!chunk) return 0;
  // The volume is set on a free channel before the clip starts on it, so no sample is heard
  // at the wrong level.
  int channel = -1;
  for (int c = 0; c < kChannels && channel < 0; ++c)
    if (Mix_Playing(c) == 0) channel = c;
  if (channel < 0) {
    logging::Debug("every audio channel is busy; {} is dropped", clip);
    return 0;
  }
  Mix_Volume(channel, MixerVolume(volume, mute));
  if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
    logging::Warning("cannot play {}: {}", clip, Mix_GetError());
    return 0;
  }
  const int64_t voice = nextVoice_++;
  // Overwrites the finished voice that last used this channel. Its old number is then found
  // nowhere, so a late Stop or SetVolume for it cannot affect the new sound.
  channelVoices_[static_cast<std::size_t>(channel)] = voice;
  return voice;
}

void MixerAudioBackend::Stop(int64_t voice) {
  int channel = ChannelOf(voice);
  if (channel < 0) return;
  Mix_HaltChannel(channel);
  channelVoices_[static_cast<std::size_t>(channel)] = 0;
}

bool MixerAudioBackend::IsPlaying(int64_t voice) const {
  int channel = ChannelOf(voice);
  // The table keeps a voice after its clip has ended, so the mixer has to confirm that the channel
  // is still sounding.
  return channel >= 0 && Mix_Playing(channel) != 0;
}

void MixerAudioBackend::SetVolume(int64_t voice, float volume, bool mute) {
  int channel = ChannelOf(voice);
  if (channel >= 0) Mix_Volume(channel, MixerVolume(volume, mute));
}

}  // namespace engine
