// Save folders that a hostile program, a full disk or a careless user has
// been at: the game must neither follow what was planted nor stop.
#include "tests/cref/CrefFixture.h"
#include "tests/support/ChildProcess.h"

#include "framework/cref/CrefBrain.h"
#include "framework/cref/CrefINT.h"
#include "framework/cref/CrefULONG.h"
#include "framework/cref/SaveLoadSystem.h"

#include "platform/runtime/DataProblems.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

using namespace Nolvo::Cref;

namespace {

// Each test starts with an existing save folder, so things can be planted there before the first
// save, and with the reported data problems collected.
class CrefHostileFiles : public CrefFixture {
protected:
    CrefHostileFiles() {
        std::filesystem::create_directories(_dataDirectory / "Cref");
        Platform::DataProblems::Of(_runtime).SetSink([this](std::string_view line) { _notices.emplace_back(line); });
    }

    // Reads the file itself, not a CrefULONG, so a value held in memory cannot stand in for one on
    // the disk. No record gives 0, a value that none of these tests saves.
    std::uint64_t SavedMoney() const {
        const auto record = CrefULONGSaveReference::FromDocument(CrefSaveFile::Read(SaveFile("money")));
        return record ? record->Value : 0;
    }

    std::vector<std::string> _notices;
};

// Follows links, and gives an empty string for a file that cannot be opened, so a comparison with
// the expected text also fails when the file is gone.
std::string Text(const std::filesystem::path& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(CrefHostileFiles, ThingsPlantedAtTheTemporaryAreNeverWrittenThrough) {
    const auto victim = _dataDirectory / "victim.txt";
    const auto temporary = SaveFile("money").string() + ".tmp";
    struct Plant {
        const char* name;
        void (*make)(const std::filesystem::path& victim, const std::filesystem::path& at);
    };
    // Opening the last plant's link for writing would create victim.txt.new, so that name must
    // still be absent after the save.
    const std::vector<Plant> plants = {
        {"a link to another file", [](const auto& v, const auto& at) { std::filesystem::create_symlink(v, at); }},
        {"a hard link to another file",
         [](const auto& v, const auto& at) { std::filesystem::create_hard_link(v, at); }},
        {"a link to nowhere",
         [](const auto& v, const auto& at) { std::filesystem::create_symlink(v.string() + ".new", at); }},
    };
    for (const Plant& plant : plants) {
        SCOPED_TRACE(plant.name);
        std::ofstream(victim) << "precious";
        std::filesystem::remove(victim.string() + ".new");
        plant.make(victim, temporary);

        CrefULONG money;
        money.Id = "money";
        money.SetValue(1500);
        money.SaveValue();
        EXPECT_EQ(Text(victim), "precious");
        EXPECT_FALSE(std::filesystem::exists(victim.string() + ".new"));
        EXPECT_EQ(SavedMoney(), 1500u);
        // symlink_status looks at the link itself; exists on the path alone would follow a link to
        // nowhere and call it absent. A leftover here would also make the next round's plant
        // throw.
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(temporary)));
        // Without this the 1500 of an earlier round could satisfy the check above in a later one.
        std::filesystem::remove(SaveFile("money"));
    }
    EXPECT_TRUE(_notices.empty());
}

TEST_F(CrefHostileFiles, StaleTemporariesOfOurNamingGoAtStartUp) {
    const auto victim = _dataDirectory / "victim.txt";
    std::ofstream(victim) << "precious";
    const auto cref = _dataDirectory / "Cref";
    // Only the names ending in .sav.tmp that are not folders, and the store's own temporary, are
    // expected to go; notes.txt.tmp and the folder must outlast the start.
    std::ofstream(cref / "money.sav.tmp") << "half a stream";
    std::filesystem::create_symlink(victim, cref / "level.sav.tmp");
    std::ofstream(cref / "notes.txt.tmp") << "not ours";
    std::filesystem::create_directory(cref / "folder.sav.tmp");
    std::ofstream(_dataDirectory / "NolvoCore.dat.tmp") << "half a store";

    SaveLoadSystem::Load();
    CrefBrain brain;
    brain.Init();
    EXPECT_FALSE(std::filesystem::exists(cref / "money.sav.tmp"));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(cref / "level.sav.tmp")));
    EXPECT_FALSE(std::filesystem::exists(_dataDirectory / "NolvoCore.dat.tmp"));
    EXPECT_EQ(Text(victim), "precious");
    EXPECT_TRUE(std::filesystem::exists(cref / "notes.txt.tmp"));
    EXPECT_TRUE(std::filesystem::is_directory(cref / "folder.sav.tmp"));
}

TEST_F(CrefHostileFiles, AFifoInPlaceOfASaveIsSetAsideWithoutWaiting) {
    ASSERT_EQ(::mkfifo(SaveFile("level").c_str(), 0644), 0) << std::strerror(errno);
    ASSERT_EQ(::mkfifo((_dataDirectory / "NolvoCore.dat").c_str(), 0644), 0) << std::strerror(errno);
    // Opening a FIFO to read normally blocks until a writer comes, and none does here. The child's
    // ten second limit turns such a wait into a failure. What the child changes in memory stays
    // there, so its verdict comes back as a string, empty for success.
    const std::string failure = TestSupport::InChild(
        [&]() -> std::string {
            CrefINT level;
            level.Id = "level";
            level.SetValue(4);
            level.LoadValue();
            SaveLoadSystem::Load();
            if (level.Value() != 4) return "the value changed to " + std::to_string(level.Value());
            // One warning for each FIFO, level's first because it is loaded before the store.
            if (_log.warnings.size() != 2) return std::to_string(_log.warnings.size()) + " warnings";
            if (_log.warnings[0].find("not a regular file (a FIFO)") == std::string::npos)
                return "the warning does not say why: " + _log.warnings[0];
            if (_notices.size() != 2) return std::to_string(_notices.size()) + " notices";
            return "";
        },
        std::chrono::seconds(10));
    EXPECT_EQ(failure, "");
    std::filesystem::remove(SaveFile("level"));
    std::filesystem::remove(_dataDirectory / "NolvoCore.dat");
}

TEST_F(CrefHostileFiles, AReadOnlyFolderKeepsTheValueAndReportsOncePerFile) {
    CrefULONG money;
    money.Id = "money";
    money.SetValue(10);
    money.SaveValue();
    // Without write permission on the folder no temporary can be created in it or renamed, while
    // the saved 10 can still be read. Root is not held back by the mode, so the child gives up
    // root first.
    ASSERT_EQ(::chmod((_dataDirectory / "Cref").c_str(), 0555), 0);
    const std::string failure = TestSupport::InChild([&]() -> std::string {
        if (!TestSupport::DropRoot()) return "skip: cannot become a user without root here";
        try {
            // Three saves fail here but for two files, money twice and level once, so two notices
            // are expected.
            money.SetValue(20);
            money.SaveValue();
            money.SetValue(30);
            money.SaveValue();
            CrefINT level;
            level.Id = "level";
            level.SaveValue();
        } catch (const std::exception& error) {
            return std::string("a save threw: ") + error.what();
        }
        if (money.Value() != 30) return "the value in memory is lost";
        if (SavedMoney() != 10) return "the old file is damaged";
        if (_notices.size() != 2) return std::to_string(_notices.size()) + " notices for two files";
        if (_notices[0].find(SaveFile("money").string()) == std::string::npos) return "unnamed: " + _notices[0];
        if (_notices[0].find("Permission denied") == std::string::npos) return "no reason: " + _notices[0];
        if (Platform::DataProblems::Of(_runtime).Summary().find("2 save files") == std::string::npos)
            return "summary: " + Platform::DataProblems::Of(_runtime).Summary();
        return "";
    });
    ::chmod((_dataDirectory / "Cref").c_str(), 0755);
    // The folder's mode is put back before this line because GTEST_SKIP leaves the test at once.
    if (failure.starts_with("skip:")) GTEST_SKIP() << failure;
    EXPECT_EQ(failure, "");
}

// A tiny file system of its own where mounting is allowed (root in a mount
// namespace of the child's own); elsewhere the same failure of write() in the
// middle of a stream comes from a file size limit.
class FullDisk {
public:
    // The steps stop at the first failure: a mount namespace of its own, then private propagation
    // so that the mount does not reach the parent's, then the tmpfs. This changes the whole
    // process, so it belongs in a child.
    explicit FullDisk(std::filesystem::path folder)
        : _folder(std::move(folder)),
          _mounted(::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
                   ::mount("tmpfs", _folder.c_str(), "tmpfs", 0, "size=16k,mode=0755") == 0) {}

    bool Mounted() const { return _mounted; }

    // False when neither way of filling the disk is possible here.
    bool Fill() {
        if (!_mounted) {
            ::signal(SIGXFSZ, SIG_IGN);
            // A write past the limit raises SIGXFSZ, which ends the process by default; ignored,
            // it lets write fail with EFBIG.
            rlimit limit{};
            ::getrlimit(RLIMIT_FSIZE, &limit);
            // Lowers just the soft limit, so Free can raise it again up to the hard one. A longer
            // stream gets its first 8 bytes written and then fails.
            limit.rlim_cur = 8;
            return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
        }
        std::ofstream filler(_folder / "filler", std::ios::binary);
        const std::string block(512, 'x');
        // Flushing each block brings the write error out inside the loop, which ends when the disk
        // is full: at most 32 blocks of 512 bytes fit in 16k.
        while (filler.write(block.data(), static_cast<std::streamsize>(block.size())) && filler.flush()) {
        }
        return true;
    }

    void Free() {
        if (_mounted) {
            std::filesystem::remove(_folder / "filler");
            return;
        }
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = limit.rlim_max;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }

private:
    // Must stay declared before _mounted, whose initialiser uses it as the mount point.
    std::filesystem::path _folder;
    bool _mounted;
};

TEST_F(CrefHostileFiles, AFullDiskKeepsTheValueAndTheNextSaveTriesAgain) {
    const std::string failure = TestSupport::InChild([&]() -> std::string {
        // Comes before the first save, as a mount hides what the folder held until then.
        FullDisk disk(_dataDirectory / "Cref");
        CrefULONG money;
        money.Id = "money";
        money.SetValue(10);
        money.SaveValue();
        if (!disk.Fill()) return "skip: neither a small file system nor a file size limit is possible here";
        try {
            money.SetValue(20);
            money.SaveValue();
            money.SetValue(30);
            money.SaveValue();
        } catch (const std::exception& error) {
            return std::string("a save threw: ") + error.what();
        }
        if (money.Value() != 30) return "the value in memory is lost";
        if (_notices.size() != 1) return std::to_string(_notices.size()) + " notices for one file";
        const char* reason = disk.Mounted() ? "No space left on device" : "File too large";
        if (_notices[0].find(reason) == std::string::npos) return "no reason: " + _notices[0];
        if (SavedMoney() != 10) return "the old file is damaged";
        if (std::filesystem::exists(SaveFile("money").string() + ".tmp")) return "a temporary is left";
        disk.Free();
        // No SetValue before it: the 30 whose save failed is still held by the variable and now
        // reaches the file.
        money.SaveValue();
        if (SavedMoney() != 30) return "the retry did not save the value";
        const std::string summary = Platform::DataProblems::Of(_runtime).Summary();
        if (summary.find("(not saved at first, saved later)") == std::string::npos) return "summary: " + summary;
        return "";
    });
    if (failure.starts_with("skip:")) GTEST_SKIP() << failure;
    EXPECT_EQ(failure, "");
}

}  // namespace
