// The shipped game asks for its sounds where a player would hear them: the
// bot plays an area through, and what it heard is checked against what it
// did; every effect the code names is in the level data, and the music
// follows the theme.
#include <algorithm>
#include <memory>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "app/bot/AutoPlayer.h"
#include "framework/cref/CrefINT.h"
#include "game/setup/GameSounds.h"
#include "platform/audio/Audio.h"
#include "platform/audio/SoundAssets.h"
#include "platform/content/Resources.h"
#include "tests/level/GameRun.h"

using Platform::Services::Audio;
using Platform::Services::SoundRecord;
using Platform::Services::SoundRequest;

namespace {
constexpr float frameTime = 1.0f / 60.0f;

class GameSoundTest : public ::testing::Test {
protected:
    GameSoundTest() : run(LevelTests::GameContent(), data.Path()) {
        Platform::Resources::Mount(std::make_shared<const Platform::ContentLibrary>(LevelTests::GameContent()));
    }
    ~GameSoundTest() override { Platform::Resources::Unmount(); }
    std::multiset<std::string> Effects() const {
        std::multiset<std::string> names;
        for (const SoundRecord& record : Audio::Instance().Records())
            if (record.kind == SoundRequest::Effect) names.insert(record.name);
        return names;
    }

    LevelTests::TempDirectory data;
    LevelTests::GameRun run;
};
}  // namespace

TEST_F(GameSoundTest, EveryEffectTheGameNamesIsInTheLevelData) {
    for (const std::string_view name : GameSounds::All)
        EXPECT_NE(run.Library().Load<Platform::SoundEffect>("Audio/Effects/" + std::string(name)), nullptr) << name;
}

TEST_F(GameSoundTest, AnAreaPlayedThroughSoundsWhatThePlayerDidAndTheThemesMusicLoops) {
    Brezzo::Bot::AutoPlayer bot(run.Runtime(), {1, 60.0, [](const std::string&) {}});
    run.Runtime().AddInputSource(bot);
    run.LoadScene("Logo");
    for (int frame = 0; frame < 60 * 60 * 10 && !bot.Finished(); ++frame) run.Step(1, frameTime);
    run.Runtime().RemoveInputSource(bot);
    ASSERT_TRUE(bot.Finished()) << bot.Failure().value_or("the bot did not win the area in ten minutes");

    const std::multiset<std::string> effects = Effects();
    // The road of a prop, from the floor to the money counter, and the end
    // of the area, all heard, and the buttons the bot tapped.
    for (const std::string_view name :
         {GameSounds::Suction, GameSounds::Pickup, GameSounds::StorageFull, GameSounds::Unload,
          GameSounds::PileCollected, GameSounds::MoneyCount, GameSounds::UpgradeBought, GameSounds::LetterTaken,
          GameSounds::BridgeBuilt, GameSounds::Win, Platform::Button::defaultClickSound})
        EXPECT_TRUE(effects.contains(std::string(name))) << name << " never played";
    EXPECT_EQ(effects.count(std::string(GameSounds::UpgradeBought)), bot.Areas()[0].purchases.size())
        << "one fanfare per upgrade the bot paid for";
    EXPECT_EQ(effects.count(std::string(GameSounds::Win)), 1u);

    const auto& records = Audio::Instance().Records();
    const auto music = std::find_if(records.begin(), records.end(),
                                    [](const SoundRecord& r) { return r.kind == SoundRequest::Music; });
    ASSERT_NE(music, records.end());
    EXPECT_EQ(music->name, "City");
}

TEST_F(GameSoundTest, TheMusicChangesWithTheActiveTheme) {
    run.LoadScene("Logo");
    run.Step(240, frameTime);
    ASSERT_NE(Audio::Instance().Music(), nullptr);
    EXPECT_EQ(Audio::Instance().Music()->Name(), "City");
    run.Asset<Nolvo::Cref::CrefINT>("Cref/ActiveThemeIndex").SetValue(1);
    ASSERT_NE(Audio::Instance().Music(), nullptr);
    EXPECT_EQ(Audio::Instance().Music()->Name(), "Desert");
}
