/*
 * Checks how continuous haptics, presets and gamepad rumble start, update, stop and time out.
 * Calls go in through the static Heptic functions or straight to the Haptics singleton, and the
 * tests read the outcome from the singleton's records, from a log filled by a fake rumble device,
 * and from the number of host objects in the runtime. Timed behaviour moves on when a test steps
 * the runtime, so elapsed time is the sum of those steps and not wall time.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "framework/genericsystems/Heptic.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/services/Haptics.h"

namespace {

using Nolvo::Genericsystems::Heptic;
using Platform::Services::HapticKind;
using Platform::Services::HapticPreset;
using Platform::Services::Haptics;

// Kept apart from the device because the tests give the device away as a unique_ptr; the log stays
// readable after the device has been handed over or replaced.
struct RumbleLog {
    struct Call {
        float low;
        float high;
        std::uint32_t milliseconds;
    };
    std::vector<Call> rumbles;
    int stops = 0;
};

class FakeRumble final : public Platform::Services::RumbleDevice {
public:
    // Holds a reference and owns nothing, so the log has to live at least as long as the device
    // that writes to it.
    explicit FakeRumble(RumbleLog& log) : _log(log) {}
    void Rumble(float low, float high, std::uint32_t milliseconds) override {
        _log.rumbles.push_back({low, high, milliseconds});
    }
    void StopRumble() override { ++_log.stops; }

private:
    RumbleLog& _log;
};

// Every test has a runtime of its own: fresh haptics, no continuous haptic started.
class HepticTest : public ::testing::Test {
protected:
    // Reduces the records to their kinds, in the order they were made, so a test can compare a
    // whole sequence at once and catch a missing, extra or misplaced call.
    std::vector<HapticKind> Kinds() const {
        std::vector<HapticKind> kinds;
        for (const auto& record : Haptics::Instance().Records()) kinds.push_back(record.kind);
        return kinds;
    }
    // Counts by component and by object name together: a Heptic on an object with another name
    // would not be counted.
    int HostCount() const {
        int count = 0;
        for (Heptic* host : runtime.FindObjectsOfType<Heptic>(true))
            if (host->GetSceneObject().Name() == "Heptic") ++count;
        return count;
    }

    // What a fake rumble device played; it outlives the runtime, whose
    // haptics stop the motors as they go.
    RumbleLog log;
    // Must stay declared after the log: members are destroyed in reverse order, which is what lets
    // the log outlive the runtime.
    Platform::Runtime runtime;
};

TEST_F(HepticTest, ASecondPlayUpdatesTheContinuousHapticAndAStopEndsIt) {
    Heptic::PlayContunious(0.5f, 0.2f);
    Heptic::PlayContunious(0.8f, 0.9f);
    EXPECT_TRUE(Heptic::ContuniousIsActive());
    Heptic::StopContunious();
    EXPECT_FALSE(Heptic::ContuniousIsActive());
    EXPECT_FALSE(Haptics::Instance().ContinuousPlaying());
    // After a stop the next play counts as a first one again, so the fourth record is a
    // ContinuousStart and not another update.
    Heptic::PlayContunious(0.3f, 0.4f);
    EXPECT_TRUE(Haptics::Instance().ContinuousPlaying());

    EXPECT_EQ(Kinds(), (std::vector<HapticKind>{HapticKind::ContinuousStart, HapticKind::ContinuousUpdate,
                                                HapticKind::ContinuousStop, HapticKind::ContinuousStart}));
    const auto& records = Haptics::Instance().Records();
    EXPECT_EQ(records[0].intensity, 0.5f);
    EXPECT_EQ(records[0].sharpness, 0.2f);
    EXPECT_EQ(records[0].preset, HapticPreset::MediumImpact) << "the fallback for devices without continuous haptics";
    EXPECT_EQ(records[1].intensity, 0.8f);
    EXPECT_EQ(records[1].sharpness, 0.9f);
    // Index 3, because the stop takes index 2.
    EXPECT_EQ(records[3].intensity, 0.3f);
    EXPECT_EQ(HostCount(), 1);
}

TEST_F(HepticTest, ReadingTheHostTwiceMakesOneKeptObjectNamedHeptic) {
    Heptic& first = Heptic::Instance();
    Heptic& second = Heptic::Instance();
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(HostCount(), 1);
    // The host has to be the sole root in the kept scene for this count to hold.
    EXPECT_EQ(runtime.KeptScene().RootObjects().size(), 1u) << "it survives scene loads";

    // From here on the references first and second dangle, since both name the destroyed
    // component; use just the one fetched afterwards.
    runtime.DestroyImmediate(first.GetSceneObject());
    runtime.Step(0.02f);
    Heptic& replaced = Heptic::Instance();
    EXPECT_EQ(HostCount(), 1) << "a destroyed host is made anew";
    EXPECT_TRUE(replaced.IsActiveAndEnabled());
}

TEST_F(HepticTest, PresetsPlayWithoutAHostAtTheirTime) {
    // Moves the clock off zero so the time checked below can't pass as a default. 0.25 is exact in
    // binary, so no rounding enters the comparison.
    runtime.Step(0.25f);
    Heptic::PlayHeptic(HapticPreset::Success);
    Heptic::PlayHeptic(HapticPreset::Warning);
    Heptic::PlayHeptic(HapticPreset::SoftImpact);
    EXPECT_EQ(HostCount(), 0);
    const auto& records = Haptics::Instance().Records();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].kind, HapticKind::Preset);
    // The casts pin the numeric values of the presets, so reordering the enumerators fails here
    // even though the names still compile.
    EXPECT_EQ(static_cast<int>(records[0].preset), 1);
    EXPECT_EQ(static_cast<int>(records[1].preset), 2);
    EXPECT_EQ(static_cast<int>(records[2].preset), 8);
    EXPECT_DOUBLE_EQ(records[2].time, 0.25);
}

TEST_F(HepticTest, ADeviceWithoutHapticsAcceptsEveryCallAndDoesNothing) {
    Haptics::Instance().UseNoHaptics();
    Heptic::PlayHeptic(HapticPreset::Success);
    Heptic::ContuniousUpdate(1.0f, 1.0f);
    Heptic::PlayContunious(1.0f, 1.0f);
    Heptic::PlayContunious(0.5f, 0.5f);
    Heptic::StopContunious();
    Heptic::StopContunious();
    // Gives any timing left behind by the plays a full second to show itself before the records
    // are checked.
    runtime.Step(1.0f);
    // Not even a record is made, unlike a device that merely lacks motors, where calls are still
    // recorded.
    EXPECT_TRUE(Haptics::Instance().Records().empty());
    EXPECT_FALSE(Haptics::Instance().ContinuousPlaying());
}

TEST_F(HepticTest, SwitchedOffNothingPlaysAndARumblePlayingStopsUntilSwitchedOnAgain) {
    Haptics::Instance().UseRumbleDevice(std::make_unique<FakeRumble>(log));
    Heptic& host = Heptic::Instance();
    Haptics::Instance().PlayContinuous(1.0f, 0.5f, 10.0f, HapticPreset::MediumImpact, &host, false, -1, false, true);
    ASSERT_EQ(log.rumbles.size(), 1u);
    Haptics::Instance().SetEnabled(false);
    EXPECT_FALSE(Haptics::Instance().ContinuousPlaying());
    EXPECT_EQ(log.stops, 1) << "switching off stops the motors at once";
    // Taken after switching off, so a record made by the switch itself doesn't count against the
    // calls that follow.
    const std::size_t recorded = Haptics::Instance().Records().size();
    Heptic::PlayHeptic(HapticPreset::Warning);
    Heptic::PlayContunious(1.0f, 1.0f);
    // Goes to the singleton directly with arguments that let a preset rumble; Heptic's own presets
    // leave the gamepad alone and would prove nothing about the motors. The same call after
    // switching on again adds the second rumble.
    Haptics::Instance().PlayPreset(HapticPreset::Success, false, true, -1);
    // Three seconds, well inside the haptic's 10 s, so a renewal by the old timing would show up
    // in the log.
    for (int i = 0; i < 30; ++i) runtime.Step(0.1f);
    EXPECT_EQ(Haptics::Instance().Records().size(), recorded);
    EXPECT_EQ(log.rumbles.size(), 1u) << "neither the old timing nor a new call rumbles while off";
    Heptic::StopContunious();
    Haptics::Instance().SetEnabled(true);
    Haptics::Instance().PlayPreset(HapticPreset::Success, false, true, -1);
    EXPECT_EQ(log.rumbles.size(), 2u);
    EXPECT_EQ(Kinds().back(), HapticKind::Preset);
}

TEST_F(HepticTest, CallsAreAcceptedWithAndWithoutAContinuousHapticPlaying) {
    Heptic::ContuniousUpdate(0.4f, 0.4f);
    Heptic::StopContunious();
    EXPECT_FALSE(Haptics::Instance().ContinuousPlaying()) << "an update starts nothing";
    Heptic::PlayContunious(0.6f, 0.1f);
    Heptic::PlayHeptic(HapticPreset::SoftImpact);
    EXPECT_TRUE(Haptics::Instance().ContinuousPlaying()) << "a preset leaves the continuous haptic playing";
    // The first two records come from calls made while nothing was playing: they are recorded
    // although they have no effect on playback.
    EXPECT_EQ(Kinds(), (std::vector<HapticKind>{HapticKind::ContinuousUpdate, HapticKind::ContinuousStop,
                                                HapticKind::ContinuousStart, HapticKind::Preset}));
}

TEST_F(HepticTest, TheRumbleDeviceKeepsTheContinuousHapticUpUntilItsEnd) {
    Haptics::Instance().UseRumbleDevice(std::make_unique<FakeRumble>(log));
    Heptic::PlayHeptic(HapticPreset::Success);
    EXPECT_TRUE(log.rumbles.empty()) << "presets are played without gamepad rumble";

    // A host of the library's own timing, with a short haptic.
    Heptic& host = Heptic::Instance();
    Haptics::Instance().PlayContinuous(1.0f, 0.25f, 2.5f, HapticPreset::MediumImpact, &host, false, -1, false, true);
    ASSERT_EQ(log.rumbles.size(), 1u);
    // Sharpness shares the intensity between the motors: at 1.0 and 0.25, the low one gets 1.0 *
    // (1 - 0.25) = 0.75 and the high one 1.0 * 0.25 = 0.25.
    EXPECT_FLOAT_EQ(log.rumbles[0].low, 0.75f);
    EXPECT_FLOAT_EQ(log.rumbles[0].high, 0.25f);
    // 24 steps of 0.1 s reach 2.4 s, just short of the 2.5 s length. The three rumbles are the
    // start and the renewals after about one and two seconds.
    for (int i = 0; i < 24; ++i) runtime.Step(0.1f);
    EXPECT_TRUE(Haptics::Instance().ContinuousPlaying());
    EXPECT_EQ(log.rumbles.size(), 3u) << "renewed each second, before the last slice runs out";
    EXPECT_EQ(log.stops, 0);
    // Two more steps reach 2.6 s; the spare 0.1 s keeps float rounding in the summed steps from
    // deciding the result.
    for (int i = 0; i < 2; ++i) runtime.Step(0.1f);
    EXPECT_FALSE(Haptics::Instance().ContinuousPlaying()) << "it ends by itself";
    EXPECT_EQ(log.stops, 1);

    // A stop cuts the motors at once, and the old timing never renews it.
    Haptics::Instance().PlayContinuous(0.5f, 0.5f, 10.0f, HapticPreset::MediumImpact, &host, false, -1, false, true);
    Haptics::Instance().StopContinuous(true);
    EXPECT_EQ(log.stops, 2);
    // Counted after the stop, so the 3 s that follow must add nothing, though the haptic was
    // started for 10 s.
    const std::size_t rumbled = log.rumbles.size();
    for (int i = 0; i < 30; ++i) runtime.Step(0.1f);
    EXPECT_EQ(log.rumbles.size(), rumbled);
}

// A controller plugged in or out mid-haptic: the continuous haptic moves to
// the new motors, and without any the calls are only recorded again.
TEST_F(HepticTest, TheRumbleDeviceCanChangeOrGoWhileAHapticPlays) {
    // Two logs, one for each controller, to tell which motors received a call after the swap.
    RumbleLog first, second;
    Haptics::Instance().UseRumbleDevice(std::make_unique<FakeRumble>(first));
    Haptics::Instance().PlayContinuous(1.0f, 0.5f, 10.0f, HapticPreset::MediumImpact, nullptr, false, -1, false, true);
    ASSERT_EQ(first.rumbles.size(), 1u);
    Haptics::Instance().UseRumbleDevice(std::make_unique<FakeRumble>(second));
    ASSERT_EQ(second.rumbles.size(), 1u) << "the new controller takes the haptic up at once";
    EXPECT_FLOAT_EQ(second.rumbles[0].low, 0.5f);
    // Passing null removes the device and falls back to recording, which is a different state from
    // having no haptics at all.
    Haptics::Instance().UseRumbleDevice(nullptr);
    EXPECT_EQ(Haptics::Instance().Hardware(), Platform::Services::HapticsHardware::Recorder);
    Heptic::ContuniousUpdate(0.2f, 0.2f);
    EXPECT_EQ(second.rumbles.size(), 1u) << "the motors that went play nothing more";
    EXPECT_EQ(Kinds().back(), HapticKind::ContinuousUpdate) << "still recorded";

    Haptics::Instance().UseNoHaptics();
    Haptics::Instance().UseRumbleDevice(std::make_unique<FakeRumble>(first));
    EXPECT_EQ(Haptics::Instance().Hardware(), Platform::Services::HapticsHardware::None)
        << "a device without haptics stays so";
}

}  // namespace
