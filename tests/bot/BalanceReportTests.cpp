/*
 * Writes a balance report from two made-up areas and reads it back from disk. The two CSV files
 * are compared as whole texts, so a change of column, order or rounding shows up, while the plot
 * is checked only by counting and finding pieces of its markup. The summary lines returned by the
 * same call are then checked against totals worked out from the same two records.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "app/bot/BalanceReport.h"
#include "tests/support/TempDirectory.h"

namespace {

// A file that is missing or can't be opened reads as an empty string, so it shows up as a failed
// comparison.
std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::size_t Count(const std::string& text, const std::string& what) {
    std::size_t count = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
    return count;
}

}  // namespace

TEST(BalanceReport, OneRowPerAreaOnePerPurchaseAndADotPerPrice) {
    using namespace Brezzo::Bot;
    std::vector<AreaRecord> areas(2);
    areas[0] = {"City1", true,    150.25, 900, 300, 600, 4, {{40.0, "speed", 100}, {80.5, "size, big", 200}},
                812,     3 << 20, 2,      1};
    // The quotes in this name and the comma in the upgrade above force CSV quoting, where an inner
    // quote is doubled. Having no purchases leaves the prices_paid cell empty.
    areas[1] = {"Say \"hi\"", false, 61.0, 50, 0, 650, 0, {}, 815, 4 << 20, 0, 3};
    const TestSupport::TempDirectory folder;
    const auto lines = WriteBalanceReport(folder.Path() / "report", areas, {12.5, 11.0, 211.0});

    EXPECT_EQ(Read(folder.Path() / "report/areas.csv"),
              "area,name,won,seconds,money_earned,money_spent,balance,diamonds_earned,upgrades,prices_paid,"
              "live_objects_at_start,memory_mb_at_start,interstitials,rewarded_ads\n"
              "1,City1,yes,150.2,900,300,600,4,2,100 200,812,3.0,2,1\n"
              "2,\"Say \"\"hi\"\"\",no,61.0,50,0,650,0,0,,815,4.0,0,3\n");
    EXPECT_EQ(Read(folder.Path() / "report/purchases.csv"),
              "area,name,seconds_into_area,upgrade,price\n"
              "1,City1,40.0,speed,100\n"
              "1,City1,80.5,\"size, big\",200\n");
    const std::string plot = Read(folder.Path() / "report/balance.svg");
    EXPECT_EQ(Count(plot, "<polyline"), 3u);
    EXPECT_EQ(Count(plot, "<circle"), 2u + 1u) << "a dot per price paid and the legend's";
    EXPECT_NE(plot.find("<title>size, big 200</title>"), std::string::npos);
    ASSERT_EQ(lines.size(), 4u);
    // Sums and largest values over both areas: 2 + 0 interstitials with at most 2, and 1 + 3
    // rewarded with at most 3.
    EXPECT_NE(lines[3].find("2 interstitial(s), up to 2 in an area; 4 rewarded, up to 3 in an area"), std::string::npos)
        << lines[3];
    EXPECT_NE(lines[2].find("812 to 815 live objects, 3.0 to 4.0 MB"), std::string::npos) << lines[2];
    EXPECT_NE(lines[1].find("1 area(s) won"), std::string::npos);
    EXPECT_NE(lines[1].find("12.50 s of wall time"), std::string::npos);
}
