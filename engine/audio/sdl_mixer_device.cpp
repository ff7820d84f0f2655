#include "engine/audio/sdl_mixer_device.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <SDL2/SDL.h>
#ifndef __EMSCRIPTEN__
#include <SDL2/SDL_mixer.h>
#endif

#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"

namespace engine {
namespace {

#ifdef __EMSCRIPTEN__
SdlMixerDevice* hookTarget = nullptr;  // the open device's mix, read by SDL's audio callback
#endif

bool& SilentReported() {
  static bool reported = false;
  return reported;
}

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
#ifdef __EMSCRIPTEN__
  // In a browser SDL's own audio (a Web Audio node on the main thread) runs
  // the mix directly: SDL2_mixer would only add a second copy of the device.
  SDL_AudioSpec want{};
  want.freq = 44100;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = &SdlMixerDevice::MixHook;
  // No obtained format asked for: SDL converts from signed 16-bit to whatever the browser plays.
  if (SDL_OpenAudio(&want, nullptr) != 0) {
    SilentNotice::Report(SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  const int frequency = want.freq, channels = want.channels;
  std::unique_ptr<SdlMixerDevice> device(new SdlMixerDevice(frequency, channels));
  SDL_LockAudio();
  hookTarget = device.get();
  SDL_UnlockAudio();
  SDL_PauseAudio(0);
  return device;
#else
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    SilentNotice::Report(Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&frequency, &format, &channels);
  if (format != AUDIO_S16SYS || frequency <= 0 || channels <= 0) {  // the mix writes signed 16-bit only
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    SilentNotice::Report("the device offers no signed 16-bit output");
    return nullptr;
  }
  std::unique_ptr<SdlMixerDevice> device(new SdlMixerDevice(frequency, channels));
  Mix_HookMusic(&SdlMixerDevice::MixHook, device.get());
  return device;
#endif
}

SdlMixerDevice::SdlMixerDevice(int frequency, int channels)
    : frequency_(frequency), outputChannels_(channels), mixer_(frequency, channels) {}

SdlMixerDevice::~SdlMixerDevice() {
#ifdef __EMSCRIPTEN__
  SDL_CloseAudio();
  hookTarget = nullptr;
#else
  Mix_HookMusic(nullptr, nullptr);  // returns once the audio thread is out of the hook
  Mix_CloseAudio();
#endif
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SDLCALL SdlMixerDevice::MixHook(void* device, Uint8* stream, int bytes) {
#ifdef __EMSCRIPTEN__
  device = hookTarget;  // SDL_OpenAudio takes its user data before the device exists
  if (device == nullptr) {
    SDL_memset(stream, 0, static_cast<size_t>(bytes));
    return;
  }
#endif
  auto* self = static_cast<SdlMixerDevice*>(device);
  const size_t frameBytes = sizeof(int16_t) * static_cast<size_t>(self->outputChannels_);
  if (bytes <= 0) return;
  std::lock_guard<std::mutex> hold(self->lock_);
  self->mixer_.Mix(reinterpret_cast<int16_t*>(stream), static_cast<size_t>(bytes) / frameBytes);
}

VoiceMixer::Samples SdlMixerDevice::SamplesFor(const AudioClip& clip) {
  Converted& c = converted_[&clip];
  // Another clip at a reused address converts anew; voices keep the old samples alive.
  if (!c.pcm || c.samples != clip.pcm.samples.data() || c.sampleCount != clip.pcm.samples.size()) {
    c.pcm = std::make_shared<const std::vector<int16_t>>(ConvertForDevice(clip.pcm, frequency_, outputChannels_));
    c.samples = clip.pcm.samples.data();
    c.sampleCount = clip.pcm.samples.size();
  }
  return c.pcm;
}

void SdlMixerDevice::Start(uint32_t voice, const AudioClip& clip, float volume, bool loop) {
  VoiceMixer::Samples samples = SamplesFor(clip);
  std::lock_guard<std::mutex> hold(lock_);
  mixer_.Play(voice, std::move(samples), volume, loop);  // every voice busy: this one is dropped
}

void SdlMixerDevice::Stop(uint32_t voice) {
  std::lock_guard<std::mutex> hold(lock_);
  mixer_.Stop(voice);
}

void SdlMixerDevice::SetMasterVolume(float volume) {
  std::lock_guard<std::mutex> hold(lock_);
  mixer_.SetMasterVolume(volume);
}

void SdlMixerDevice::SetPaused(bool paused) {
  std::lock_guard<std::mutex> hold(lock_);
  mixer_.SetPaused(paused);
}

}  // namespace engine
