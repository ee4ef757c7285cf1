// The sound service as the game sees it: what it asked for is recorded in
// tests, a device is handed every effect once and plays only what exists,
// bursts of one effect play once, and volumes stay in range.
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/Audio.h"
#include "platform/audio/SoundAssets.h"
#include "platform/audio/Synth.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/Resources.h"
#include "tests/services/ServiceFixture.h"

using Platform::Services::Audio;
using Platform::Services::AudioOutput;
using Platform::Services::SoundRecord;
using Platform::Services::SoundRequest;

namespace {

// What a mixer would have been told.
struct DeviceLog {
    // One entry for each Load, in order; the index of an entry is the number the device gave that
    // sound.
    std::vector<double> loadedSeconds;
    std::vector<int> effects;
    std::vector<int> music;
    // Volumes run from 0 to 1, so -1 shows that the device was not told one yet.
    float effectsVolume = -1.0f;
    float musicVolume = -1.0f;
};

// Stands in for a mixer and writes each call into a log. The log is kept outside because the test
// hands the device over to the service and could not ask it afterwards.
class FakeDevice final : public Platform::Services::AudioDevice {
public:
    explicit FakeDevice(DeviceLog& log) : _log(log) {}
    int Load(const Platform::SampleBuffer& sound) override {
        _log.loadedSeconds.push_back(sound.Seconds());
        // Sounds are numbered from 0 in the order they are loaded: the first gets 0, the third 2.
        return static_cast<int>(_log.loadedSeconds.size()) - 1;
    }
    int Rate() const override { return 8000; }
    void PlayEffect(int sound) override { _log.effects.push_back(sound); }
    // The service passes -1 to stop the music, so that value appears in the log among the sound
    // numbers.
    void PlayMusic(int sound) override { _log.music.push_back(sound); }
    void SetEffectsVolume(float volume) override { _log.effectsVolume = volume; }
    void SetMusicVolume(float volume) override { _log.musicVolume = volume; }

private:
    DeviceLog& _log;
};

class AudioTest : public ServiceTesting::ServiceTest {
protected:
    // The audio types are registered before the library is built and used, since Tune loads one of
    // them from it. The library is mounted last, when its problems have been reported.
    AudioTest() {
        Platform::RegisterAudioTypes();
        library = std::make_shared<const Platform::ContentLibrary>(std::filesystem::path(BREZZO_SOURCE_DIR) /
                                                                   "tests/audio/fixtures/bank");
        // A mistake in the fixture files shows up as a failure of its own, not just as a puzzling
        // result in some test.
        for (const auto& problem : library->Problems()) ADD_FAILURE() << problem.ToString();
        Platform::Resources::Mount(library);
    }
    // The body of a destructor runs before the members go, so the library still exists while it is
    // unmounted.
    ~AudioTest() override { Platform::Resources::Unmount(); }
    // Repeated calls give the same pointer, which the tests rely on when they compare it with the
    // music the service holds.
    const Platform::MusicLoop* Tune() const { return library->Load<Platform::MusicLoop>("Audio/Tune"); }
    static std::vector<std::string> Names(const std::vector<SoundRecord>& records) {
        std::vector<std::string> names;
        for (const SoundRecord& record : records) names.push_back(record.name);
        return names;
    }

    std::shared_ptr<const Platform::ContentLibrary> library;
    Audio& audio = Audio::Instance();
};

}  // namespace

TEST_F(AudioTest, RecordsEveryRequestWithItsTime) {
    runtime.Step(0.5f);
    audio.PlayEffect("Blip");
    audio.PlayMusic(Tune());
    // A null loop asks for silence, and is recorded as a stop and not as music without a name.
    audio.PlayMusic(nullptr);
    ASSERT_EQ(audio.Records().size(), 3u);
    EXPECT_EQ(audio.Records()[0].kind, SoundRequest::Effect);
    EXPECT_EQ(audio.Records()[0].name, "Blip");
    EXPECT_DOUBLE_EQ(audio.Records()[0].time, Now());
    EXPECT_EQ(audio.Records()[1].kind, SoundRequest::Music);
    EXPECT_EQ(audio.Records()[1].name, "Tune");
    EXPECT_EQ(audio.Records()[2].kind, SoundRequest::MusicStop);
    // Taking the records hands them over and empties the list, so later checks see only what came
    // after.
    EXPECT_EQ(audio.TakeRecords().size(), 3u);
    EXPECT_TRUE(audio.Records().empty());
}

TEST_F(AudioTest, OneEffectAskedForAgainWithinTheGapPlaysOnceWhileOthersStillPlay) {
    struct Step {
        float after;  // seconds of game time before the requests
        std::vector<std::string> asked;
        std::vector<std::string> played;
    } steps[] = {
        {0.1f, {"Blip", "Blip", "Thud"}, {"Blip", "Thud"}},
        {0.02f, {"Blip"}, {}},
        {0.05f, {"Blip", "Thud"}, {"Blip", "Thud"}},
    };
    // At the first step the second Blip is dropped, and 0.02 seconds later so is another. After
    // 0.05 more, 0.07 seconds have passed since the Blip that played, and it plays again. Thud is
    // asked for at the same moment as Blip and still plays, so the gap is kept for each effect by
    // itself.
    for (const Step& step : steps) {
        runtime.Step(step.after);
        for (const std::string& name : step.asked) audio.PlayEffect(name);
        EXPECT_EQ(Names(audio.TakeRecords()), step.played) << "at " << Now();
    }
}

TEST_F(AudioTest, TheMusicAlreadyPlayingIsNotStartedAgain) {
    audio.PlayMusic(Tune());
    audio.PlayMusic(Tune());
    EXPECT_EQ(audio.TakeRecords().size(), 1u);
    EXPECT_EQ(audio.Music(), Tune());
    audio.PlayMusic(nullptr);
    audio.PlayMusic(nullptr);
    // The start was taken out above, so this counts the stop alone; the second request to stop,
    // with nothing playing, adds no record.
    EXPECT_EQ(audio.TakeRecords().size(), 1u);
}

TEST_F(AudioTest, ADeviceGetsEveryEffectOnceAndTheMusicWhenFirstPlayed) {
    DeviceLog log;
    audio.UseDevice(std::make_unique<FakeDevice>(log));
    EXPECT_EQ(audio.Output(), AudioOutput::Device);
    // Both effects are loaded as soon as the device is handed over, before anything plays. They
    // take the numbers 0 and 1, which leaves 2 for the loop.
    ASSERT_EQ(log.loadedSeconds.size(), 2u) << "the two effects of the bank";
    audio.PlayEffect("Thud");
    audio.PlayMusic(Tune());
    // Moves past the gap for repeated effects; without it the second Thud would be dropped.
    runtime.Step(0.1f);
    audio.PlayEffect("Thud");
    audio.PlayMusic(nullptr);
    audio.PlayMusic(Tune());
    ASSERT_EQ(log.loadedSeconds.size(), 3u) << "the loop is rendered once, however often it plays";
    // 240 beats a minute are 4 a second, or 8 steps a second, so four steps last 0.5 seconds.
    EXPECT_NEAR(log.loadedSeconds[2], 0.5, 0.001) << "four steps at 240 beats a minute, two steps a beat";
    ASSERT_EQ(log.effects.size(), 2u);
    // Which effect was loaded first is left open; it matters only that both requests used the same
    // number.
    EXPECT_EQ(log.effects[0], log.effects[1]);
    // Start, stop, start again: the loop keeps its number 2, with -1 for the stop between.
    EXPECT_EQ(log.music, (std::vector<int>{2, -1, 2}));
    EXPECT_TRUE(audio.Records().empty()) << "a device's run records nothing";
}

TEST_F(AudioTest, AnEffectMissingFromTheLevelDataIsSaidOnceAndPlaysNothing) {
    DeviceLog log;
    audio.UseDevice(std::make_unique<FakeDevice>(log));
    for (int i = 0; i < 3; ++i) {
        audio.PlayEffect("Nowhere");
        // Each request falls outside the gap for repeats, so the single warning comes from
        // remembering the name and not from dropped requests.
        runtime.Step(0.1f);
    }
    EXPECT_TRUE(log.effects.empty());
    int warnings = 0;
    // The local device log hides the fixture's member of the same name, which holds the printed
    // lines; hence this->.
    for (const auto& [type, line] : this->log.lines)
        if (line.find("\"Nowhere\"") != std::string::npos) ++warnings;
    EXPECT_EQ(warnings, 1);
}

TEST_F(AudioTest, VolumesAreClampedAndAtZeroNoEffectReachesTheDevice) {
    DeviceLog log;
    audio.UseDevice(std::make_unique<FakeDevice>(log));
    // The device is told the current volume when it is handed over, before any setter is called;
    // otherwise the log would still hold -1.
    EXPECT_FLOAT_EQ(log.effectsVolume, 1.0f);
    struct Case {
        // Not-a-number compares false with everything, so a plain clamp can let it through; here
        // it has to become 0.
        float asked, kept;
    } cases[] = {{0.25f, 0.25f}, {-3.0f, 0.0f}, {7.0f, 1.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    for (const Case& c : cases) {
        audio.SetEffectsVolume(c.asked);
        audio.SetMusicVolume(c.asked);
        // Effects are checked through the service and music through the device, so between them
        // the loop covers the value kept and the value passed on.
        EXPECT_FLOAT_EQ(audio.EffectsVolume(), c.kept) << c.asked;
        EXPECT_FLOAT_EQ(log.musicVolume, c.kept) << c.asked;
    }
    audio.SetEffectsVolume(0.0f);
    audio.PlayEffect("Blip");
    // At zero the request is stopped in the service, and the device does not get to play it
    // silently.
    EXPECT_TRUE(log.effects.empty());
}

TEST_F(AudioTest, SilenceAcceptsEverythingAndKeepsNothing) {
    audio.UseSilence();
    audio.PlayEffect("Blip");
    audio.PlayMusic(Tune());
    EXPECT_TRUE(audio.Records().empty());
    // The tune asked for above is not remembered either, so silence reports that no music is
    // playing.
    EXPECT_EQ(audio.Music(), nullptr);
}
