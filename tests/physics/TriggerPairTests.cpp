/*
 * Checks the pair keys and the comparison of two steps' overlaps without building a physics world.
 * Text such as "1-2" becomes 64-bit keys through Key and Keys, DiffTriggerPairs compares the
 * earlier list with the new one, and Text turns each change back into words, so a failed case
 * prints readable pairs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics/detail/TriggerPairs.h"

using namespace Platform;

namespace {

// Pairs written as "a-b" volume ids, changes as "exit 1-2".
std::uint64_t Key(const std::string& pair) {
    // Text without a dash would pair the id with itself, since npos + 1 wraps to 0.
    const std::size_t dash = pair.find('-');
    return PairKey(static_cast<std::uint32_t>(std::stoul(pair.substr(0, dash))),
                   static_cast<std::uint32_t>(std::stoul(pair.substr(dash + 1))));
}

// Keeps the given order and does not sort, so the lists in a case must already be in key order.
std::vector<std::uint64_t> Keys(const std::vector<std::string>& pairs) {
    std::vector<std::uint64_t> keys;
    for (const std::string& pair : pairs) keys.push_back(Key(pair));
    return keys;
}

std::string Text(const PairChange& change) {
    const char* kind = change.kind == PairChangeKind::Exit    ? "exit"
                       : change.kind == PairChangeKind::Enter ? "enter"
                                                              : "stay";
    // The upper half prints first and holds the smaller id, so "9-3" would read back as "3-9".
    return std::string(kind) + " " + std::to_string(change.key >> 32) + "-" + std::to_string(change.key & 0xffffffffu);
}

}  // namespace

TEST(TriggerPairs, AKeyNamesThePairWhicheverVolumeFoundIt) {
    EXPECT_EQ(PairKey(3, 9), PairKey(9, 3));
    EXPECT_NE(PairKey(3, 9), PairKey(3, 8));
    // 0x1ffffffff against 0x200000003: even the largest second id must not outweigh the first.
    EXPECT_LT(PairKey(1, 0xffffffffu), PairKey(2, 3)) << "keys sort by their smaller id first";
}

TEST(TriggerPairs, ExitsComeFirstThenEntersThenStaysEachInItsStepsOrder) {
    struct Case {
        const char* name;
        std::vector<std::string> previous, found;  // sorted, as the world keeps them
        std::vector<std::string> changes;
    };
    const Case cases[] = {
        {"nothing overlaps", {}, {}, {}},
        {"a first touch", {}, {"1-2"}, {"enter 1-2"}},
        {"a lasting touch", {"1-2"}, {"1-2"}, {"stay 1-2"}},
        {"a parting", {"1-2"}, {}, {"exit 1-2"}},
        {"one pair swapped for another", {"1-2"}, {"1-3"}, {"exit 1-2", "enter 1-3"}},
        {"all at once",
         {"1-2", "1-4", "2-5"},
         {"1-3", "1-4", "2-6", "5-7"},
         {"exit 1-2", "exit 2-5", "enter 1-3", "enter 2-6", "enter 5-7", "stay 1-4"}},
        {"every pair ends", {"1-2", "3-4"}, {}, {"exit 1-2", "exit 3-4"}},
        {"every pair begins", {}, {"1-2", "3-4"}, {"enter 1-2", "enter 3-4"}},
        {"a volume's pairs with high ids",
         {"7-4294967295"},
         {"7-4294967294", "7-4294967295"},
         {"enter 7-4294967294", "stay 7-4294967295"}},
    };
    // If a call appended without clearing, this entry would show up as a leading "stay 0-99".
    std::vector<PairChange> changes{{PairChangeKind::Stay, 99}};  // cleared by each call
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DiffTriggerPairs(Keys(c.previous), Keys(c.found), changes);
        std::vector<std::string> texts;
        for (const PairChange& change : changes) texts.push_back(Text(change));
        EXPECT_EQ(texts, c.changes);
    }
}
