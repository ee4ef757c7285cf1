// Saves of one frame are written together at its end; anything that ends
// a frame loop early still leaves every save on the disk, and a kill at any
// moment leaves only whole files.
#include "tests/cref/CrefFixture.h"

#include "framework/cref/CrefBrain.h"
#include "framework/cref/CrefSaveBatch.h"
#include "framework/cref/CrefULONG.h"
#include "tests/support/TempDirectory.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <optional>
#include <random>
#include <stdexcept>
#include <thread>

using namespace Nolvo::Cref;

namespace {

// Runs what it is given in its Update, once a frame.
class EveryFrame : public Platform::Behaviour {
public:
    std::function<void()> work;
    void Update() override { work(); }
};

class CrefSaveBatches : public CrefFixture {
protected:
    CrefULONG& Variable(const std::string& id) {
        auto& variable = _variables.emplace_back(std::make_unique<CrefULONG>());
        variable->Id = id;
        return *variable;
    }
    // What a fresh start reads from the file, if it is there.
    std::optional<std::uint64_t> OnDisk(const std::string& id) {
        if (!std::filesystem::exists(SaveFile(id))) return std::nullopt;
        CrefULONG reader;
        reader.Id = id;
        reader.LoadValue();
        return reader.Value();
    }
    EveryFrame& Each() { return _runtime.CreateObject("saver").AddComponent<EveryFrame>(); }
    std::uint64_t Syncs() { return _runtime.GetService<CrefSaveBatch>().Syncs(); }

    std::vector<std::unique_ptr<CrefULONG>> _variables;
};

TEST_F(CrefSaveBatches, AFramesSavesReachTheDiskAtItsEndEachFileOnceWithItsLastValue) {
    CrefULONG& money = Variable("money");
    CrefULONG& gems = Variable("gems");
    bool writtenInFrame = false;
    Each().work = [&] {
        money.SetValue(1);
        money.SaveValue();
        gems.SetValue(7);
        gems.SaveValue();
        money.SetValue(2);
        money.SaveValue();
        writtenInFrame = std::filesystem::exists(SaveFile("gems")) || std::filesystem::exists(SaveFile("money"));
    };
    const std::uint64_t before = Syncs();
    _runtime.Step(1.0f / 60.0f);
    EXPECT_FALSE(writtenInFrame) << "a file was written before the frame's end";
    EXPECT_EQ(OnDisk("money"), 2u);
    EXPECT_EQ(OnDisk("gems"), 7u);
    // Each file's own sync, and one for the folder they share.
    EXPECT_EQ(Syncs() - before, 3u);
    EXPECT_TRUE(_log.warnings.empty());
}

TEST_F(CrefSaveBatches, ALoadInTheSameFrameReadsTheValueJustSaved) {
    CrefULONG& money = Variable("money");
    std::optional<std::uint64_t> loaded;
    Each().work = [&] {
        money.SetValue(41);
        money.SaveValue();
        CrefULONG again;
        again.Id = "money";
        again.LoadValue();
        loaded = again.Value();
    };
    _runtime.Step(1.0f / 60.0f);
    EXPECT_EQ(loaded, 41u);
}

TEST_F(CrefSaveBatches, OutsideAFrameASaveIsWrittenAtOnce) {
    CrefULONG& money = Variable("money");
    money.SetValue(5);
    money.SaveValue();
    EXPECT_EQ(OnDisk("money"), 5u);
}

// A save that would write what its file already holds costs no sync, but
// only while the file still holds it: a file moved aside, removed or
// written by someone else is written again.
TEST_F(CrefSaveBatches, ASaveOfTheBytesTheFileHoldsIsNotWrittenAgain) {
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path& file)> between;
        std::vector<std::uint64_t> saved;  // in the second frame, in order
        std::uint64_t syncs;
    };
    const std::vector<std::uint8_t> other = [&] {
        CrefULONG writer;
        writer.Id = "elsewhere";
        writer.SetValue(99);
        writer.SaveValue();
        return ReadBytes(SaveFile("elsewhere"));
    }();
    const std::vector<Case> cases = {
        {"unchanged", [](const std::filesystem::path&) {}, {5}, 0},
        {"changed and changed back in the frame", [](const std::filesystem::path&) {}, {6, 5}, 0},
        {"changed", [](const std::filesystem::path&) {}, {6}, 2},
        {"removed", [](const std::filesystem::path& file) { std::filesystem::remove(file); }, {5}, 2},
        {"moved aside",
         [](const std::filesystem::path& file) { std::filesystem::rename(file, file.string() + ".unreadable"); },
         {5},
         2},
        {"written by another program", [&](const std::filesystem::path& file) { WriteBytes(file, other); }, {5}, 2},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const std::string id = std::string("money ") + test.name;
        CrefULONG& money = Variable(id);
        std::vector<std::uint64_t> values = {5};
        EveryFrame& saver = Each();
        saver.work = [&] {
            for (const std::uint64_t value : values) {
                money.SetValue(value);
                money.SaveValue();
            }
        };
        _runtime.Step(1.0f / 60.0f);
        test.between(SaveFile(id));
        values = test.saved;
        const std::uint64_t before = Syncs();
        const std::uint64_t writesBefore = _runtime.GetService<CrefSaveBatch>().ChangingWrites();
        _runtime.Step(1.0f / 60.0f);
        EXPECT_EQ(Syncs() - before, test.syncs);
        EXPECT_EQ(_runtime.GetService<CrefSaveBatch>().ChangingWrites() - writesBefore, test.syncs > 0 ? 1u : 0u);
        EXPECT_EQ(OnDisk(id), test.saved.back());
        saver.work = [] {};
    }
    EXPECT_TRUE(_log.warnings.empty());
}

// The frame loop left by an exception, then the runtime gone: nothing that
// waited is lost.
TEST(CrefSaveBatchEnd, WhatWaitsWhenTheRuntimeGoesIsWritten) {
    const TestSupport::TempDirectory temp("cref-batch-end");
    const std::filesystem::path& folder = temp.Path();
    {
        Platform::Runtime runtime(folder);
        CrefULONG money;
        money.Id = "money";
        runtime.CreateObject("saver").AddComponent<EveryFrame>().work = [&] {
            money.SetValue(9);
            money.SaveValue();
            throw std::runtime_error("the frame is left half-way");
        };
        EXPECT_THROW(runtime.Step(1.0f / 60.0f), std::runtime_error);
        EXPECT_FALSE(std::filesystem::exists(folder / "Cref" / "money.sav"));
    }
    Platform::Runtime later(folder);
    CrefULONG money;
    money.Id = "money";
    money.LoadValue();
    EXPECT_EQ(money.Value(), 9u);
}

// A game saving several values a frame, some of them twice, killed at
// random moments: every file is whole, none goes back in time, and what a
// kill leaves half-written is gone at the next start.
TEST_F(CrefSaveBatches, AKillStormLeavesEveryFileWhole) {
    constexpr int files = 4;
    std::mt19937 random(23);
    std::uniform_int_distribution<int> delay(0, 20000);  // microseconds
    std::vector<std::uint64_t> lastSeen(files, 0);
    std::filesystem::create_directories(_dataDirectory / "Cref");
    for (int kill = 0; kill < 150; ++kill) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Counts on from what the last child left, as a restarted game does.
            std::vector<CrefULONG*> counters;
            for (int i = 0; i < files; ++i) {
                counters.push_back(&Variable("counter" + std::to_string(i)));
                counters.back()->LoadValue();
            }
            Each().work = [&] {
                for (CrefULONG* counter : counters) {
                    counter->SetValue(counter->Value() + 1);
                    counter->SaveValue();
                }
                counters.front()->SetValue(counters.front()->Value() + 1);
                counters.front()->SaveValue();
            };
            for (;;) _runtime.Step(1.0f / 60.0f);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child ended on its own";

        for (int i = 0; i < files; ++i) {
            const std::string id = "counter" + std::to_string(i);
            const std::optional<std::uint64_t> value = OnDisk(id);
            ASSERT_TRUE(_log.warnings.empty()) << "kill " << kill << ": " << _log.warnings.front();
            if (!value) {
                ASSERT_EQ(lastSeen[i], 0u) << "kill " << kill << ": " << id << " existed and is gone";
                continue;
            }
            ASSERT_GE(*value, lastSeen[i]) << "kill " << kill << ": " << id;
            lastSeen[i] = *value;
        }
        CrefBrain brain;
        brain.Init();
        for (const auto& entry : std::filesystem::directory_iterator(_dataDirectory / "Cref"))
            ASSERT_EQ(entry.path().extension(), ".sav") << "left behind: " << entry.path();
    }
    for (const std::uint64_t value : lastSeen) EXPECT_GT(value, 0u);
}

}  // namespace
