// What sound costs the main thread: a busy frame's requests through the
// real mixer, and what start-up spends making the sounds of the shipped
// level data. SDL's dummy driver stands in for a sound card, so the figures
// need none; the mixing itself runs on the mixer's own thread either way.
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include <benchmark/benchmark.h>

#include "app/window/MixerAudio.h"
#include "game/setup/GameSounds.h"
#include "game/setup/GameTypes.h"
#include "platform/audio/Audio.h"
#include "platform/audio/SoundAssets.h"
#include "platform/audio/Synth.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/Resources.h"
#include "platform/ui/Strings.h"

namespace {

using Platform::Services::Audio;

void MountGameContent() {
    static const bool mounted = [] {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        RegisterGameTypes();
        Platform::Resources::Mount(std::make_shared<const Platform::ContentLibrary>(BREZZO_CONTENT_DIR));
        return true;
    }();
    (void)mounted;
}

// The sound here is one of the bench's own, on no clock, as no runtime
// runs: every request of a frame reaches the mixer, none within another's
// repeat gap.
bool OpenMixer(benchmark::State& state, Audio& audio) {
    std::string whyNot;
    auto mixer = Brezzo::MixerAudio::Open(whyNot);
    if (!mixer) {
        state.SkipWithError(("no audio device: " + whyNot).c_str());
        return false;
    }
    audio.UseDevice(std::move(mixer));
    return true;
}

// A frame where much happens at once: props arriving and leaving, a pile
// and the counter, a button and the music asked for again, as the game
// does when a theme's level reloads.
void BM_BusyFrameOfSound(benchmark::State& state) {
    MountGameContent();
    Audio audio;
    if (!OpenMixer(state, audio)) return;
    const Platform::MusicLoop* city = Platform::Resources::Load<Platform::MusicLoop>("Audio/Music/City");
    audio.PlayMusic(city);
    for (auto _ : state) {
        for (const std::string_view name :
             {GameSounds::Suction, GameSounds::Pickup, GameSounds::Unload, GameSounds::PileCollected,
              GameSounds::MoneyCount, Platform::Button::defaultClickSound})
            audio.PlayEffect(name);
        audio.PlayMusic(city);
    }
}
BENCHMARK(BM_BusyFrameOfSound);

// Start-up's share before the first frame: the device opened and every
// effect rendered and handed to the mixer. Timed by hand, so that closing
// the device between runs is left out.
void BM_SoundBeforeTheFirstFrame(benchmark::State& state) {
    MountGameContent();
    for (auto _ : state) {
        Audio audio;
        const auto start = std::chrono::steady_clock::now();
        if (!OpenMixer(state, audio)) return;
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}
BENCHMARK(BM_SoundBeforeTheFirstFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

// The first theme's loop, rendered and handed to the mixer when the game
// scene starts it (after the logo, so after the first frame).
void BM_FirstMusicLoop(benchmark::State& state) {
    MountGameContent();
    const Platform::MusicLoop* city = Platform::Resources::Load<Platform::MusicLoop>("Audio/Music/City");
    for (auto _ : state) {
        Audio audio;
        if (!OpenMixer(state, audio)) return;
        const auto start = std::chrono::steady_clock::now();
        audio.PlayMusic(city);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}
BENCHMARK(BM_FirstMusicLoop)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

// The other start-up share of this work: the interface's texts of every
// language read from the level data's string tables.
void BM_LanguagesBeforeTheFirstFrame(benchmark::State& state) {
    MountGameContent();
    Platform::Strings strings;
    for (auto _ : state) {
        strings.Load();
        benchmark::DoNotOptimize(strings.Get("tapToStart"));
    }
}
BENCHMARK(BM_LanguagesBeforeTheFirstFrame)->Unit(benchmark::kMillisecond);

// The synthesiser's part of it alone, with no device.
void BM_RenderEverySound(benchmark::State& state) {
    MountGameContent();
    const Platform::MusicLoop* city = Platform::Resources::Load<Platform::MusicLoop>("Audio/Music/City");
    for (auto _ : state) {
        for (const Platform::SoundEffect* effect : Platform::Resources::LoadAll<Platform::SoundEffect>(""))
            benchmark::DoNotOptimize(Platform::Synthesize(*effect));
        benchmark::DoNotOptimize(Platform::Synthesize(*city));
    }
}
BENCHMARK(BM_RenderEverySound)->Unit(benchmark::kMillisecond);

}  // namespace
