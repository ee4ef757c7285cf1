#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Brezzo::Web {

// The game's options as the page's address gives them, the browser's
// counterpart of the command line: ?autoplay&areas=N&seed=S&fast&stats.
struct PageOptions {
    bool autoplay = false;
    int areas = 1;  // with autoplay: areas to win before the bot stops
    std::optional<std::uint64_t> seed;
    // With autoplay: many game frames of a fixed 1/60 s stepped for each
    // frame drawn, so that an area plays in seconds.
    bool fast = false;
    bool stats = false;  // frame figures printed when the run ends
    // One line per parameter left out, naming it and why, for the page to show.
    std::vector<std::string> ignored;
};

// Reads a query string as location.search has it (with or without its "?",
// values percent-encoded). A parameter with a bad value, an unknown one, or
// one that needs autoplay without it, is left out and said so.
PageOptions ParsePageOptions(std::string_view query);

}  // namespace Brezzo::Web
