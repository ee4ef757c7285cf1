#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>

namespace Brezzo::AreaGen {

// A prop template. Its footprint comes from the template's own scale (a
// unit box scaled), so the recipe names only the template.
struct PropKind {
    std::string templatePath;
};

// How one theme's towns look: the props of each size class and the
// materials of the streets and edges.
struct Theme {
    std::vector<PropKind> small, medium, large;
    std::string streetMaterial;
    std::string edgeMaterial;
};

// One area to lay out: which sub-level file, its theme, how many props of
// each size class, and the seed of its layout.
struct AreaRecipe {
    std::string file;  // template path, e.g. "sublevels/city/City1"
    std::string theme;
    std::uint32_t seed = 1;
    int small = 0, medium = 0, large = 0;
};

// The whole recipe file.
struct Recipe {
    float extent = 26.0f;        // the playable square is [-extent, extent] on x and z
    std::vector<float> streets;  // street centre lines, on x and on z alike
    float streetWidth = 4.0f;
    float clearing = 5.0f;  // kept free of props round the area's other objects
    std::string cubeMesh;   // a unit cube, scaled into streets and edges
    std::map<std::string, Theme> themes;
    std::vector<AreaRecipe> areas;
};

// Reads the recipe; throws std::runtime_error naming the field at fault.
Recipe ReadRecipe(const nlohmann::ordered_json& file);

// The text of a template file by its path, when there is one.
using TemplateReader = std::function<std::optional<nlohmann::ordered_json>(const std::string& templatePath)>;

// Rewrites the generated parts of a sub-level (its props under the
// registry's object, and the "Town" object of streets and edges), keeping
// every other object and field as it stands. Props keep clear of the
// area's other objects (the tornado's start, the zones, the pickups) and of
// the children of the templates placed there. Throws std::runtime_error
// when the file lacks what the layout needs or the props do not fit.
void LayOut(nlohmann::ordered_json& subLevel, const Recipe& recipe, const AreaRecipe& area,
            const TemplateReader& templates);

}  // namespace Brezzo::AreaGen
