#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/Audio.h"

struct Mix_Chunk;

namespace Brezzo {

// The game's sound on SDL2_mixer, which mixes, converts and resamples; the
// one file that knows it, so a build without it plays silently. Music loops
// on a channel of its own, effects on the others (a new effect finding every
// channel busy is dropped).
class MixerAudio final : public Platform::Services::AudioDevice {
public:
    // Null, with the reason in `whyNot`, when no audio device opens.
    static std::unique_ptr<MixerAudio> Open(std::string& whyNot);
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    int Load(const Platform::SampleBuffer& sound) override;
    int Rate() const override { return _rate; }
    void PlayEffect(int sound) override;
    void PlayMusic(int sound) override;
    void SetEffectsVolume(float volume) override;
    void SetMusicVolume(float volume) override;

private:
    explicit MixerAudio(int rate) : _rate(rate) {}
    int _rate;
    std::vector<Mix_Chunk*> _chunks;
};

}  // namespace Brezzo
