#include "app/window/detail/SpriteSheet.h"

#include <algorithm>
#include <future>
#include <stdexcept>

namespace Brezzo {

namespace {
constexpr int sheetWidth = 1024;
}

SpriteSheet::SpriteSheet(const std::vector<SpriteArt>& sprites) {
    // Shelves left to right, tallest first, so rows waste little.
    std::vector<const SpriteArt*> order;
    for (const SpriteArt& art : sprites) order.push_back(&art);
    std::stable_sort(order.begin(), order.end(),
                     [](const SpriteArt* a, const SpriteArt* b) { return a->pixels > b->pixels; });
    struct Placed {
        const SpriteArt* art;
        glm::ivec2 at;
    };
    std::vector<Placed> placed;
    glm::ivec2 cursor(gutter);
    int shelf = 0;
    for (const SpriteArt* art : order) {
        const int side = art->pixels + gutter;
        if (cursor.x + side > sheetWidth) {
            cursor = {gutter, cursor.y + shelf};
            shelf = 0;
        }
        placed.push_back({art, cursor});
        cursor.x += side;
        shelf = std::max(shelf, side);
    }
    int height = 1;
    while (height < cursor.y + shelf) height *= 2;
    _size = {sheetWidth, height};
    _pixels.assign(static_cast<std::size_t>(_size.x) * static_cast<std::size_t>(_size.y) * 4, 0);

    // Each sprite painted on a worker of its own: painting is pure and takes
    // most of the window's start-up, which a signal to stop must not wait on.
    // Where there are no threads (the browser build), each is painted when
    // its turn comes to be copied in.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    constexpr std::launch painting = std::launch::deferred;
#else
    constexpr std::launch painting = std::launch::async;
#endif
    std::vector<std::future<std::vector<std::uint8_t>>> cells;
    for (const Placed& p : placed)
        cells.push_back(std::async(painting, [art = p.art] {
            VectorPainter painter(art->pixels);
            art->draw(painter);
            return painter.Premultiplied();
        }));
    const glm::vec2 sheet(_size);
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const Placed& p = placed[i];
        const std::vector<std::uint8_t> cell = cells[i].get();
        const auto side = static_cast<std::size_t>(p.art->pixels);
        for (std::size_t row = 0; row < side; ++row)
            std::copy_n(cell.begin() + static_cast<std::ptrdiff_t>(row * side * 4), side * 4,
                        _pixels.begin() + static_cast<std::ptrdiff_t>(((static_cast<std::size_t>(p.at.y) + row) *
                                                                           static_cast<std::size_t>(_size.x) +
                                                                       static_cast<std::size_t>(p.at.x)) *
                                                                      4));
        // Half a texel in, so edges sample the sprite and not its gutter.
        const glm::vec2 min = (glm::vec2(p.at) + 0.5f) / sheet;
        const glm::vec2 max = (glm::vec2(p.at) + static_cast<float>(p.art->pixels) - 0.5f) / sheet;
        _regions[p.art->name] = {min, max, p.art->fit, p.art->border};
    }
    const auto fallback = _regions.find(fallbackSprite);
    if (fallback == _regions.end()) throw std::logic_error("the sprite sheet has no plain panel to stand in");
    _fallback = &fallback->second;
}

const SpriteRegion& SpriteSheet::Find(std::string_view name) const {
    const auto it = _regions.find(std::string(name));
    return it == _regions.end() ? *_fallback : it->second;
}

}  // namespace Brezzo
