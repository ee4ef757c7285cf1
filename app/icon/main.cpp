// Paints the game's logo as the desktop icon, at the sizes the build asks
// for, from the same vector art the interface draws: the icon never drifts
// from the logo and no picture file is kept in the tree.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include <stb_image_write.h>
#include <CLI/CLI.hpp>

#include "app/window/SpriteArt.h"
#include "app/window/VectorPainter.h"
#include "platform/runtime/CommandLine.h"

namespace {

const Brezzo::SpriteArt* Logo() {
    for (const Brezzo::SpriteArt& art : Brezzo::GameSprites())
        if (art.name == "logo") return &art;
    return nullptr;
}

// Straight alpha, as PNG stores it, from the painter's premultiplied colour.
std::vector<std::uint8_t> Straight(std::vector<std::uint8_t> rgba) {
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
        const int alpha = rgba[i + 3];
        if (alpha == 0) continue;
        for (std::size_t c = 0; c < 3; ++c)
            rgba[i + c] = static_cast<std::uint8_t>(std::min(255, (rgba[i + c] * 255 + alpha / 2) / alpha));
    }
    return rgba;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Paints the game's icon as a square PNG."};
    std::string file;
    int pixels = 256;
    cli.add_option("FILE", file, "The PNG to write")->required()->check(Platform::CommandLine::NonEmpty());
    cli.add_option("--size", pixels, "Width and height in pixels")->check(Platform::CommandLine::WholeNumber(16, 1024));
    if (const std::optional<int> exitCode = Platform::CommandLine::Parse(cli, argc, argv, std::cout, std::cerr))
        return *exitCode;
    const Brezzo::SpriteArt* logo = Logo();
    if (!logo) {
        std::cerr << "brezzo-icon: the interface's sprites hold no logo\n";
        return EXIT_FAILURE;
    }
    Brezzo::VectorPainter painter(pixels);
    logo->draw(painter);
    const std::vector<std::uint8_t> rgba = Straight(painter.Premultiplied());
    if (!stbi_write_png(file.c_str(), pixels, pixels, 4, rgba.data(), pixels * 4)) {
        std::cerr << "brezzo-icon: cannot write " << file << '\n';
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
