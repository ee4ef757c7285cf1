/*
 * Pins down how change events reach their subscribers: which writes raise, in what order callbacks
 * run, and what happens when a callback edits the list, writes the variable again, throws or has
 * lost its receiver. The tests subscribe small receivers that count or journal their calls, then
 * compare the record with the expected sequence. Raises are synchronous, so the record is complete
 * as soon as the write or the invoke returns.
 */
#include "tests/cref/CrefFixture.h"

#include "framework/cref/CrefEvent.h"
#include "framework/cref/CrefINT.h"
#include "framework/cref/CrefSTRING.h"
#include "framework/cref/CrefULONG.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

using namespace Nolvo::Cref;

namespace {

// Records the order in which subscribers ran, each under its own name.
struct Journal {
    std::vector<std::string> entries;
};

// Run and Other give one receiver two different operations, which the removal test needs. The
// journal holds names only, so two subscribers with the same name look alike there.
struct Subscriber {
    Journal* journal;
    std::string name;
    void Run() { journal->entries.push_back(name); }
    void Other() { journal->entries.push_back(name + ".other"); }
};

}  // namespace

TEST(CrefChangeEvent, EveryWriteRaisesOnceAndDefaultsRaiseOnlyWhenTaken) {
    CrefINT level;
    EventCounter counter;
    level.AddEvent({counter, &EventCounter::Count});

    level.SetValue(0);
    EXPECT_EQ(counter.count, 1) << "a write of the value already held raises";
    level.SetValue(-7);
    EXPECT_EQ(level.Value(), -7);
    EXPECT_EQ(counter.count, 2);

    level.SetDefaultValue(5);
    EXPECT_EQ(level.Value(), -7);
    EXPECT_EQ(counter.count, 2) << "writing the default raises nothing";
    level.ResetDefaultValue();
    EXPECT_EQ(level.Value(), 5);
    EXPECT_EQ(counter.count, 3);
    // Two raises, not one: the write of 9 brings the count to 4, and Init, which takes the default
    // 5 again, brings it to 5.
    level.SetValue(9);
    level.Init();
    EXPECT_EQ(level.Value(), 5);
    EXPECT_EQ(counter.count, 5);
}

TEST(CrefChangeEvent, NewVariablesHoldTheZeroOfTheirType) {
    CrefULONG money;
    CrefSTRING text;
    EXPECT_EQ(CrefINT().Value(), 0);
    EXPECT_EQ(money.Value(), 0u);
    EXPECT_EQ(text.Value(), std::nullopt);
    money.OnValueChange();  // no subscribers: nothing to do

    // The largest value shows that nothing on the way narrows to a signed or floating-point type.
    money.SetValue(std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(money.Value(), 18446744073709551615ull);
}

TEST(CrefChangeEvent, SubscribersRunInOrderAndDuplicatesRunTwice) {
    Journal journal;
    Subscriber a{&journal, "a"};
    Subscriber b{&journal, "b"};
    CrefEvent event;
    event.AddEvent({a, &Subscriber::Run});
    event.AddEvent({b, &Subscriber::Run});
    event.AddEvent({a, &Subscriber::Run});
    event.InvokeEvent();
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"a", "b", "a"}));

    // Equal means same receiver and same operation, so a fresh callback
    // removes the last matching subscription only; others remove nothing.
    journal.entries.clear();
    // Named like a but a different object, so removing its callback must leave the list alone. Of
    // the three removals only the first matches: a, b, a loses its last entry and becomes a, b.
    // Had the first entry gone instead, the journal would read b, a.
    Subscriber c{&journal, "a"};
    event.RemoveEvent({a, &Subscriber::Run});
    event.RemoveEvent({a, &Subscriber::Other});
    event.RemoveEvent({c, &Subscriber::Run});
    event.OnValueChange();
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"a", "b"}));

    journal.entries.clear();
    event.RemoveEvent({a, &Subscriber::Run});
    event.RemoveEvent({b, &Subscriber::Run});
    // The list is already empty here; removing what is not there has to be harmless.
    event.RemoveEvent({b, &Subscriber::Run});
    event.InvokeEvent();
    EXPECT_TRUE(journal.entries.empty());
}

// The raise works on the list as it stood when it began.
TEST(CrefChangeEvent, ChangesToTheListDuringARaiseApplyToTheNextRaise) {
    CrefINT variable;
    Journal journal;
    Subscriber late{&journal, "late"};

    // Edits the list from inside a raise: it takes itself out and appends late.
    struct SelfRemover {
        CrefINT* variable;
        Journal* journal;
        Subscriber* late;
        void Run() {
            journal->entries.push_back("remover");
            variable->RemoveEvent({*this, &SelfRemover::Run});
            variable->AddEvent({*late, &Subscriber::Run});
        }
    } remover{&variable, &journal, &late};
    Subscriber after{&journal, "after"};

    variable.AddEvent({remover, &SelfRemover::Run});
    variable.AddEvent({after, &Subscriber::Run});
    // This raise runs over remover, after, although the list is already after, late once remover
    // has returned. Only the second write sees the new list.
    variable.SetValue(1);
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"remover", "after"}));

    journal.entries.clear();
    variable.SetValue(2);
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"after", "late"}));
}

TEST(CrefChangeEvent, ACallbackWritingTheVariableRaisesANestedEventAtOnce) {
    CrefINT variable;
    // Notes the value on the way in and its negative on the way out, so the record shows how the
    // raises nest.
    struct Halver {
        CrefINT* variable;
        std::vector<int> seen;
        void Run() {
            seen.push_back(variable->Value());
            if (variable->Value() > 1) {
                variable->SetValue(variable->Value() / 2);
            }
            seen.push_back(-variable->Value());
        }
    } halver{&variable, {}};
    variable.AddEvent({halver, &Halver::Run});
    // The writes of 8, 4, 2 and 1 nest four deep and give the first four entries. At 1 nothing
    // more is written, and each level then finds 1 on its way out, hence four times -1.
    variable.SetValue(8);
    // Each nested raise completes before the outer callback goes on.
    EXPECT_EQ(halver.seen, (std::vector<int>{8, 4, 2, 1, -1, -1, -1, -1}));
}

TEST(CrefChangeEvent, AFailingCallbackStopsTheRaiseAndReachesTheWriter) {
    CrefINT variable;
    struct Thrower {
        void Run() { throw std::runtime_error("broken subscriber"); }
    } thrower;
    EventCounter counter;
    variable.AddEvent({thrower, &Thrower::Run});
    variable.AddEvent({counter, &EventCounter::Count});
    // The value is stored before the raise, so 3 stays although the write throws. The counter
    // comes after the thrower and is never reached.
    EXPECT_THROW(variable.SetValue(3), std::runtime_error);
    EXPECT_EQ(variable.Value(), 3);
    EXPECT_EQ(counter.count, 0);
}

namespace {

// Derives from EngineObject because the test below destroys it while it is still subscribed.
struct Watcher final : Platform::EngineObject {
    int calls = 0;
    void Run() { ++calls; }
};

void FreeCallback() {}

}  // namespace

// An engine object that was destroyed without unsubscribing cannot be
// called any more; the subscription stays until it is removed.
TEST(CrefChangeEvent, ACallbackOnADestroyedReceiverDoesNothing) {
    CrefEvent event;
    auto watcher = std::make_unique<Watcher>();
    event.AddEvent({*watcher, &Watcher::Run});
    // A callback without a receiver stands behind the one whose receiver is destroyed, and is
    // later removed through a freshly made equal delegate.
    event.AddEvent(OnVCrefChangeDelegate(&FreeCallback));
    event.InvokeEvent();
    EXPECT_EQ(watcher->calls, 1);
    watcher.reset();
    // Nothing is asserted from here on; getting through both raises without a crash is the check.
    event.InvokeEvent();
    event.RemoveEvent(OnVCrefChangeDelegate(&FreeCallback));
    event.InvokeEvent();
}
