/*
 * Reads the page's query string into PageOptions, and never fails: what it cannot use becomes a
 * line in `ignored`. The query is cut at each "&" and then at the first "=", and only then are
 * name and value decoded, so an encoded "&" or "=" stays part of its text. When an option is
 * repeated, the last usable value holds. Options that depend on autoplay are settled after the
 * loop, because autoplay may come after them.
 */
#include "app/web/PageOptions.h"

#include <charconv>
#include <limits>

namespace Brezzo::Web {

namespace {
// Returns -1 for anything but a hex digit, which Decoded uses to spot a broken escape.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// As a form encodes it: "+" for a space, "%XX" for a byte; a broken escape
// stays as written.
std::string Decoded(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 && HexDigit(text[i + 2]) >= 0) {
            // "%2F" gives 2 * 16 + 15 = 47, a "/". The result is not decoded again, so "%252F"
            // becomes "%2F".
            out += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

template <class Number>
std::optional<Number> WholeNumber(const std::string& text, Number least, Number most) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that does not fit, so the end test is what refuses
    // "12x". A number too large for the type sets the error, and so does "-1" for an unsigned
    // type.
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() || value < least || value > most)
        return std::nullopt;
    return value;
}

// A switch: present alone, or with a yes or no.
std::optional<bool> Switch(const std::string& value, bool present) {
    if (!present || value == "1" || value == "true" || value == "yes") return true;
    if (value == "0" || value == "false" || value == "no") return false;
    return std::nullopt;
}
}  // namespace

PageOptions ParsePageOptions(std::string_view query) {
    if (!query.empty() && query.front() == '?') query.remove_prefix(1);
    PageOptions options;
    bool areasGiven = false, fastGiven = false;
    const auto ignore = [&](const std::string& name, const std::string& why) {
        options.ignored.push_back(name + ": " + why + "; ignored");
    };
    while (!query.empty()) {
        const std::size_t amp = query.find('&');
        const std::string_view pair = query.substr(0, amp);
        // Moved on before any `continue`, or a skipped pair would be read for ever.
        query = amp == std::string_view::npos ? std::string_view{} : query.substr(amp + 1);
        if (pair.empty()) continue;
        const std::size_t equals = pair.find('=');
        const std::string name = Decoded(pair.substr(0, equals));
        const bool hasValue = equals != std::string_view::npos;
        const std::string value = hasValue ? Decoded(pair.substr(equals + 1)) : std::string();
        const std::string shown = "\"" + value + "\"";
        if (name == "autoplay" || name == "fast" || name == "stats") {
            // "fast" alone switches on, but "fast=" has a value, an empty one, and is refused.
            const std::optional<bool> on = Switch(value, hasValue);
            if (!on) {
                ignore(name, shown + " is not a switch (leave the value out, or give 1 or 0)");
                continue;
            }
            if (name == "autoplay") options.autoplay = *on;
            if (name == "fast") {
                options.fast = *on;
                // Only a fast that was switched on needs autoplay; "fast=0" without it draws no
                // complaint.
                fastGiven = *on;
            }
            if (name == "stats") options.stats = *on;
        } else if (name == "areas") {
            const std::optional<int> areas = WholeNumber(value, 1, 1000);
            if (!areas) {
                ignore(name, shown + " is not a whole number from 1 to 1000");
                continue;
            }
            options.areas = *areas;
            areasGiven = true;
        } else if (name == "seed") {
            const std::optional<std::uint64_t> seed =
                WholeNumber<std::uint64_t>(value, 0, std::numeric_limits<std::uint64_t>::max());
            if (!seed) {
                ignore(name, shown + " is not a whole number from 0");
                continue;
            }
            options.seed = *seed;
        } else {
            ignore(name, "no such option (the options are autoplay, areas, seed, fast and stats)");
        }
    }
    if (!options.autoplay) {
        if (areasGiven) ignore("areas", "it needs autoplay");
        if (fastGiven) ignore("fast", "it needs autoplay");
        // Back to the defaults, so an areas or fast reported as ignored has no effect.
        options.areas = 1;
        options.fast = false;
    }
    return options;
}

}  // namespace Brezzo::Web
