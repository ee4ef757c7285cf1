/*
 * Checks how the query part of a page address becomes the settings of a run. Each test hands
 * ParsePageOptions a string and reads the struct it returns, with no state shared between tests.
 * What parses lands in its own field; what is refused leaves the field at its default and adds a
 * line to `ignored`, so most tests look at both sides.
 */
#include "app/web/PageOptions.h"

#include <gtest/gtest.h>

namespace {

using Brezzo::Web::ParsePageOptions;

TEST(PageOptionsTest, ReadsTheOptionsTheAddressGives) {
    // The seed here is 2^64 - 1, the largest value 64 bits hold; the table of bad values below has
    // the number one above it, which is refused.
    const Brezzo::Web::PageOptions options = ParsePageOptions("?autoplay&areas=3&seed=18446744073709551615&fast&stats");
    EXPECT_TRUE(options.autoplay);
    EXPECT_EQ(options.areas, 3);
    EXPECT_EQ(options.seed, 18446744073709551615u);
    EXPECT_TRUE(options.fast);
    EXPECT_TRUE(options.stats);
    EXPECT_TRUE(options.ignored.empty());
}

TEST(PageOptionsTest, AnEmptyAddressPlaysAsAPersonWould) {
    // "?&&" holds nothing but empty parts between separators. They must be skipped, not reported
    // as options without a name, so `ignored` stays empty.
    for (const char* query : {"", "?", "?&&"}) {
        const Brezzo::Web::PageOptions options = ParsePageOptions(query);
        EXPECT_FALSE(options.autoplay) << query;
        EXPECT_EQ(options.areas, 1) << query;
        EXPECT_FALSE(options.seed) << query;
        EXPECT_FALSE(options.fast) << query;
        EXPECT_TRUE(options.ignored.empty()) << query;
    }
}

TEST(PageOptionsTest, SwitchesTakeAYesOrANo) {
    // The last row shows that a later value replaces an earlier one. The table checks the
    // resulting switch alone, so a false does not tell a refused value from a no; the check after
    // the loop does that for the empty value.
    const struct {
        const char* query;
        bool autoplay;
    } cases[] = {{"autoplay", true},
                 {"autoplay=", false},
                 {"autoplay=1", true},
                 {"autoplay=true", true},
                 {"autoplay=0", false},
                 {"autoplay=no", false},
                 {"autoplay=1&autoplay=0", false}};
    for (const auto& c : cases) {
        const Brezzo::Web::PageOptions options = ParsePageOptions(c.query);
        EXPECT_EQ(options.autoplay, c.autoplay) << c.query;
    }
    // An empty value is no switch at all.
    EXPECT_EQ(ParsePageOptions("autoplay=").ignored.size(), 1u);
}

// Each bad value is left out with a line that names the parameter and
// the value; the rest still holds.
TEST(PageOptionsTest, BadValuesAreLeftOutAndNamed) {
    // Rows on areas and fast that test the value carry autoplay, since without it the option would
    // be refused for that reason instead. "%203" decodes to a space and a 3, so values are judged
    // after decoding and blanks are not trimmed. "%zz" is no valid escape and stays as written.
    const struct {
        const char* query;
        const char* line;
    } cases[] = {
        {"autoplay&areas=0", "areas: \"0\" is not a whole number from 1 to 1000; ignored"},
        {"autoplay&areas=1001", "areas: \"1001\" is not a whole number from 1 to 1000; ignored"},
        {"autoplay&areas=2.5", "areas: \"2.5\" is not a whole number from 1 to 1000; ignored"},
        {"autoplay&areas=", "areas: \"\" is not a whole number from 1 to 1000; ignored"},
        {"autoplay&areas=%203", "areas: \" 3\" is not a whole number from 1 to 1000; ignored"},
        {"seed=-1", "seed: \"-1\" is not a whole number from 0; ignored"},
        {"seed=18446744073709551616", "seed: \"18446744073709551616\" is not a whole number from 0; ignored"},
        {"seed=1e3", "seed: \"1e3\" is not a whole number from 0; ignored"},
        {"fast=maybe&autoplay", "fast: \"maybe\" is not a switch (leave the value out, or give 1 or 0); ignored"},
        {"Autoplay", "Autoplay: no such option (the options are autoplay, areas, seed, fast and stats); ignored"},
        {"areas=4", "areas: it needs autoplay; ignored"},
        {"fast", "fast: it needs autoplay; ignored"},
        {"s%65ed=x", "seed: \"x\" is not a whole number from 0; ignored"},
        {"seed=%zz", "seed: \"%zz\" is not a whole number from 0; ignored"},
    };
    for (const auto& c : cases) {
        const Brezzo::Web::PageOptions options = ParsePageOptions(c.query);
        // Stops the test here on a wrong count, because the next line reads the first element.
        ASSERT_EQ(options.ignored.size(), 1u) << c.query;
        EXPECT_EQ(options.ignored[0], c.line) << c.query;
        EXPECT_EQ(options.areas, 1) << c.query;
        EXPECT_FALSE(options.seed) << c.query;
        EXPECT_FALSE(options.fast) << c.query;
    }
}

TEST(PageOptionsTest, ValuesArePercentDecoded) {
    // %34 is "4" and %32 is "2", which gives 42; in the next line %65 is the "e" of areas, so
    // names are decoded before they are looked up.
    EXPECT_EQ(ParsePageOptions("seed=%34%32").seed, 42u);
    EXPECT_EQ(ParsePageOptions("?autoplay&ar%65as=7").areas, 7);
}

}  // namespace
