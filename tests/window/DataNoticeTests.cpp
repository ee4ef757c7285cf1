/*
 * Checks which sentence the data notice picks for the problems recorded on a runtime, and that the
 * built game shows the notice when it cannot write its data. The first tests ask for the text
 * directly, with the game's string tables mounted from a temporary folder. The last one runs the
 * game as a child process on a read-only folder and looks at one pixel of the screenshot it
 * leaves.
 */
#include "app/window/detail/DataNotice.h"

#include <gtest/gtest.h>
#include <stb_image.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/content/ContentLibrary.h"
#include "platform/content/Resources.h"
#include "platform/runtime/DataProblems.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Strings.h"
#include "platform/ui/UiTypes.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDirectory.h"

namespace {

using Kind = Platform::DataProblems::Kind;

// The notice speaks the player's language: the game's own string tables,
// mounted alone, in English unless a test picks another.
class GameTexts {
public:
    // Builds the smallest content folder that serves: two string tables, and a build list naming
    // one empty scene. The UI kinds are registered before the library reads the tables. Since the
    // tables are copies of the game's own, a new wording there has to be followed in the sentences
    // expected below.
    GameTexts() {
        Platform::RegisterUiTypes();
        const std::filesystem::path languages = std::filesystem::path(BREZZO_SOURCE_DIR) / "content/assets/Languages";
        std::filesystem::create_directories(_content.Path() / "assets/Languages");
        std::filesystem::create_directories(_content.Path() / "scenes");
        for (const char* language : {"en.json", "de.json"})
            std::filesystem::copy_file(languages / language, _content.Path() / "assets/Languages" / language);
        // Both streams close at the end of their statements, so the files are complete when the
        // library reads the folder.
        std::ofstream(_content.Path() / "build.json") << R"({ "scenes": ["Empty"] })";
        std::ofstream(_content.Path() / "scenes/Empty.json") << R"({ "objects": [] })";
        Platform::Resources::Mount(std::make_shared<const Platform::ContentLibrary>(_content.Path()));
    }
    // Runs before `_content` is destroyed, so the library is unmounted while its folder still
    // exists.
    ~GameTexts() { Platform::Resources::Unmount(); }

private:
    TestSupport::TempDirectory _content;
};

TEST(DataNotice, SaysWhileDataIsInTrouble) {
    // Declared before the runtime and so destroyed after it: the texts stay mounted for the whole
    // test.
    const GameTexts texts;
    Platform::Runtime runtime;
    Platform::DataProblems& problems = Platform::DataProblems::Of(runtime);
    problems.SetSink(nullptr);
    EXPECT_EQ(Brezzo::DataNotice::Text(problems), "");
    problems.Report("/data/Cref/money.sav", Kind::NotSaved, "cannot be written");
    EXPECT_EQ(Brezzo::DataNotice::Text(problems), "Progress cannot be saved - details in the terminal");
    // A problem is taken back by the path it was reported under, and with none left the notice
    // falls silent.
    problems.Resolved("/data/Cref/money.sav");
    EXPECT_EQ(Brezzo::DataNotice::Text(problems), "");
    problems.Report("/data/Cref/level.sav", Kind::SetAside, "unreadable");
    EXPECT_EQ(Brezzo::DataNotice::Text(problems), "A damaged save was set aside - details in the terminal");
    // The text is looked up at each call, so the problem already recorded is told in the new
    // language without a second report.
    ASSERT_TRUE(Platform::Strings::Instance().Use("de"));
    EXPECT_EQ(Brezzo::DataNotice::Text(problems),
              "Ein beschädigter Spielstand wurde beiseitegelegt - Details im Terminal");
}

// One problem of each kind alone: what it costs the player is what is said,
// and what costs nothing is not shown at all.
TEST(DataNotice, SaysWhatEachKindOfProblemCosts) {
    const struct {
        Kind kind;
        const char* text;
    } cases[] = {
        {Kind::NotSaved, "Progress cannot be saved - details in the terminal"},
        {Kind::NotSent, "Ad records cannot be kept - details in the terminal"},
        {Kind::NotOpened, "A save cannot be opened - details in the terminal"},
        {Kind::SetAside, "A damaged save was set aside - details in the terminal"},
        {Kind::LeftInPlace, "A damaged save was found - details in the terminal"},
        {Kind::StoreNotSaved, ""},
        {Kind::NotCrashSafe, ""},
    };
    const GameTexts texts;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Problems belong to a runtime. A new one for each case keeps the problem of one round out
        // of the notice of the next.
        Platform::Runtime runtime;
        Platform::DataProblems& problems = Platform::DataProblems::Of(runtime);
        problems.SetSink(nullptr);
        problems.Report("/data/file", c.kind, "a problem");
        EXPECT_EQ(Brezzo::DataNotice::Text(problems), c.text);
    }
}

}  // namespace

namespace {

// The game in a window on a data folder it may not write: the notice shows
// at the foot of the screen. Permissions bind root only as another user.
TEST(DataNotice, TheWindowShowsItWhenTheDataFolderIsReadOnly) {
    // Stays empty for an ordinary user, and the game is then started directly.
    std::vector<std::string> prefix;
    // Root writes to a folder whatever its mode, so the read-only folder would stop nothing. As
    // root the game is therefore started through `setpriv` under an unprivileged user id, and the
    // test is skipped where that tool is not installed.
    if (::geteuid() == 0) {
        if (std::system("command -v setpriv >/dev/null 2>&1") != 0) GTEST_SKIP() << "root without setpriv";
        prefix = {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", "--"};
    }
    const TestSupport::TempDirectory folder("read-only-window");
    // The game may run as another user, and the modes set below allow for it: 0755 lets that user
    // pass through the outer folder, 0555 lets it read the data folder but not write there, and
    // 0777 lets it save the screenshot.
    const std::filesystem::path data = folder.Path() / "data", shots = folder.Path() / "shots";
    std::filesystem::create_directories(data);
    std::filesystem::create_directories(shots);
    ::chmod(folder.Path().c_str(), 0755);
    ::chmod(data.c_str(), 0555);
    ::chmod(shots.c_str(), 0777);
    const std::filesystem::path shot = shots / "notice.png";
    TestSupport::ProgramOptions options;
    options.prefix = prefix;
    // SDL's libraries leave allocations the leak checker cannot be told about.
    options.environment = {"SDL_VIDEODRIVER=offscreen", "ASAN_OPTIONS=detect_leaks=0"};
    // 400 frames of 0.05 seconds are 20 seconds of game time, drawn in a window of 540 by 960.
    const TestSupport::ProgramResult result = TestSupport::RunProgram(
        {BREZZO_EXECUTABLE, "--data-dir", data.string(), "--window-width", "540", "--window-height", "960", "--frames",
         "400", "--frame-time", "0.05", "--screenshot", shot.string()},
        options);
    ::chmod(data.c_str(), 0755);
    // The game runs to its end and takes its screenshot, yet reports the unsaved data by its exit
    // code.
    EXPECT_EQ(result.exitCode, 1) << result.err;
    int width = 0, height = 0, channels = 0;
    // The last argument asks for four bytes a pixel whatever the file holds; `channels` receives
    // the file's own count and is not used for the indexing. A file that is missing or unreadable
    // gives null, which the next check catches.
    const std::unique_ptr<unsigned char, void (*)(void*)> pixels(stbi_load(shot.c_str(), &width, &height, &channels, 4),
                                                                 stbi_image_free);
    ASSERT_TRUE(pixels) << "no screenshot: " << result.err;
    // Left of the text, inside the strip near the bottom edge.
    const unsigned char* pixel = pixels.get() + (static_cast<std::size_t>(height - 15) * width + 12) * 4;
    // In a screenshot 960 high the pixel is at row 945 from the top, column 12. The check asks for
    // a clear lead of red over green, not for an exact colour.
    EXPECT_GT(pixel[0], pixel[1] + 60) << "not the notice's red: " << int(pixel[0]) << ", " << int(pixel[1]) << ", "
                                       << int(pixel[2]);
}

}  // namespace
