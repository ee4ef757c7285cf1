/*
 * Drives the save tool's set and list commands in process, on a data directory made for each test.
 * Files written by set are read back in two ways: through Load, which lets the game's own variable
 * classes read them, and through list, which prints one line per file. The refusal tests check the
 * exit code and message, and several also check that no file appeared. Exit code 2 stands for a
 * command line the tool rejects, 1 for trouble met while carrying it out.
 */
#include "tools/save/SaveTool.h"

#include "framework/cref/CrefBOOL.h"
#include "framework/cref/CrefINT.h"
#include "framework/cref/CrefSTRING.h"
#include "framework/cref/CrefULONG.h"

#include "platform/runtime/Runtime.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using testing::HasSubstr;

namespace {

class SaveToolSetList : public testing::Test {
protected:
    SaveToolSetList()
        : _folder(std::filesystem::path(testing::TempDir()) /
                  ("save_tool_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()))) {
        std::filesystem::remove_all(_folder);
        std::filesystem::create_directories(_folder / "Cref");
    }
    ~SaveToolSetList() override { std::filesystem::remove_all(_folder); }

    int Run(std::vector<std::string> arguments) {
        std::vector<const char*> argv = {"brezzo-save"};
        // Taken by reference, because argv keeps pointers into these strings: a copy made per turn
        // would be gone before the tool runs.
        for (const std::string& argument : arguments) {
            argv.push_back(argument.c_str());
        }
        _out.str("");
        _err.str("");
        return SaveTool::Run(static_cast<int>(argv.size()), argv.data(), _out, _err);
    }

    std::string File(const std::string& id) const { return (_folder / "Cref" / (id + ".sav")).string(); }

    // What the game reads from the file the tool wrote.
    template <class Kind>
    typename Kind::ValueType Load(const std::string& id) {
        // A new runtime on the test's folder, so the value does not come from an earlier variable.
        // Id has to be set before LoadValue, since it names the file to read.
        Platform::Runtime runtime(_folder);
        Kind variable;
        variable.Id = id;
        variable.LoadValue();
        return variable.Value();
    }

    std::filesystem::path _folder;
    std::ostringstream _out;
    std::ostringstream _err;
};

}  // namespace

TEST_F(SaveToolSetList, SetWritesWhatTheGameReadsAndListShowsIt) {
    ASSERT_EQ(Run({"set", File("money"), "CrefULONG", "money", "18446744073709551615"}), 0) << _err.str();
    ASSERT_EQ(Run({"set", File("level"), "CrefINT", "level", "-5"}), 0) << _err.str();
    ASSERT_EQ(Run({"set", File("owned"), "CrefBOOL", "owned", "true"}), 0) << _err.str();
    ASSERT_EQ(Run({"set", File("name"), "CrefSTRING", "name", ""}), 0) << _err.str();
    ASSERT_EQ(Run({"set", File("speed"), "CrefFLOAT", "speed", "0.1"}), 0) << _err.str();
    EXPECT_EQ(Load<Nolvo::Cref::CrefULONG>("money"), 18446744073709551615ull);
    EXPECT_EQ(Load<Nolvo::Cref::CrefINT>("level"), -5);
    EXPECT_TRUE(Load<Nolvo::Cref::CrefBOOL>("owned"));
    EXPECT_EQ(Load<Nolvo::Cref::CrefSTRING>("name"), std::string());

    ASSERT_EQ(Run({"list", _folder.string()}), 0) << _err.str();
    // The lines are sorted by name, not in the order the files were written, with tabs between the
    // columns. Strings are quoted, so an empty one still shows.
    EXPECT_EQ(_out.str(),
              "level\tCrefINT\t-5\n"
              "money\tCrefULONG\t18446744073709551615\n"
              "name\tCrefSTRING\t\"\"\n"
              "owned\tCrefBOOL\ttrue\n"
              "speed\tCrefFLOAT\t0.1\n");
}

TEST_F(SaveToolSetList, WrongKindsAndValuesAreRefusedAndNothingIsWritten) {
    EXPECT_EQ(Run({"set", File("a"), "CrefTransform", "a", "1"}), 2);
    EXPECT_THAT(_err.str(), HasSubstr("KIND 'CrefTransform' is none of"));
    EXPECT_EQ(Run({"set", File("a"), "CrefULONG", "a", "-1"}), 2);
    EXPECT_THAT(_err.str(), HasSubstr("VALUE '-1' is not an unsigned 64-bit integer"));
    // One more than the largest 32-bit integer, 2147483647.
    EXPECT_EQ(Run({"set", File("a"), "CrefINT", "a", "2147483648"}), 2);
    EXPECT_EQ(Run({"set", File("a"), "CrefBOOL", "a", "yes"}), 2);
    EXPECT_FALSE(std::filesystem::exists(File("a")));
    // These arguments are well formed and it is the write that fails, hence 1 and not 2. The
    // folder is not created on the way, unlike the Cref folder of a fresh data directory.
    EXPECT_EQ(Run({"set", (_folder / "missing" / "a.sav").string(), "CrefINT", "a", "1"}), 1);
}

// The game reads a variable from the file named by its Id: a record under
// another name would be ignored, or read as the wrong variable.
TEST_F(SaveToolSetList, SetRefusesAnIdTheFileIsNotNamedFor) {
    EXPECT_EQ(Run({"set", File("money"), "CrefULONG", "coins", "5"}), 2);
    EXPECT_THAT(_err.str(), HasSubstr("the game reads ID 'coins' from 'coins.sav', not from 'money.sav'"));
    EXPECT_FALSE(std::filesystem::exists(File("money")));
    // The same arguments pass once --any-id lifts the check of the ID against the file name.
    EXPECT_EQ(Run({"set", "--any-id", File("money"), "CrefULONG", "coins", "5"}), 0) << _err.str();
    EXPECT_TRUE(std::filesystem::exists(File("money")));
}

TEST_F(SaveToolSetList, SetMakesTheSaveFolderOfAFreshDataDirectory) {
    // This removes the data directory together with its Cref folder, so set has to make both
    // before it can write.
    std::filesystem::remove_all(_folder);
    ASSERT_EQ(Run({"set", File("money"), "CrefULONG", "money", "1500"}), 0) << _err.str();
    EXPECT_EQ(Load<Nolvo::Cref::CrefULONG>("money"), 1500u);
}

TEST_F(SaveToolSetList, EmptyPathsAreWrongCommandLines) {
    // An empty path joined with a folder name would point into the working directory, so it counts
    // as a wrong command line and not as a missing folder.
    EXPECT_EQ(Run({"list", ""}), 2);
    EXPECT_THAT(_err.str(), HasSubstr("must not be empty"));
    EXPECT_EQ(Run({"dump", ""}), 2);
    EXPECT_EQ(Run({"set", "", "CrefINT", "level", "1"}), 2);
}

TEST_F(SaveToolSetList, ListNamesUnreadableFilesAndGoesOn) {
    ASSERT_EQ(Run({"set", File("level"), "CrefINT", "level", "3"}), 0);
    // This name sorts before level, so the line for level shows that the listing went on past the
    // failure. The exit code still reports it.
    std::ofstream(File("broken")) << "not a stream";
    EXPECT_EQ(Run({"list", _folder.string()}), 1);
    EXPECT_EQ(_out.str(), "level\tCrefINT\t3\n");
    EXPECT_THAT(_err.str(), HasSubstr(File("broken") + ": it is no readable MS-NRBF stream"));
}

// What the game set aside is listed beside the saves, each copy by its own
// name, whatever it holds, and is no error: the game put it there.
TEST_F(SaveToolSetList, ListShowsTheCopiesTheGameSetAside) {
    ASSERT_EQ(Run({"set", File("level"), "CrefINT", "level", "3"}), 0);
    std::ofstream(File("level") + ".unreadable") << "not a stream";
    std::ofstream(File("level") + ".unreadable-2") << "";
    // The link leads to a readable save and is listed as set aside all the same, because the name
    // decides. There is no money.sav here, so a copy is listed even without its save.
    std::filesystem::create_symlink(File("level"), File("money") + ".unreadable");
    // This name contains the suffix but goes on after it, so it is expected to be left out,
    // without an error.
    std::ofstream(File("notes") + ".unreadable.txt") << "not ours";
    EXPECT_EQ(Run({"list", _folder.string()}), 0) << _err.str();
    EXPECT_EQ(_out.str(),
              "level\tCrefINT\t3\n"
              "level\tset aside\tlevel.sav.unreadable\n"
              "level\tset aside\tlevel.sav.unreadable-2\n"
              "money\tset aside\tmoney.sav.unreadable\n");
}

// The game sets aside a save whose kind is not its variable's, and the
// value is lost: the tool knows the kinds of the shipped variables.
TEST_F(SaveToolSetList, SetRefusesAKindOtherThanTheVariablesInTheLevelData) {
    const std::string money = File("playerMoneyCount");
    // No --content is given here, so the tool has to find the level data by itself; these runs
    // depend on it being there, as the last case of this test shows.
    EXPECT_EQ(Run({"set", money, "CrefINT", "playerMoneyCount", "5"}), 2);
    EXPECT_THAT(_err.str(), HasSubstr("'playerMoneyCount' is a CrefULONG in the level data"));
    EXPECT_THAT(_err.str(), HasSubstr("not a CrefINT"));
    EXPECT_FALSE(std::filesystem::exists(money));

    ASSERT_EQ(Run({"set", money, "CrefULONG", "playerMoneyCount", "5"}), 0) << _err.str();
    EXPECT_EQ(Load<Nolvo::Cref::CrefULONG>("playerMoneyCount"), 5u);
    ASSERT_EQ(Run({"set", "--any-kind", money, "CrefINT", "playerMoneyCount", "7"}), 0) << _err.str();
    // The listing gives the kind stored in the file, here the forced CrefINT, not the one in the
    // level data.
    ASSERT_EQ(Run({"list", _folder.string()}), 0) << _err.str();
    EXPECT_EQ(_out.str(), "playerMoneyCount\tCrefINT\t7\n");

    // Without level data to check against, nothing is written unchecked.
    const std::filesystem::path noContent = _folder / "no-content";
    std::filesystem::create_directories(noContent);
    // The content folder exists but is empty. The same ID, kind and a plain value are accepted in
    // other tests, so the refusal comes from the level data that cannot be found.
    EXPECT_EQ(Run({"set", "--content", noContent.string(), File("level"), "CrefINT", "level", "1"}), 1);
    EXPECT_THAT(_err.str(), HasSubstr("no level data in " + noContent.string()));
    EXPECT_FALSE(std::filesystem::exists(File("level")));
}

TEST_F(SaveToolSetList, ListOfAMissingFolderIsAnErrorAndMakesNothing) {
    const std::filesystem::path typo = _folder / "brezo";
    // Where set makes a missing data directory, list refuses it: a mistyped path would otherwise
    // look like a game without saves.
    EXPECT_EQ(Run({"list", typo.string()}), 1);
    EXPECT_THAT(_err.str(), HasSubstr("the data directory " + typo.string() + " does not exist"));
    EXPECT_FALSE(std::filesystem::exists(typo));
    // A data directory the game has not saved into yet is no error.
    std::filesystem::remove_all(_folder / "Cref");
    EXPECT_EQ(Run({"list", _folder.string()}), 0) << _err.str();
    EXPECT_FALSE(std::filesystem::exists(_folder / "Cref"));
}
