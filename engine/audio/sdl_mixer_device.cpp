#include "engine/audio/sdl_mixer_device.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"

namespace engine {
namespace {

bool& SilentReported() {
  static bool reported = false;
  return reported;
}

int MixVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

}  // namespace

bool SilentNotice::Report(std::string_view reason) {
  if (SilentReported()) return false;
  SilentReported() = true;
  Log::Info("Audio: no sound device (" + std::string(reason) + "); the game runs silent");
  return true;
}

void SilentNotice::ResetForTests() { SilentReported() = false; }

std::vector<int16_t> ConvertForDevice(const PcmBuffer& pcm, int frequency, int channels) {
  std::vector<int16_t> out;
  if (pcm.Empty() || pcm.sampleRate <= 0 || pcm.channels <= 0 || frequency <= 0 || channels <= 0) return out;
  size_t inFrames = pcm.FrameCount();
  auto outFrames = static_cast<size_t>(static_cast<double>(inFrames) * frequency / pcm.sampleRate);
  out.resize(outFrames * static_cast<size_t>(channels));
  for (size_t f = 0; f < outFrames; ++f) {
    size_t src = std::min(inFrames - 1, static_cast<size_t>(static_cast<double>(f) * pcm.sampleRate / frequency));
    for (int c = 0; c < channels; ++c) {
      int from = std::min(c, pcm.channels - 1);  // mono spreads to both sides
      float s = std::clamp(pcm.samples[src * static_cast<size_t>(pcm.channels) + static_cast<size_t>(from)], -1.0f, 1.0f);
      out[f * static_cast<size_t>(channels) + static_cast<size_t>(c)] = static_cast<int16_t>(std::lround(s * 32767.0f));
    }
  }
  return out;
}

std::unique_ptr<SdlMixerDevice> SdlMixerDevice::Open(bool headless) {
  if (headless) {
    SilentNotice::Report("headless run");
    return nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    SilentNotice::Report(SDL_GetError());
    return nullptr;
  }
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    SilentNotice::Report(Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&frequency, &format, &channels);
  Mix_AllocateChannels(kChannels);
  return std::unique_ptr<SdlMixerDevice>(new SdlMixerDevice(frequency, channels));
}

SdlMixerDevice::SdlMixerDevice(int frequency, int channels)
    : frequency_(frequency), outputChannels_(channels), channelVoice_(kChannels, 0) {}

SdlMixerDevice::~SdlMixerDevice() {
  Mix_HaltChannel(-1);
  for (auto& [clip, c] : chunks_) Mix_FreeChunk(c.chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlMixerDevice::ChunkFor(const AudioClip& clip) {
  Converted& c = chunks_[&clip];
  if (c.chunk != nullptr && c.samples == clip.pcm.samples.data() && c.sampleCount == clip.pcm.samples.size()) {
    return c.chunk;
  }
  if (c.chunk != nullptr) {  // another clip at a reused address: the old chunk must stop first
    for (int ch = 0; ch < kChannels; ++ch) {
      if (Mix_GetChunk(ch) == c.chunk) Mix_HaltChannel(ch);
    }
    Mix_FreeChunk(c.chunk);
    c.chunk = nullptr;
  }
  c.pcm = ConvertForDevice(clip.pcm, frequency_, outputChannels_);
  c.samples = clip.pcm.samples.data();
  c.sampleCount = clip.pcm.samples.size();
  if (c.pcm.empty()) return nullptr;
  c.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(c.pcm.data()), static_cast<Uint32>(c.pcm.size() * sizeof(int16_t)));
  return c.chunk;
}

void SdlMixerDevice::Start(uint32_t voice, const AudioClip& clip, float volume, bool loop) {
  Mix_Chunk* chunk = ChunkFor(clip);
  if (chunk == nullptr) return;
  int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  if (channel < 0 || channel >= kChannels) return;  // every channel busy: this one-shot is dropped
  Mix_Volume(channel, MixVolume(volume));
  channelVoice_[static_cast<size_t>(channel)] = voice;
}

void SdlMixerDevice::Stop(uint32_t voice) {
  for (int ch = 0; ch < kChannels; ++ch) {
    if (channelVoice_[static_cast<size_t>(ch)] == voice) {
      if (Mix_Playing(ch) != 0) Mix_HaltChannel(ch);
      channelVoice_[static_cast<size_t>(ch)] = 0;
    }
  }
}

void SdlMixerDevice::SetMasterVolume(float volume) { Mix_MasterVolume(MixVolume(volume)); }

}  // namespace engine
