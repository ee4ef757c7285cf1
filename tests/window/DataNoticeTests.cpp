#include "app/window/DataNotice.h"

#include <gtest/gtest.h>

#include "platform/runtime/DataProblems.h"
#include "platform/runtime/Runtime.h"

namespace {

using Kind = Platform::DataProblems::Kind;

TEST(DataNotice, SaysWhileDataIsInTrouble) {
    Platform::Runtime runtime;
    Platform::DataProblems& problems = Platform::DataProblems::Of(runtime);
    problems.SetSink(nullptr);
    EXPECT_EQ(Brezzo::DataNotice::Text(problems), "");
    problems.Report("/data/Cref/money.sav", Kind::NotSaved, "cannot be written");
    EXPECT_EQ(Brezzo::DataNotice::Text(problems), "Progress cannot be saved - details in the terminal");
    problems.Resolved("/data/Cref/money.sav");
    EXPECT_EQ(Brezzo::DataNotice::Text(problems), "");
    problems.Report("/data/Cref/level.sav", Kind::SetAside, "unreadable");
    EXPECT_EQ(Brezzo::DataNotice::Text(problems), "A damaged save was set aside - details in the terminal");
}

}  // namespace
