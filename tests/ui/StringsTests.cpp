// The interface's texts by language: a label shows its key's text in the
// language in use and follows a change of language, a language lacking a
// text shows the English one, the system's locale names the default, and
// the content check names a key English lacks.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/content/ContentLibrary.h"
#include "platform/content/Resources.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/StringChecks.h"
#include "platform/ui/Strings.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiTypes.h"
#include "tests/support/TempDirectory.h"

using Platform::Strings;

namespace {

// A content folder written by the test: string tables and one scene.
class StringsTest : public ::testing::Test {
protected:
    // The kinds are registered and the files written, but nothing is mounted yet, so a test can
    // still replace a file before it calls `Mount`. "quit" is left out of the German table on
    // purpose of the fallback tests: "play" is in both, "quit" in English alone.
    StringsTest() {
        Platform::RegisterUiTypes();
        Write("build.json", R"({ "scenes": ["Menu"] })");
        Write("assets/Languages/en.json", R"({ "kind": "StringTable", "fields": { "language": "en",
            "languageName": "English", "texts": [{ "key": "play", "text": "Play" }, { "key": "quit", "text": "Quit" }] } })");
        Write("assets/Languages/de.json", R"({ "kind": "StringTable", "fields": { "language": "de",
            "languageName": "Deutsch", "texts": [{ "key": "play", "text": "Spielen" }] } })");
        Write("scenes/Menu.json",
              R"({ "objects": [{ "components": [{ "type": "TextLabel", "fields": { "textKey": "play" } }] }] })");
    }
    // This body runs before the members are destroyed, so the content is unmounted while the
    // library and its folder still exist, and the next test starts with nothing of this one
    // mounted.
    ~StringsTest() override { Platform::Resources::Unmount(); }
    // An existing file is replaced, not added to. The stream is a temporary that closes at the end
    // of its statement, so the text is on disk when `Mount` reads it.
    void Write(const std::string& file, const std::string& text) {
        const std::filesystem::path path = content.Path() / file;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    // Any problem the library finds fails the test without stopping it. A text key English lacks
    // must not be among them, since one test mounts a scene with such a key and looks for it
    // through `CheckTextKeys`.
    void Mount() {
        library = std::make_shared<const Platform::ContentLibrary>(content.Path());
        for (const auto& problem : library->Problems()) ADD_FAILURE() << problem.ToString();
        Platform::Resources::Mount(library);
    }

    // Declared first and so destroyed last: the runtime and the library go before the folder they
    // were made with or read from.
    TestSupport::TempDirectory content;
    std::shared_ptr<const Platform::ContentLibrary> library;
    // Whose texts the labels read.
    Platform::Runtime runtime;
};

}  // namespace

TEST_F(StringsTest, ALabelShowsItsKeysTextAndFollowsTheLanguageUntilCodeSetsItsText) {
    Mount();
    Platform::TextLabel label;
    label.SetTextKey("play");
    EXPECT_EQ(label.Text(), "Play");
    // The label is not touched between the two reads: its text has to change through the key
    // alone.
    ASSERT_TRUE(Strings::Instance().Use("de"));
    EXPECT_EQ(label.Text(), "Spielen");
    label.SetText("42");
    // Were the key still in force, the label would now read "Play" again.
    Strings::Instance().Use("en");
    EXPECT_EQ(label.Text(), "42") << "a text set by code stays";
    EXPECT_TRUE(label.TextKey().empty());
}

TEST_F(StringsTest, ALanguageLackingATextShowsTheEnglishOneAndAKeyEnglishLacksShowsItself) {
    Mount();
    ASSERT_TRUE(Strings::Instance().Use("de"));
    // The German table has no "quit", so the English text comes back; with no English text either,
    // as for "nowhere", the key itself does.
    EXPECT_EQ(Strings::Instance().Get("quit"), "Quit");
    EXPECT_EQ(Strings::Instance().Get("nowhere"), "nowhere");
    // A refused language must leave the one in use as it was, which the next line checks.
    EXPECT_FALSE(Strings::Instance().Use("xx")) << "a language without a table";
    EXPECT_EQ(Strings::Instance().InUse(), "de");
    ASSERT_EQ(Strings::Instance().Languages().size(), 2u);
    EXPECT_EQ(Strings::Instance().Languages()[0].code, "en") << "English first";
    EXPECT_EQ(Strings::Instance().Languages()[1].name, "Deutsch");
}

TEST_F(StringsTest, TheContentToolNamesATextALanguageLacksAndTheCheckAKeyEnglishLacks) {
    // Written over the constructor's scene before mounting; "plya" is in neither table.
    Write("scenes/Menu.json",
          R"({ "objects": [{ "components": [{ "type": "TextLabel", "fields": { "textKey": "plya" } }] }] })");
    Mount();
    std::vector<Platform::ContentProblem> problems;
    Platform::CheckTextKeys(*library, problems);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].ToString(),
              "scenes/Menu.json: /objects/0/components/0/fields/textKey: no text \"plya\" in the English string table "
              "(Languages/en)");
    // This looks at the tables, not the scenes: "play" is in both and "quit" in English alone,
    // which gives one note, and the unknown "plya" plays no part in it.
    const std::vector<Platform::ContentProblem> notes = Platform::MissingTranslations(*library);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].ToString(),
              "assets/Languages/de.json: /fields/texts: no text for \"quit\": the English one is shown");
}

// The first variable that is not empty decides, in the order LC_ALL, LC_MESSAGES, LANG, and its
// language is what stands before "_", "." or "@": "pt_BR.UTF-8" gives "pt". "C" and "POSIX" name
// no language, and they still decide: POSIX in LC_ALL gives an empty result although LANG says
// German.
TEST(SystemLanguage, TheLocaleOfTheEnvironmentNamesTheLanguage) {
    struct Case {
        const char* all;
        const char* messages;
        const char* lang;
        const char* language;
    } cases[] = {
        {"", "", "de_DE.UTF-8", "de"},
        {"", "pt_BR.UTF-8", "en_GB.UTF-8", "pt"},
        {"fr_FR@euro", "ru_RU.UTF-8", "", "fr"},
        {"", "", "C.UTF-8", ""},
        {"POSIX", "", "de_DE.UTF-8", ""},
        {"", "", "", ""},
        {"es", "", "", "es"},
    };
    for (const Case& c : cases) {
        // All three are set in each round, the empty ones too, so no value of the case before, or
        // of the machine running the test, takes part.
        setenv("LC_ALL", c.all, 1);
        setenv("LC_MESSAGES", c.messages, 1);
        setenv("LANG", c.lang, 1);
        EXPECT_EQ(Strings::SystemLanguage(), c.language) << c.all << " | " << c.messages << " | " << c.lang;
    }
}
