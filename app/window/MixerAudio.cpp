#include "app/window/MixerAudio.h"

#include <cmath>
#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/audio/Synth.h"

namespace Brezzo {

namespace {
constexpr int musicChannel = 0;
constexpr int channels = 24;
// Short enough that a pickup is heard with the frame that caused it.
constexpr int bufferFrames = 1024;
constexpr int musicFadeMilliseconds = 400;

int MixerVolume(float volume) { return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)); }

// While the drivers probe for a device, the sound libraries under SDL write
// their own diagnostics straight to standard error (a machine without sound
// gets a screenful); the one line the game prints says it instead.
class QuietStandardError {
public:
    QuietStandardError() : _saved(dup(STDERR_FILENO)) {
        std::fflush(stderr);
        const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (_saved >= 0 && null >= 0) dup2(null, STDERR_FILENO);
        if (null >= 0) close(null);
    }
    ~QuietStandardError() {
        if (_saved < 0) return;
        std::fflush(stderr);
        dup2(_saved, STDERR_FILENO);
        close(_saved);
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int _saved;
};
}  // namespace

std::unique_ptr<MixerAudio> MixerAudio::Open(std::string& whyNot) {
    const QuietStandardError quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        whyNot = SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, bufferFrames) != 0) {
        whyNot = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(channels);
    Mix_ReserveChannels(1);
    int rate = MIX_DEFAULT_FREQUENCY;
    Uint16 format = 0;
    int outputs = 0;
    Mix_QuerySpec(&rate, &format, &outputs);
    return std::unique_ptr<MixerAudio>(new MixerAudio(rate));
}

MixerAudio::~MixerAudio() {
    Mix_HaltChannel(-1);
    for (Mix_Chunk* chunk : _chunks) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int MixerAudio::Load(const Platform::SampleBuffer& sound) {
    const std::vector<std::uint8_t> wave = Platform::WaveFile(sound);
    // The mixer decodes the file into the device's format and rate, into
    // memory of its own.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wave.data(), static_cast<int>(wave.size())), 1);
    if (!chunk) return -1;
    _chunks.push_back(chunk);
    return static_cast<int>(_chunks.size()) - 1;
}

void MixerAudio::PlayEffect(int sound) {
    if (sound < 0 || static_cast<std::size_t>(sound) >= _chunks.size()) return;
    Mix_PlayChannel(-1, _chunks[static_cast<std::size_t>(sound)], 0);
}

void MixerAudio::PlayMusic(int sound) {
    if (sound < 0 || static_cast<std::size_t>(sound) >= _chunks.size()) {
        Mix_FadeOutChannel(musicChannel, musicFadeMilliseconds);
        return;
    }
    Mix_HaltChannel(musicChannel);
    Mix_FadeInChannel(musicChannel, _chunks[static_cast<std::size_t>(sound)], -1, musicFadeMilliseconds);
}

void MixerAudio::SetEffectsVolume(float volume) {
    for (int channel = musicChannel + 1; channel < channels; ++channel) Mix_Volume(channel, MixerVolume(volume));
}

void MixerAudio::SetMusicVolume(float volume) { Mix_Volume(musicChannel, MixerVolume(volume)); }

}  // namespace Brezzo
