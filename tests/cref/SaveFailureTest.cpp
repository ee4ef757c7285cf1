// When a save cannot be read or written, what the game says and what it does
// agree: progress waiting to be saved is not undone by its stale file, a file
// that could not be opened is not called damaged nor written over, a link is
// never read or written through, and only what costs the player data makes
// the run fail.
#include "tests/cref/CrefFixture.h"
#include "tests/support/ChildProcess.h"

#include "framework/cref/CrefINT.h"
#include "framework/cref/CrefULONG.h"
#include "framework/cref/SaveLoadSystem.h"

#include "platform/runtime/DataProblems.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fcntl.h>

#include <functional>

using namespace Nolvo::Cref;
using testing::HasSubstr;
using Kind = Platform::DataProblems::Kind;

namespace {

class CrefSaveFailures : public CrefFixture {
protected:
    CrefSaveFailures() {
        std::filesystem::create_directories(_dataDirectory / "Cref");
        Problems().SetSink([this](std::string_view line) { _notices.emplace_back(line); });
    }

    Platform::DataProblems& Problems() { return Platform::DataProblems::Of(_runtime); }

    // The value in the file, as the next start would read it.
    std::uint64_t Saved(const std::string& id) const {
        const auto record = CrefULONGSaveReference::FromDocument(CrefSaveFile::Read(SaveFile(id)));
        return record ? record->Value : 0;
    }
    std::uint64_t SavedMoney() const { return Saved("money"); }

    void Save(const std::string& id, std::uint64_t value) {
        CrefULONG variable;
        variable.Id = id;
        variable.SetValue(value);
        variable.SaveValue();
    }

    std::vector<std::string> _notices;
};

// A folder planted at the temporary's name fails the save for root as well.
TEST_F(CrefSaveFailures, AValueWaitingToBeSavedWinsOverItsStaleFileWhenReadAgain) {
    Save("money", 558);
    CrefULONG money;
    money.Id = "money";
    money.LoadValue();
    const std::filesystem::path blocker = SaveFile("money").string() + ".tmp";
    std::filesystem::create_directories(blocker / "inside");
    money.SetValue(1070);
    money.SaveValue();
    ASSERT_EQ(SavedMoney(), 558u) << "the save was meant to fail";

    EventCounter events;
    money.AddEvent({events, &EventCounter::Count});
    money.LoadValue();
    EXPECT_EQ(money.Value(), 1070u) << "the stale file undid progress";
    EXPECT_EQ(events.count, 1);
    // Written but never saved, a value is lost at the next load as before.
    money.SetValue(9999);
    money.LoadValue();
    EXPECT_EQ(money.Value(), 1070u);

    std::filesystem::remove_all(blocker);
    money.SaveValue();
    EXPECT_EQ(SavedMoney(), 1070u);
    money.LoadValue();
    EXPECT_EQ(money.Value(), 1070u);
    EXPECT_FALSE(Problems().DataLost());
}

// Only bytes read and found wrong make a save damaged. One that could not be
// opened is said to be so, stays where it is with what it holds, and is not
// written over in that run, which therefore fails once progress is saved.
TEST_F(CrefSaveFailures, AnIntactSaveThatCannotBeOpenedIsLeftAndNotWrittenOver) {
    Save("money", 8990);
    const std::vector<std::uint8_t> intact = ReadBytes(SaveFile("money"));
    const struct {
        const char* cause;
        const char* reason;
        // Makes the file impossible to open; false when that cannot be done here.
        std::function<bool(const std::filesystem::path&)> block;
    } cases[] = {
        {"no permission", "Permission denied",
         [](const std::filesystem::path& file) { return ::chmod(file.c_str(), 0600) == 0 && TestSupport::DropRoot(); }},
        {"too many open files", "Too many open files",
         [](const std::filesystem::path&) {
             // Every descriptor from the lowest free one up is refused.
             const int lowest = ::open("/dev/null", O_RDONLY);
             ::close(lowest);
             const rlimit limit{static_cast<rlim_t>(lowest), static_cast<rlim_t>(lowest)};
             return ::setrlimit(RLIMIT_NOFILE, &limit) == 0;
         }},
    };
    int run = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cause);
        const std::string failure = TestSupport::InChild([&]() -> std::string {
            if (!c.block(SaveFile("money"))) return "skip: cannot make the file unopenable here";
            CrefULONG money;
            money.Id = "money";
            money.SetValue(5);
            money.LoadValue();
            if (money.Value() != 5) return "the value changed to " + std::to_string(money.Value());
            money.SetValue(6);
            money.SaveValue();
            if (std::filesystem::exists(SaveFile("money").string() + ".unreadable")) return "it was set aside";
            if (_notices.empty() || _notices[0].find("cannot be opened: " + std::string(c.reason)) == std::string::npos)
                return "not said why: " + (_notices.empty() ? std::string("no notice") : _notices[0]);
            if (_notices[0].find("left as it is") == std::string::npos) return "not said it is left: " + _notices[0];
            const std::string summary = Problems().Summary();
            if (summary.find("(could not be opened; left as it is and not written this run)") == std::string::npos)
                return "summary: " + summary;
            if (!Problems().DataLost()) return "the progress not saved does not fail the run";
            if (Problems().Has(Kind::SetAside)) return "it is called damaged";
            return "";
        });
        if (failure.starts_with("skip:")) continue;
        ++run;
        EXPECT_EQ(failure, "");
        EXPECT_EQ(ReadBytes(SaveFile("money")), intact);
        ::chmod(SaveFile("money").c_str(), 0644);
    }
    if (run == 0) GTEST_SKIP() << "no way to make a file unopenable here";
}

TEST_F(CrefSaveFailures, ASaveFolderThatCannotBeEnteredIsReported) {
    Save("money", 42);
    ASSERT_EQ(::chmod((_dataDirectory / "Cref").c_str(), 0600), 0);
    const std::string failure = TestSupport::InChild([&]() -> std::string {
        if (!TestSupport::DropRoot()) return "skip: cannot become a user without root here";
        CrefULONG money;
        money.Id = "money";
        CrefINT level;
        level.Id = "level";
        money.LoadValue();
        level.LoadValue();
        if (_notices.size() != 1) return std::to_string(_notices.size()) + " notices for one folder";
        if (_notices[0].find("the save folder '" + (_dataDirectory / "Cref").string() +
                             "' cannot be entered (Permission denied)") == std::string::npos)
            return "not said: " + _notices[0];
        if (!Problems().Has(Kind::NotOpened)) return "not reported as a data problem";
        return "";
    });
    ::chmod((_dataDirectory / "Cref").c_str(), 0755);
    if (failure.starts_with("skip:")) GTEST_SKIP() << failure;
    EXPECT_EQ(failure, "");
    EXPECT_EQ(SavedMoney(), 42u);
}

// No temporary can be made in the folder, but its files may be written: the
// saves go into them in place, and the person is told once what that risks.
TEST_F(CrefSaveFailures, AReadOnlyFolderWithWritableFilesSavesInPlaceAndSaysSoOnce) {
    Save("money", 10);
    Save("level", 1);
    for (const char* id : {"money", "level"}) ASSERT_EQ(::chmod(SaveFile(id).c_str(), 0666), 0);
    ASSERT_EQ(::chmod((_dataDirectory / "Cref").c_str(), 0555), 0);
    const std::string failure = TestSupport::InChild([&]() -> std::string {
        if (!TestSupport::DropRoot()) return "skip: cannot become a user without root here";
        Save("money", 123456789);
        Save("money", 20);
        Save("level", 2);
        if (SavedMoney() != 20) return "money reads back as " + std::to_string(SavedMoney());
        CrefULONG level;
        level.Id = "level";
        level.LoadValue();
        if (level.Value() != 2) return "level reads back as " + std::to_string(level.Value());
        if (_notices.size() != 1) return std::to_string(_notices.size()) + " notices";
        if (_notices[0].find("saves in the folder '" + (_dataDirectory / "Cref").string() + "' are not crash-safe") ==
            std::string::npos)
            return "not said: " + _notices[0];
        if (Problems().DataLost()) return "a save written in place counts as lost";
        // A variable with no file yet has nothing to write into.
        Save("diamonds", 3);
        if (!Problems().DataLost()) return "a value with no file to go into is not reported lost";
        return "";
    });
    ::chmod((_dataDirectory / "Cref").c_str(), 0755);
    if (failure.starts_with("skip:")) GTEST_SKIP() << failure;
    EXPECT_EQ(failure, "");
    EXPECT_FALSE(std::filesystem::exists(SaveFile("diamonds")));
}

// The legacy store holds no progress: failing to make it is said, but the run
// neither loses nor fails anything for it.
TEST_F(CrefSaveFailures, TheLegacyStoreFailingToBeWrittenIsAWarning) {
    std::filesystem::create_directories(_dataDirectory / "NolvoCore.dat.tmp" / "inside");
    SaveLoadSystem::Load();
    ASSERT_EQ(_notices.size(), 1u);
    EXPECT_THAT(_notices[0], HasSubstr("it holds no progress"));
    EXPECT_FALSE(Problems().DataLost());
    EXPECT_THAT(Problems().Summary(), HasSubstr("NolvoCore.dat (not written; it holds no progress)"));
}

// A link in a save's place, whatever it points to, is set aside like any file
// the game will not read; the next save writes a file of its own there.
TEST_F(CrefSaveFailures, ASaveThatIsALinkIsSetAsideAndNeverReadOrWrittenThrough) {
    Save("diamonds", 77);
    const std::vector<std::uint8_t> diamonds = ReadBytes(SaveFile("diamonds"));
    const struct {
        const char* what;
        const char* id;
        std::filesystem::path target;
    } cases[] = {
        {"a link to another save", "money", SaveFile("diamonds")},
        {"a link to nowhere", "level", _dataDirectory / "gone.sav"},
        {"a link to a folder", "score", _dataDirectory},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        _notices.clear();
        std::filesystem::create_symlink(c.target, SaveFile(c.id));
        CrefULONG variable;
        variable.Id = c.id;
        variable.SetValue(5);
        variable.LoadValue();
        EXPECT_EQ(variable.Value(), 5u);
        ASSERT_EQ(_notices.size(), 1u);
        EXPECT_THAT(_notices[0], HasSubstr("it is a symbolic link"));
        EXPECT_TRUE(
            std::filesystem::is_symlink(std::filesystem::symlink_status(SaveFile(c.id).string() + ".unreadable")));
        variable.SetValue(6);
        variable.SaveValue();
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(SaveFile(c.id))));
        EXPECT_EQ(Saved(c.id), 6u);
        EXPECT_EQ(ReadBytes(SaveFile("diamonds")), diamonds);
        EXPECT_FALSE(std::filesystem::exists(_dataDirectory / "gone.sav"));
    }
    std::filesystem::create_symlink(SaveFile("diamonds"), _dataDirectory / "NolvoCore.dat");
    SaveLoadSystem::Load();
    EXPECT_TRUE(
        std::filesystem::is_symlink(std::filesystem::symlink_status(_dataDirectory / "NolvoCore.dat.unreadable")));
    EXPECT_EQ(ReadBytes(SaveFile("diamonds")), diamonds);
}

// With a hundred copies already beside it, a damaged save stays where it is:
// the summary must not say it was set aside.
TEST_F(CrefSaveFailures, ADamagedSaveThatCannotBeSetAsideIsNotSaidToBe) {
    std::ofstream(SaveFile("money")) << "damaged";
    std::ofstream(SaveFile("money").string() + ".unreadable") << "older";
    for (int copy = 2; copy <= 100; ++copy)
        std::ofstream(SaveFile("money").string() + ".unreadable-" + std::to_string(copy)) << "older";
    CrefULONG money;
    money.Id = "money";
    money.LoadValue();
    const std::string summary = Problems().Summary();
    EXPECT_THAT(summary,
                HasSubstr(SaveFile("money").string() + " (unreadable, could not be set aside; a save replaces it)"));
    EXPECT_THAT(summary, testing::Not(HasSubstr("set aside)")));
    EXPECT_THAT(_notices.at(0), HasSubstr("100 earlier unreadable copies"));
}

}  // namespace
