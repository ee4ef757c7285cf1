/*
 * Turns a comma-separated list of frame numbers into file paths, and encodes pixel buffers as PNG
 * files. The two steps share no state; planning only builds paths and touches no file, and both
 * report bad input by throwing.
 */
#include "app/window/Screenshot.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>

#include <stb_image_write.h>

namespace Brezzo {

void WritePng(const std::filesystem::path& file, glm::ivec2 size, std::vector<std::uint8_t> rgba) {
    if (size.x <= 0 || size.y <= 0 ||
        rgba.size() != static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y) * 4)
        throw std::runtime_error("no image to write to " + file.string());
    // The window's alpha channel means nothing on screen; viewers would
    // show it as holes.
    for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    // Cleared first so that the message cannot quote an error left by an earlier call; if it is
    // still zero, no reason is added.
    errno = 0;
    if (!stbi_write_png(file.string().c_str(), size.x, size.y, 4, rgba.data(), size.x * 4))
        throw std::runtime_error("cannot write the screenshot " + file.string() +
                                 (errno ? std::string(": ") + std::strerror(errno) : std::string()));
}

ScreenshotPlan PlanScreenshots(std::string_view frameList, const std::filesystem::path& folder) {
    if (folder.empty()) throw std::invalid_argument("the folder must not be empty");
    ScreenshotPlan plan;
    std::size_t start = 0;
    // With `<=`, the text after a last comma gets its own turn: "60," has size 3 and start reaches
    // 3, so an empty entry is read and refused. An empty list fails the same way.
    while (start <= frameList.size()) {
        const std::size_t comma = std::min(frameList.find(',', start), frameList.size());
        const std::string_view entry = frameList.substr(start, comma - start);
        std::int64_t frame = 0;
        const auto [stop, error] = std::from_chars(entry.data(), entry.data() + entry.size(), frame);
        // The `stop` test refuses entries that only begin with a number, such as "60x".
        if (entry.empty() || error != std::errc() || stop != entry.data() + entry.size() || frame < 1)
            throw std::invalid_argument("'" + std::string(entry) + "' in '" + std::string(frameList) +
                                        "' is no frame number (whole numbers from 1, separated by commas)");
        // The longest name fits: 6 characters, 19 digits, 4 for the ending and the closing zero
        // make 30.
        char name[32];
        std::snprintf(name, sizeof name, "frame-%06lld.png", static_cast<long long>(frame));
        if (!plan.emplace(frame, folder / name).second)
            throw std::invalid_argument("frame " + std::string(entry) + " is named twice in '" +
                                        std::string(frameList) + "'");
        start = comma + 1;
    }
    return plan;
}

}  // namespace Brezzo
