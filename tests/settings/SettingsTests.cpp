// The player's settings as a person meets them across starts: defaults on a
// fresh save folder, every change saved at once and back at the next start,
// values a person could not have chosen kept in range with one line, and
// the sound and vibration following at once. The settings panel's taps
// step each setting as its row says.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/window/detail/SettingsPanel.h"
#include "framework/cref/CrefFLOAT.h"
#include "framework/cref/CrefINT.h"
#include "framework/cref/CrefSTRING.h"
#include "game/settings/GameSettings.h"
#include "game/setup/GameTypes.h"
#include "platform/audio/Audio.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/Resources.h"
#include "platform/runtime/DataProblems.h"
#include "platform/runtime/Logger.h"
#include "platform/runtime/Runtime.h"
#include "platform/services/Haptics.h"
#include "platform/ui/Strings.h"
#include "tests/support/TempDirectory.h"

using Brezzo::SettingsPanel;
using Row = SettingsPanel::Row;
using Choice = SettingsPanel::Choice;

namespace {

// Collects the formatted text of warnings and drops every other log type and all exceptions. Tests
// count the lines, so an empty list means that no warning was given.
class WarningLog final : public Platform::ILogHandler {
public:
    void LogFormat(Platform::LogType type, const Platform::EngineObject*, std::string_view format,
                   std::span<const std::string> args) override {
        if (type == Platform::LogType::Warning) lines.push_back(Platform::FormatMessage(format, args));
    }
    void LogException(const std::exception&, const Platform::EngineObject*) override {}
    std::vector<std::string> lines;
};

// One start of the game on a save folder: the level data read afresh, as a
// new process has it.
class Start {
public:
    // The content comes from the source tree and the saves from `data`. The library is mounted
    // here, before a test makes its GameSettings, because the variables are loaded from the
    // mounted library.
    explicit Start(const std::filesystem::path& data)
        : _library(
              std::make_shared<const Platform::ContentLibrary>(std::filesystem::path(BREZZO_SOURCE_DIR) / "content")),
          _runtime(data) {
        Platform::Resources::Mount(_library);
        // The empty sink swallows the reports. The problems can still be read from DataProblems
        // afterwards, as the damaged file test does.
        _runtime.GetService<Platform::DataProblems>().SetSink([](std::string_view) {});
    }
    // Runs before the members are destroyed, so nothing can be loaded by path while the runtime is
    // going down. Mounting is global, so one start should end before the next begins.
    ~Start() { Platform::Resources::Unmount(); }
    Platform::Runtime& Runtime() { return _runtime; }

private:
    // Declared before the runtime and therefore destroyed after it.
    std::shared_ptr<const Platform::ContentLibrary> _library;
    Platform::Runtime _runtime;
};

// Gives each test a save folder and a warning list of its own. A test passes state from one start
// to the next through that folder alone.
class Settings : public ::testing::Test {
protected:
    Settings() {
        RegisterGameTypes();
        Platform::Log::SetDefaultLogger(std::make_shared<Platform::Logger>(&warnings));
        // LC_ALL and LC_MESSAGES outrank LANG, and an empty value counts as unset, so LANG alone
        // decides the system's language. "C.UTF-8" names no language. The environment belongs to
        // the whole process, so it is set again for every test.
        setenv("LC_ALL", "", 1);
        setenv("LC_MESSAGES", "", 1);
        setenv("LANG", "C.UTF-8", 1);
    }
    // The logger points at `warnings`, a member, and has to be replaced before the members are
    // destroyed.
    ~Settings() override { Platform::Log::SetDefaultLogger(nullptr); }
    // The file is named after the variable's id, not its resource path: "settingsEffectsVolume"
    // here is "Cref/Settings/effectsVolume" when loaded.
    std::filesystem::path SaveFile(const std::string& id) const { return data.Path() / "Cref" / (id + ".sav"); }
    // A save written by hand (or by another version): the variable of that
    // id set to `value` and saved, in a start of its own.
    template <class Kind, class Value>
    void Saved(const std::string& path, Value value) {
        // Writes through the variable and makes no GameSettings, so values out of range reach the
        // file unchanged. The start ends with this function, leaving the test free to begin its
        // own.
        Start start(data.Path());
        Kind& variable = *Platform::Resources::Load<Kind>(path);
        variable.SetValue(value);
        variable.SaveValue();
    }

    TestSupport::TempDirectory data;
    WarningLog warnings;
};

}  // namespace

TEST_F(Settings, AFreshSaveFolderHasTheDefaultsAndTheServicesFollowThem) {
    Start start(data.Path());
    GameSettings settings;
    EXPECT_FLOAT_EQ(settings.EffectsVolume(), 0.8f);
    EXPECT_FLOAT_EQ(settings.MusicVolume(), 0.6f);
    EXPECT_TRUE(settings.Haptics());
    EXPECT_EQ(settings.Shadows(), ShadowQuality::High);
    EXPECT_TRUE(settings.VerticalSync());
    EXPECT_FALSE(settings.FullScreen());
    EXPECT_EQ(settings.Language(), "") << "the system's language until the player picks one";
    // No setter has been called: making GameSettings is enough to hand the volumes to the audio
    // service.
    EXPECT_FLOAT_EQ(Platform::Services::Audio::Instance().EffectsVolume(), 0.8f);
    EXPECT_FLOAT_EQ(Platform::Services::Audio::Instance().MusicVolume(), 0.6f);
    EXPECT_TRUE(warnings.lines.empty());
}

TEST_F(Settings, EveryChangeIsSavedAtOnceAndBackAtTheNextStart) {
    {
        // The inner block ends the first start before the second one begins, so what is read below
        // can have come only from the save folder.
        Start start(data.Path());
        GameSettings settings;
        settings.SetEffectsVolume(0.3f);
        settings.SetMusicVolume(0.0f);
        settings.SetHaptics(false);
        settings.SetShadows(ShadowQuality::Low);
        settings.SetVerticalSync(false);
        settings.SetFullScreen(true);
        settings.SetLanguage("de");
        // Checked while the first start is still running, which shows that saving does not wait
        // for the shutdown.
        EXPECT_TRUE(std::filesystem::exists(SaveFile("settingsEffectsVolume")));
        EXPECT_FALSE(Platform::Services::Haptics::Instance().Enabled()) << "applied at once";
        EXPECT_FLOAT_EQ(Platform::Services::Audio::Instance().MusicVolume(), 0.0f);
    }
    Start start(data.Path());
    GameSettings settings;
    EXPECT_FLOAT_EQ(settings.EffectsVolume(), 0.3f);
    EXPECT_FLOAT_EQ(settings.MusicVolume(), 0.0f);
    EXPECT_FALSE(settings.Haptics());
    EXPECT_EQ(settings.Shadows(), ShadowQuality::Low);
    EXPECT_FALSE(settings.VerticalSync());
    EXPECT_TRUE(settings.FullScreen());
    EXPECT_EQ(settings.Language(), "de");
    EXPECT_FALSE(Platform::Services::Haptics::Instance().Enabled());
    EXPECT_FLOAT_EQ(Platform::Services::Audio::Instance().EffectsVolume(), 0.3f);
}

TEST_F(Settings, AValueOutOfRangeIsKeptInRangeWithOneLineAndSavedSoTheNextStartIsQuiet) {
    // Numbers past an end go to that end: 7.0 becomes 1.0, -0.5 becomes 0.0, shadows 9 become High
    // and -3 become Off. Not-a-number has no nearest end, so the volume takes its default of 0.8;
    // shadows 1 is valid and stays Low.
    struct Case {
        const char* what;
        float effects;
        std::int32_t shadows;
        float keptEffects;
        ShadowQuality keptShadows;
    } cases[] = {
        {"too loud, shadows past high", 7.0f, 9, 1.0f, ShadowQuality::High},
        {"below nothing, shadows below off", -0.5f, -3, 0.0f, ShadowQuality::Off},
        {"not a number", std::numeric_limits<float>::quiet_NaN(), 1, 0.8f, ShadowQuality::Low},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the case before has saved.
        std::filesystem::remove_all(data.Path());
        Saved<Nolvo::Cref::CrefFLOAT>("Cref/Settings/effectsVolume", c.effects);
        Saved<Nolvo::Cref::CrefINT>("Cref/Settings/shadows", c.shadows);
        // Drops whatever the two preparing starts may have logged, so the count below is that of
        // the tested start.
        warnings.lines.clear();
        {
            Start start(data.Path());
            GameSettings settings;
            EXPECT_FLOAT_EQ(settings.EffectsVolume(), c.keptEffects);
            EXPECT_EQ(settings.Shadows(), c.keptShadows);
        }
        // The effects volume is wrong in every case and gives one line. Shadows outside 0 to 2
        // give another: 9 and -3 make two lines, 1 makes one.
        const std::size_t said = c.shadows >= 0 && c.shadows <= 2 ? 1u : 2u;
        ASSERT_EQ(warnings.lines.size(), said);
        EXPECT_NE(warnings.lines[0].find("settingsEffectsVolume"), std::string::npos) << warnings.lines[0];
        warnings.lines.clear();
        // A second start on the same folder must show the same value without a warning, which it
        // can only do if the corrected value was written back.
        Start again(data.Path());
        GameSettings settings;
        EXPECT_FLOAT_EQ(settings.EffectsVolume(), c.keptEffects);
        EXPECT_TRUE(warnings.lines.empty()) << "the kept value was saved";
    }
}

// The world is drawn at no less than half the window and no more than the
// whole; 0 leaves the share to the game.
TEST_F(Settings, ARenderScaleOutOfRangeIsKeptInRangeAndSaid) {
    // Apart from 0 the range is 0.5 to 1, and 0 passes silently although it lies below 0.5. So 0.3
    // rises to 0.5 and 2.0 falls to 1.0, while -1.0 goes to 0 and not to 0.5. Not-a-number goes to
    // 0 as well.
    const struct {
        float saved;
        float kept;
        bool said;
    } cases[] = {
        {0.0f, 0.0f, false}, {0.7f, 0.7f, false}, {0.3f, 0.5f, true},
        {2.0f, 1.0f, true},  {-1.0f, 0.0f, true}, {std::numeric_limits<float>::quiet_NaN(), 0.0f, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saved);
        std::filesystem::remove_all(data.Path());
        Saved<Nolvo::Cref::CrefFLOAT>("Cref/Settings/renderScale", c.saved);
        warnings.lines.clear();
        Start start(data.Path());
        GameSettings settings;
        EXPECT_FLOAT_EQ(settings.RenderScale(), c.kept);
        ASSERT_EQ(warnings.lines.size(), c.said ? 1u : 0u);
        if (c.said) {
            EXPECT_NE(warnings.lines[0].find("settingsRenderScale"), std::string::npos) << warnings.lines[0];
        }
    }
    Start start(data.Path());
    GameSettings settings;
    // The setter keeps the same range as loading does: 0.1 becomes 0.5.
    settings.SetRenderScale(0.1f);
    EXPECT_FLOAT_EQ(settings.RenderScale(), 0.5f);
}

TEST_F(Settings, ADamagedSettingsFileIsSetAsideAndTheDefaultUsed) {
    // No start has run on this folder yet, so the directory for the saves has to be made by hand.
    std::filesystem::create_directories(data.Path() / "Cref");
    std::ofstream(SaveFile("settingsMusicVolume"), std::ios::binary) << "not a save file";
    Start start(data.Path());
    GameSettings settings;
    EXPECT_FLOAT_EQ(settings.MusicVolume(), 0.6f);
    // The bad file is found again under its old name with ".unreadable" added, so its content is
    // not simply overwritten by the default.
    EXPECT_TRUE(std::filesystem::exists(SaveFile("settingsMusicVolume").string() + ".unreadable"));
    const auto& problems = Platform::DataProblems::Of(start.Runtime()).Problems();
    // One damaged file makes one problem, and the other settings, which have no file at all, make
    // none.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].kind, Platform::DataProblems::Kind::SetAside);
}

TEST_F(Settings, ThePanelsTapsStepEachSettingAndStopAtTheEnds) {
    Start start(data.Path());
    GameSettings settings;
    // Starts one step below the top: the first Up reaches 100 %, and the second shows that the
    // value stops there.
    settings.SetEffectsVolume(0.9f);
    // The steps share one settings object, so their order matters and each goes on from the value
    // before. Shadows start at the default High, and Next wraps round to Off, Low and High again.
    // The render scale starts at Auto and comes back to it after 100, 85, 70 and 50 %.
    struct Step {
        SettingsPanel::Tap tap;
        std::string shows;  // the row's value afterwards
    } steps[] = {
        {{Choice::Up, Row::EffectsVolume}, "100 %"}, {{Choice::Up, Row::EffectsVolume}, "100 %"},
        {{Choice::Down, Row::MusicVolume}, "50 %"},  {{Choice::Next, Row::Shadows}, "Off"},
        {{Choice::Next, Row::Shadows}, "Low"},       {{Choice::Next, Row::Shadows}, "High"},
        {{Choice::Next, Row::Haptics}, "Off"},       {{Choice::Next, Row::VerticalSync}, "Off"},
        {{Choice::Next, Row::FullScreen}, "On"},     {{Choice::Next, Row::RenderScale}, "100 %"},
        {{Choice::Next, Row::RenderScale}, "85 %"},  {{Choice::Next, Row::RenderScale}, "70 %"},
        {{Choice::Next, Row::RenderScale}, "50 %"},  {{Choice::Next, Row::RenderScale}, "Auto"},
    };
    for (const Step& step : steps) {
        // Apply answers true even for the second Up, which changes nothing: the result says that
        // the tap was meant for a setting, not that a value moved.
        EXPECT_TRUE(SettingsPanel::Apply(step.tap, settings));
        EXPECT_EQ(SettingsPanel::Value(step.tap.row, settings), step.shows) << SettingsPanel::Label(step.tap.row);
    }
    // The music is at 50 % here, so five taps reach 0 and the other seven must leave it there.
    for (int i = 0; i < 12; ++i) SettingsPanel::Apply({Choice::Down, Row::MusicVolume}, settings);
    EXPECT_EQ(SettingsPanel::Value(Row::MusicVolume, settings), "0 %");
    // Back belongs to no row, so Count fills the place of one. False tells the caller that no
    // setting took the tap.
    EXPECT_FALSE(SettingsPanel::Apply({Choice::Back, Row::Count}, settings));
}

TEST_F(Settings, ATapFindsTheControlUnderItAtEverySize) {
    for (const glm::ivec2 size : {glm::ivec2(540, 960), glm::ivec2(1280, 720), glm::ivec2(2560, 1080)}) {
        // The points to tap are taken from the layout for the same size that At is given, so the
        // test holds no pixel positions and still works when the panel is rearranged.
        const SettingsPanel::Layout layout = SettingsPanel::LayOut(size);
        const auto middle = [](const SettingsPanel::Box& box) { return (box.min + box.max) * 0.5f; };
        EXPECT_EQ(SettingsPanel::At(size, middle(layout.back)).choice, Choice::Back);
        // Rows are laid out in the order of the Row values tested here: index 0 is EffectsVolume
        // and index 3 is Shadows.
        const SettingsPanel::Tap up = SettingsPanel::At(size, middle(layout.rows[0].up));
        EXPECT_EQ(up.choice, Choice::Up);
        EXPECT_EQ(up.row, Row::EffectsVolume);
        const SettingsPanel::Tap shadows = SettingsPanel::At(size, middle(layout.rows[3].value));
        EXPECT_EQ(shadows.choice, Choice::Next);
        EXPECT_EQ(shadows.row, Row::Shadows);
        EXPECT_EQ(SettingsPanel::At(size, middle(layout.rows[2].label)).choice, Choice::None)
            << "a row's name is no control";
        // A point one pixel from the corner lies outside the controls at each of these sizes.
        EXPECT_EQ(SettingsPanel::At(size, glm::vec2(1.0f)).choice, Choice::None);
    }
}

TEST_F(Settings, TheLanguageFollowsTheSystemUntilThePlayerPicksOneAndAnUnknownOneIsSetAside) {
    // A saved choice wins over the system's language. A system language without texts falls back
    // to English silently, whereas a saved one that is unknown gives a warning and falls back to
    // the system's, here from "xx" to "fr".
    struct Case {
        const char* what;
        const char* locale;
        const char* saved;  // none: never picked
        const char* inUse;
        std::size_t lines;
    } cases[] = {
        {"a German system", "de_DE.UTF-8", nullptr, "de", 0},
        {"a system of a language without texts", "ja_JP.UTF-8", nullptr, "en", 0},
        {"picked over the system", "de_DE.UTF-8", "ru", "ru", 0},
        {"a language the level data lost", "fr_FR.UTF-8", "xx", "fr", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(data.Path());
        // Set before the start is made, so the new start sees this case's locale.
        setenv("LANG", c.locale, 1);
        if (c.saved) Saved<Nolvo::Cref::CrefSTRING>("Cref/Settings/language", std::optional<std::string>(c.saved));
        warnings.lines.clear();
        Start start(data.Path());
        GameSettings settings;
        EXPECT_EQ(Platform::Strings::Instance().InUse(), c.inUse);
        EXPECT_EQ(warnings.lines.size(), c.lines);
    }
}

TEST_F(Settings, TheLanguageRowStepsThroughEveryLanguageAndTheTextsFollowAtOnce) {
    Start start(data.Path());
    GameSettings settings;
    std::vector<std::string> shown;
    // The fixture's locale names no language, so the walk begins at English. Six taps pass the
    // five others and wrap round to English again, which proves both the order and the length of
    // the list.
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(SettingsPanel::Apply({Choice::Next, Row::Language}, settings));
        shown.push_back(SettingsPanel::Value(Row::Language, settings));
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"Deutsch", "Español", "Français", "Português", "Русский", "English"}));
    // The seventh tap lands on German. The row's label and another row's value must then be German
    // in the same start, with nothing reopened.
    SettingsPanel::Apply({Choice::Next, Row::Language}, settings);
    EXPECT_EQ(settings.Language(), "de");
    EXPECT_EQ(SettingsPanel::Label(Row::Language), "Sprache");
    EXPECT_EQ(SettingsPanel::Value(Row::Haptics, settings), "An");
}
