#include "app/window/Screenshot.h"

#include <stdexcept>

#include <stb_image_write.h>

namespace Brezzo {

void WritePng(const std::filesystem::path& file, glm::ivec2 size, std::vector<std::uint8_t> rgba) {
    if (size.x <= 0 || size.y <= 0 ||
        rgba.size() != static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y) * 4)
        throw std::runtime_error("no image to write to " + file.string());
    // The window's alpha channel means nothing on screen; viewers would
    // show it as holes.
    for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    if (!stbi_write_png(file.string().c_str(), size.x, size.y, 4, rgba.data(), size.x * 4))
        throw std::runtime_error("cannot write the screenshot " + file.string());
}

}  // namespace Brezzo
