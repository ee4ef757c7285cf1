/*
 * Turns the records of a bot's run into two CSV tables, an SVG plot and four summary lines for
 * printing. WriteBalanceReport makes the folder, has each text built in memory and passes it to
 * Write, which throws on failure; files written before a failure stay on disk. No state is kept
 * between calls, so BalancePlot also works alone. Areas are numbered by their place in the vector
 * plus one in both tables and on the plot, so the caller must pass the records in playing order.
 */
#include "app/bot/BalanceReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace Brezzo::Bot {

namespace {

namespace fs = std::filesystem;

// A CSV field: quoted when it holds a separator, a quote or a line break.
std::string Field(const std::string& text) {
    if (text.find_first_of(",\"\n") == std::string::npos) return text;
    std::string quoted = "\"";
    // Quotes inside the text are doubled, as CSV readers expect: say "hi" becomes "say ""hi"""
    // once the outer quotes are added.
    for (const char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

// Rounds to the given number of decimals, so 1234.56 with one decimal gives 1234.6. snprintf cuts
// the result at 63 characters and takes its decimal point from the C locale; a comma there would
// split a CSV column and break the SVG coordinates.
std::string Fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

void Write(const fs::path& file, const std::string& text) {
    // Binary mode keeps the line ends as they were built on each platform, and trunc drops the
    // content of an earlier report.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing comes before the test because buffered text may reach the disk only here. A failed
    // open, write or flush leaves the stream in a failed state, so the one test below covers them.
    out.close();
    if (!out) throw std::runtime_error(file.string() + ": cannot be written");
}

std::string AreasCsv(const std::vector<AreaRecord>& areas) {
    std::ostringstream csv;
    csv << "area,name,won,seconds,money_earned,money_spent,balance,diamonds_earned,upgrades,prices_paid,"
           "live_objects_at_start,memory_mb_at_start,interstitials,rewarded_ads\n";
    for (std::size_t i = 0; i < areas.size(); ++i) {
        const AreaRecord& area = areas[i];
        // The prices are joined with spaces so that they stay one CSV field without quoting: 100
        // and 250 become "100 250". An area without purchases gets an empty field.
        std::string prices;
        for (const Purchase& purchase : area.purchases) {
            if (!prices.empty()) prices += ' ';
            prices += std::to_string(purchase.price);
        }
        // The order of these values must match the header above, column by column. Memory is given
        // in units of 1024 * 1024 bytes, so 157286400 bytes are written as 150.0.
        csv << i + 1 << ',' << Field(area.name) << ',' << (area.won ? "yes" : "no") << ',' << Fixed(area.seconds, 1)
            << ',' << area.moneyEarned << ',' << area.moneySpent << ',' << area.balance << ',' << area.diamondsEarned
            << ',' << area.purchases.size() << ',' << Field(prices) << ',' << area.liveObjects << ','
            << Fixed(static_cast<double>(area.memoryBytes) / (1024.0 * 1024.0), 1) << ',' << area.interstitials << ','
            << area.rewardedAds << '\n';
    }
    return csv.str();
}

std::string PurchasesCsv(const std::vector<AreaRecord>& areas) {
    std::ostringstream csv;
    csv << "area,name,seconds_into_area,upgrade,price\n";
    // An area without purchases adds no row here. The area number is the same as in areas.csv, so
    // the two tables can be joined on it.
    for (std::size_t i = 0; i < areas.size(); ++i)
        for (const Purchase& purchase : areas[i].purchases)
            csv << i + 1 << ',' << Field(areas[i].name) << ',' << Fixed(purchase.time, 1) << ',' << Field(purchase.what)
                << ',' << purchase.price << '\n';
    return csv.str();
}

// A round step for an axis up to `top`: 1, 2 or 5 times a power of ten,
// so that at most five ticks fit.
double TickStep(double top) {
    // The lower bound of 1 keeps the logarithm at zero or above and the step a whole number, even
    // for a tiny `top`.
    const double raw = std::max(top / 5.0, 1.0);
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double factor : {1.0, 2.0, 5.0})
        if (factor * power >= raw) return factor * power;
    // Reached when raw lies above 5 times the power: for a top of 3400, raw is 680 and the power
    // 100, so 100, 200 and 500 are too small and the step is 1000.
    return 10.0 * power;
}

// 1500 as "1500", 20000 as "20k", 3000000 as "3M".
std::string TickLabel(double value) {
    // A value is shortened only when nothing is lost: 1500000 is no whole number of millions and
    // falls through to "1500k", while 25500 stays "25500".
    if (value >= 1e6 && std::fmod(value, 1e6) == 0.0) return Fixed(value / 1e6, 0) + "M";
    if (value >= 1e4 && std::fmod(value, 1e3) == 0.0) return Fixed(value / 1e3, 0) + "k";
    return Fixed(value, 0);
}

// Replaces character by character in a single pass, so the ampersand that starts a replacement is
// not itself replaced again.
std::string Escape(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

}  // namespace

// Draws from back to front, since SVG paints later elements over earlier ones: background, grid,
// axes, lines with their legend, then the price dots.
std::string BalancePlot(const std::vector<AreaRecord>& areas) {
    // The margins leave a plot of 510 by 310; the wide right one holds the legend.
    constexpr double width = 760, height = 420, left = 80, right = 170, top = 50, bottom = 60;
    const double plotWidth = width - left - right, plotHeight = height - top - bottom;
    // Starting at 1 keeps the ceiling above zero when there are no areas or no money, so y() never
    // divides by zero.
    double highest = 1.0;
    for (const AreaRecord& area : areas) {
        highest = std::max({highest, static_cast<double>(area.moneyEarned), static_cast<double>(area.moneySpent),
                            static_cast<double>(area.balance)});
        for (const Purchase& purchase : area.purchases)
            highest = std::max(highest, static_cast<double>(purchase.price));
    }
    // Money grows by a factor each area, so over many areas only a
    // logarithmic axis shows the early ones; a short run keeps a plain one.
    const bool logarithmic = highest >= 1000.0 && areas.size() > 3;
    const double step = TickStep(highest);
    // The logarithmic axis ends at the next power of ten, 34000 giving 100000; the plain one ends
    // at the next whole step, 3400 giving 4000.
    const double ceiling =
        logarithmic ? std::pow(10.0, std::ceil(std::log10(highest))) : step * std::max(1.0, std::ceil(highest / step));
    // Counting at least one area keeps count - 1 from wrapping round for an empty run. A single
    // area is placed in the middle, at x = 335.
    const std::size_t count = std::max<std::size_t>(areas.size(), 1);
    auto x = [&](double index) { return left + (count == 1 ? plotWidth / 2 : plotWidth * index / double(count - 1)); };
    auto y = [&](double value) {
        // Values below 1 are raised to 1 because the logarithm of 0 is not finite; they sit on the
        // bottom line. With a ceiling of 100000, a value of 1000 has a share of 0.6.
        const double share = logarithmic ? std::log10(std::max(value, 1.0)) / std::log10(ceiling) : value / ceiling;
        // SVG's y grows downwards, so the share is inverted: 0.6 lands at 50 + 310 * 0.4 = 174.
        return top + plotHeight * (1.0 - share);
    };
    // Both loops run slightly past the ceiling so that rounding in the repeated steps cannot drop
    // the topmost tick.
    std::vector<double> ticks;
    if (logarithmic)
        for (double value = 1.0; value <= ceiling * 1.01; value *= 10.0) ticks.push_back(value);
    else
        for (double value = 0; value <= ceiling + step * 0.5; value += step) ticks.push_back(value);

    std::ostringstream svg;
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\"" << height
        << "\" viewBox=\"0 0 " << width << ' ' << height
        << "\" font-family=\"DejaVu Sans, sans-serif\" font-size=\"12\">\n"
        << "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n"
        << "<text x=\"" << left << "\" y=\"28\" font-size=\"16\" font-weight=\"bold\">Money and prices over the areas"
        << (logarithmic ? " (logarithmic scale)" : "") << "</text>\n";
    for (const double value : ticks) {
        svg << "<line x1=\"" << left << "\" x2=\"" << left + plotWidth << "\" y1=\"" << Fixed(y(value), 1) << "\" y2=\""
            << Fixed(y(value), 1) << "\" stroke=\"#e4e4e4\"/>\n"
            << "<text x=\"" << left - 8 << "\" y=\"" << Fixed(y(value) + 4, 1) << "\" text-anchor=\"end\">"
            << TickLabel(value) << "</text>\n";
    }
    for (std::size_t i = 0; i < areas.size(); ++i)
        svg << "<text x=\"" << Fixed(x(double(i)), 1) << "\" y=\"" << top + plotHeight + 20
            << "\" text-anchor=\"middle\">" << i + 1 << "</text>\n";
    svg << "<text x=\"" << left + plotWidth / 2 << "\" y=\"" << height - 16 << "\" text-anchor=\"middle\">area</text>\n"
        << "<line x1=\"" << left << "\" x2=\"" << left << "\" y1=\"" << top << "\" y2=\"" << top + plotHeight
        << "\" stroke=\"#333\"/>\n<line x1=\"" << left << "\" x2=\"" << left + plotWidth << "\" y1=\""
        << top + plotHeight << "\" y2=\"" << top + plotHeight << "\" stroke=\"#333\"/>\n";

    // The member pointer lets one loop draw the three lines from different fields of AreaRecord.
    struct Series {
        const char* label;
        const char* colour;
        std::uint64_t AreaRecord::*value;
    };
    const Series series[] = {{"money earned", "#2e9e44", &AreaRecord::moneyEarned},
                             {"money spent", "#e07b00", &AreaRecord::moneySpent},
                             {"balance at the end", "#2d6cdf", &AreaRecord::balance}};
    for (std::size_t s = 0; s < std::size(series); ++s) {
        std::string points;
        for (std::size_t i = 0; i < areas.size(); ++i)
            points += Fixed(x(double(i)), 1) + "," + Fixed(y(double(areas[i].*series[s].value)), 1) + " ";
        if (!points.empty())
            svg << "<polyline fill=\"none\" stroke-width=\"2.5\" stroke=\"" << series[s].colour << "\" points=\""
                << points << "\"/>\n";
        const double legend = top + 10 + 22.0 * double(s);
        svg << "<line x1=\"" << width - right + 20 << "\" x2=\"" << width - right + 44 << "\" y1=\"" << legend
            << "\" y2=\"" << legend << "\" stroke-width=\"2.5\" stroke=\"" << series[s].colour << "\"/>\n<text x=\""
            << width - right + 50 << "\" y=\"" << legend + 4 << "\">" << Escape(series[s].label) << "</text>\n";
    }
    for (std::size_t i = 0; i < areas.size(); ++i)
        for (const Purchase& purchase : areas[i].purchases)
            svg << "<circle r=\"3.5\" fill=\"#c62828\" fill-opacity=\"0.7\" cx=\"" << Fixed(x(double(i)), 1)
                << "\" cy=\"" << Fixed(y(double(purchase.price)), 1) << "\"><title>" << Escape(purchase.what) << ' '
                << purchase.price << "</title></circle>\n";
    // The legend row after the three series. The 3 is written out, so a further series needs it
    // raised as well.
    const double legend = top + 10 + 22.0 * 3;
    svg << "<circle r=\"3.5\" fill=\"#c62828\" cx=\"" << width - right + 32 << "\" cy=\"" << legend
        << "\"/>\n<text x=\"" << width - right + 50 << "\" y=\"" << legend + 4 << "\">price paid</text>\n</svg>\n";
    return svg.str();
}

std::vector<std::string> WriteBalanceReport(const fs::path& folder, const std::vector<AreaRecord>& areas,
                                            const RunCost& cost) {
    // With the error code, a folder that already exists passes, and a failure is reported by the
    // exception below in the same form as a failed file.
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) throw std::runtime_error(folder.string() + ": cannot be made: " + error.message());
    Write(folder / "areas.csv", AreasCsv(areas));
    Write(folder / "purchases.csv", PurchasesCsv(areas));
    Write(folder / "balance.svg", BalancePlot(areas));
    const auto won = std::count_if(areas.begin(), areas.end(), [](const AreaRecord& area) { return area.won; });
    // The two minimums take the first area's value, because a start at 0 would win against every
    // count. Areas with 120, 90 and 140 objects give 90 to 140; an empty run gives zeros.
    std::size_t fewest = 0, most = 0, least = 0, largest = 0;
    for (std::size_t i = 0; i < areas.size(); ++i) {
        const AreaRecord& area = areas[i];
        fewest = i ? std::min(fewest, area.liveObjects) : area.liveObjects;
        most = std::max(most, area.liveObjects);
        least = i ? std::min(least, area.memoryBytes) : area.memoryBytes;
        largest = std::max(largest, area.memoryBytes);
    }
    // Totals over the run beside the highest count in one area: 2, 0 and 3 interstitials are
    // reported as 5, up to 3 in an area.
    int interstitials = 0, rewarded = 0, mostInterstitials = 0, mostRewarded = 0;
    for (const AreaRecord& area : areas) {
        interstitials += area.interstitials;
        rewarded += area.rewardedAds;
        mostInterstitials = std::max(mostInterstitials, area.interstitials);
        mostRewarded = std::max(mostRewarded, area.rewardedAds);
    }
    const double mb = 1024.0 * 1024.0;
    return {
        "[report] " + (folder / "areas.csv").string() + ", purchases.csv and balance.svg written",
        "[report] " + std::to_string(won) + " area(s) won in " + Fixed(cost.gameSeconds, 1) + " s of game time, " +
            Fixed(cost.wallSeconds, 2) + " s of wall time, " + Fixed(cost.cpuSeconds, 2) +
            " s of CPU time (target: 10 areas in under 20 s of wall time on one core)",
        "[report] at each area's start: " + std::to_string(fewest) + " to " + std::to_string(most) + " live objects, " +
            Fixed(static_cast<double>(least) / mb, 1) + " to " + Fixed(static_cast<double>(largest) / mb, 1) +
            " MB resident (both should stay flat)",
        "[report] ads shown: " + std::to_string(interstitials) + " interstitial(s), up to " +
            std::to_string(mostInterstitials) + " in an area; " + std::to_string(rewarded) + " rewarded, up to " +
            std::to_string(mostRewarded) + " in an area (areas.csv has each area's)",
    };
}

}  // namespace Brezzo::Bot
