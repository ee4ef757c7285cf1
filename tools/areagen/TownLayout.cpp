/*
 * Fills a game area with props, streets and edge walls from a JSON recipe. ReadRecipe checks the
 * file and turns it into a Recipe, throwing an error that names the wrong field. LayOut then takes
 * one area's sub-level, notes the ground round the objects already there, and has a Layout pick
 * random places for large, medium and small props that keep clear of that ground and of one
 * another. The props replace the children of "Collectables", and the streets and walls replace or
 * become "Town". The area's seed drives all the random choices.
 */
#include "tools/areagen/TownLayout.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <random>
#include <stdexcept>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace Brezzo::AreaGen {

namespace {

using json = nlohmann::ordered_json;

// Objects of a sub-level that the layout neither writes nor keeps props away
// from: the ground, the empty roots and the out-of-map ring.
bool IsBackground(const json& child) {
    // "Town" and "Collectables" are listed although LayOut rewrites them: counted as obstacles,
    // the output of the last run would block the new one.
    const std::string name = child.value("name", "");
    return name == "Ground" || name == "LevelRoot" || name == "NextLevelAnchor" || name == "MapEdge" ||
           name == "Town" || name == "Collectables";
}

std::vector<PropKind> ReadKinds(const json& list, const std::string& where) {
    if (!list.is_array()) throw std::runtime_error(where + ": must be a list of props");
    std::vector<PropKind> kinds;
    for (const json& entry : list) {
        if (!entry.contains("template") || !entry["template"].is_string())
            throw std::runtime_error(where + ": every prop needs a \"template\"");
        kinds.push_back({entry["template"].get<std::string>()});
    }
    // Place picks an index from 0 to size - 1, which would wrap round for an empty list.
    if (kinds.empty()) throw std::runtime_error(where + ": no props");
    return kinds;
}

// Two decimals keep the written file short: 1.2345 becomes 1.23.
float Round(float value) { return std::round(value * 100.0f) / 100.0f; }

// How much ground a prop takes: the centre's height above the ground and
// the radius it keeps round itself, half its box's diagonal plus half a unit,
// so the tornado can drive into any prop alone.
struct Footprint {
    float height = 0.5f;
    float radius = 1.2f;
};

Footprint FootprintOf(const PropKind& kind, const TemplateReader& templates) {
    const std::optional<json> prop = templates(kind.templatePath);
    if (!prop) throw std::runtime_error("the recipe names \"" + kind.templatePath + "\", which is no template");
    glm::vec3 scale(1.0f);
    if (prop->contains("scale")) {
        const json& s = (*prop)["scale"];
        if (!s.is_array() || s.size() != 3 || !s[0].is_number() || !s[1].is_number() || !s[2].is_number())
            throw std::runtime_error("templates/" + kind.templatePath + ".json: \"scale\" must be three numbers");
        scale = {s[0].get<float>(), s[1].get<float>(), s[2].get<float>()};
    }
    return {scale.y * 0.5f, 0.5f + 0.71f * std::max(scale.x, scale.z)};
}

// A prop chosen for a slot.
struct Placed {
    // The position before rounding; Free allows for the difference.
    glm::vec2 position;
    float radius;
};

struct Slot {
    glm::vec2 position;
    float yaw;
};

// A place the layout keeps free of props.
struct Clearing {
    glm::vec2 centre{0.0f};
    float radius = 0.0f;
};

// The ground is x and z, so the result's y is the object's z. An object without a position counts
// as standing at the origin, and a list that is too short throws.
glm::vec2 GroundOf(const json& object) {
    if (!object.contains("position")) return glm::vec2(0.0f);
    const json& p = object["position"];
    return {p.at(0).get<float>(), p.at(2).get<float>()};
}

class Layout {
public:
    // Cuts the ground into the spans between streets, which needs the streets in ascending order.
    // With extent 20, width 4 and streets at -5 and 5 the blocks are -20 to -7, -3 to 3 and 7 to
    // 20. The same spans serve x and z, since every street runs both ways.
    Layout(const Recipe& recipe, const AreaRecipe& area, std::vector<Clearing> clearings, TemplateReader templates)
        : _recipe(recipe),
          _area(area),
          _clearings(std::move(clearings)),
          _templates(std::move(templates)),
          _random(area.seed) {
        float low = -recipe.extent;
        for (float street : recipe.streets) {
            _blocks.push_back({low, street - recipe.streetWidth * 0.5f});
            low = street + recipe.streetWidth * 0.5f;
        }
        _blocks.push_back({low, recipe.extent});
    }

    // Meant for one call per Layout: _placed and _random carry on from one size to the next, so
    // small props keep clear of large ones. The same seed repeats a layout with the same standard
    // library, as shuffle and the distributions differ between libraries.
    json Props(const Theme& theme) {
        json props = json::array();
        // Big ones first: they need the most room.
        Place(props, theme.large, LargeSlots(), _area.large, "large");
        Place(props, theme.medium, MediumSlots(), _area.medium, "medium");
        Place(props, theme.small, SmallSlots(), _area.small, "small");
        return props;
    }

private:
    struct Span {
        float low, high;
    };

    // Houses and shops at the corners of each block, facing the street.
    std::vector<Slot> LargeSlots() const {
        std::vector<Slot> slots;
        for (const Span& x : _blocks)
            for (const Span& z : _blocks) {
                // The corner slots lie 2.5 in from each side, so in a block under 6 wide they
                // would be less than 1 apart. This also drops the negative spans left by
                // overlapping streets.
                if (x.high - x.low < 6.0f || z.high - z.low < 6.0f) continue;
                // A block from -20 to -7 gets corners at -17.5 and -9.5. Slots in the lower half
                // of z are turned by 180 degrees, the others not at all.
                for (const float sx : {x.low + 2.5f, x.high - 2.5f})
                    for (const float sz : {z.low + 2.5f, z.high - 2.5f})
                        slots.push_back({{sx, sz}, sz < (z.low + z.high) * 0.5f ? 180.0f : 0.0f});
            }
        return slots;
    }

    // Cars and vans parked along both kerbs of every street, trees and kiosks
    // in the middle of the block sides.
    std::vector<Slot> MediumSlots() const {
        std::vector<Slot> slots;
        // 0.8 in from the street's edge: a street 4 wide has its parked cars 1.2 either side of
        // the middle.
        const float kerb = _recipe.streetWidth * 0.5f - 0.8f;
        for (const float street : _recipe.streets)
            for (float along = -_recipe.extent + 2.0f; along <= _recipe.extent - 2.0f; along += 3.5f) {
                // Keeps crossings open. One test does for both slots below, because the cross
                // streets have the same coordinates on either axis.
                if (NearStreet(along, 2.5f)) continue;
                for (const float side : {-kerb, kerb}) {
                    slots.push_back({{along, street + side}, 90.0f});
                    slots.push_back({{street + side, along}, 0.0f});
                }
            }
        for (const Span& x : _blocks)
            for (const Span& z : _blocks) {
                // Block size is not checked here; in a narrow block Free turns down what does not
                // fit.
                const glm::vec2 centre{(x.low + x.high) * 0.5f, (z.low + z.high) * 0.5f};
                slots.push_back({centre, 0.0f});
                slots.push_back({{centre.x, z.low + 1.2f}, 0.0f});
                slots.push_back({{centre.x, z.high - 1.2f}, 180.0f});
            }
        return slots;
    }

    // Boxes, bins and cones on a loose grid over blocks and pavements.
    std::vector<Slot> SmallSlots() const {
        std::vector<Slot> slots;
        // The grid spans the whole ground, streets included, with 1.1 between points. Free thins
        // it out round whatever already stands there.
        for (float x = -_recipe.extent + 1.0f; x <= _recipe.extent - 1.0f; x += 1.1f)
            for (float z = -_recipe.extent + 1.0f; z <= _recipe.extent - 1.0f; z += 1.1f)
                slots.push_back({{x, z}, 0.0f});
        return slots;
    }

    bool NearStreet(float coordinate, float margin) const {
        return std::any_of(_recipe.streets.begin(), _recipe.streets.end(),
                           [&](float street) { return std::abs(coordinate - street) < margin; });
    }

    // Treats a prop as a circle that must lie wholly inside the extent. Touching a clearing is
    // allowed, while two props need 0.02 more than their radii: 1.92 and 1.21 must be at least
    // 3.15 apart. Rounding moves a position by at most about 0.007, so two props lose less than
    // that margin.
    bool Free(glm::vec2 position, float radius) const {
        if (std::abs(position.x) > _recipe.extent - radius || std::abs(position.y) > _recipe.extent - radius)
            return false;
        for (const Clearing& clearing : _clearings)
            if (glm::distance(position, clearing.centre) < clearing.radius + radius) return false;
        for (const Placed& other : _placed)
            // A little over, so that rounding the written position keeps the room.
            if (glm::distance(position, other.position) < other.radius + radius + 0.02f) return false;
        return true;
    }

    // Tries the slots in random order, each one once, until count props stand. The slots come by
    // value because they are shuffled here. Any added or removed random draw changes the rest of
    // the layout for existing seeds.
    void Place(json& props, const std::vector<PropKind>& kinds, std::vector<Slot> slots, int count, const char* what) {
        std::shuffle(slots.begin(), slots.end(), _random);
        std::uniform_real_distribution<float> jitter(-0.3f, 0.3f);
        std::uniform_int_distribution<std::size_t> pick(0, kinds.size() - 1);
        int placed = 0;
        for (const Slot& slot : slots) {
            if (placed == count) break;
            const glm::vec2 position = slot.position + glm::vec2(jitter(_random), jitter(_random));
            // The kind is drawn before the room is tested, and a slot that is too tight for it is
            // passed over, not tried again with a smaller kind.
            const PropKind& kind = kinds[pick(_random)];
            const Footprint footprint = FootprintOf(kind, _templates);
            if (!Free(position, footprint.radius)) continue;
            _placed.push_back({position, footprint.radius});
            // The height is half the prop's own, so that its box rests on the ground at 0.
            props.push_back({{"template", kind.templatePath},
                             {"position", {Round(position.x), Round(footprint.height), Round(position.y)}},
                             {"rotation", {0, slot.yaw, 0}}});
            ++placed;
        }
        // Too few props is an error, not a thinner town. LayOut has written nothing to the
        // sub-level by then, so it stays as it was.
        if (placed < count)
            throw std::runtime_error(_area.file + ": only " + std::to_string(placed) + " of " + std::to_string(count) +
                                     " " + what + " props fit; ask for fewer or clear less room");
    }

    // Held by reference, so the recipe and the area must outlive the Layout.
    const Recipe& _recipe;
    const AreaRecipe& _area;
    std::vector<Clearing> _clearings;
    TemplateReader _templates;
    std::mt19937 _random;
    std::vector<Span> _blocks;
    std::vector<Placed> _placed;
};

// A mesh drawn at the given centre and stretched to the given size. It has no collider; Town adds
// one to the walls.
json Box(const std::string& name, glm::vec3 centre, glm::vec3 size, const std::string& mesh,
         const std::string& material) {
    return {{"name", name},
            {"position", {centre.x, centre.y, centre.z}},
            {"scale", {size.x, size.y, size.z}},
            {"components",
             {{{"type", "MeshFilter"}, {"fields", {{"mesh", mesh}}}},
              {{"type", "MeshRenderer"}, {"fields", {{"material", material}}}}}}};
}

// Streets and pavements to read the town by, and solid edges that keep the
// tornado (and the props it flings) on the map.
json Town(const Recipe& recipe, const Theme& theme) {
    json children = json::array();
    const float length = recipe.extent * 2.0f;
    for (const float street : recipe.streets) {
        children.push_back(Box("Street", {0.0f, 0.01f, street}, {length, 0.02f, recipe.streetWidth}, recipe.cubeMesh,
                               theme.streetMaterial));
        // Set 0.002 higher than the streets along x: with both tops at one height the crossings
        // would flicker.
        children.push_back(Box("Street", {street, 0.012f, 0.0f}, {recipe.streetWidth, 0.02f, length}, recipe.cubeMesh,
                               theme.streetMaterial));
    }
    // The walls are 1 thick, so this centre puts their inner face right on the extent. With extent
    // 20 they reach from 20 to 21 and are 42 long, which closes the corners.
    const float edge = recipe.extent + 0.5f;
    const float span = length + 2.0f;
    const std::array<std::pair<glm::vec3, glm::vec3>, 4> walls{{{{0.0f, 0.6f, edge}, {span, 1.2f, 1.0f}},
                                                                {{0.0f, 0.6f, -edge}, {span, 1.2f, 1.0f}},
                                                                {{edge, 0.6f, 0.0f}, {1.0f, 1.2f, span}},
                                                                {{-edge, 0.6f, 0.0f}, {1.0f, 1.2f, span}}}};
    for (const auto& [centre, size] : walls) {
        json wall = Box("Edge", centre, size, recipe.cubeMesh, theme.edgeMaterial);
        wall["components"].push_back({{"type", "BoxCollider"}, {"fields", {{"size", {1, 1, 1}}}}});
        children.push_back(std::move(wall));
    }
    return {{"name", "Town"}, {"children", std::move(children)}};
}

}  // namespace

namespace {

// The recipe's fields read by their place in the file ("areas[2].seed"), so
// that a wrong one is named instead of reported as a bare type error.
const char* KindOf(const json& value) {
    if (value.is_null()) return "null";
    if (value.is_boolean()) return "true or false";
    if (value.is_number()) return "a number";
    if (value.is_string()) return "a text";
    if (value.is_array()) return "a list";
    return "an object";
}

// Never returns, so callers can go on as if the value were right. Broken UTF-8 in the value is
// replaced, because dump would otherwise throw its own error and hide this one.
[[noreturn]] void Wrong(const std::string& where, const std::string& wanted, const json& value) {
    throw std::runtime_error("\"" + where + "\" must be " + wanted + ", not " + KindOf(value) + " (" +
                             value.dump(-1, ' ', false, json::error_handler_t::replace) + ")");
}

// Tests the object itself first, so that a text where an object belongs is reported under its own
// place and not as a missing member. The result refers into the object and lives no longer than
// it.
const json& Member(const json& object, const std::string& key, const std::string& where) {
    if (!object.is_object()) Wrong(where, "an object", object);
    const auto found = object.find(key);
    if (found == object.end()) throw std::runtime_error("\"" + where + "." + key + "\" is missing");
    return *found;
}

std::string Text(const json& value, const std::string& where) {
    if (!value.is_string()) Wrong(where, "a text", value);
    return value.get<std::string>();
}

float Decimal(const json& value, const std::string& where) {
    if (!value.is_number()) Wrong(where, "a number", value);
    return value.get<float>();
}

template <class T>
T Whole(const json& value, const std::string& where) {
    // A number too large for int64 turns negative in get and is refused with the negatives. For
    // uint32, 4294967295 passes and 4294967296 does not; 2.0 is refused because it is not stored
    // as an integer.
    if (!value.is_number_integer() || value.get<std::int64_t>() < 0 ||
        static_cast<std::uint64_t>(value.get<std::int64_t>()) > std::numeric_limits<T>::max())
        Wrong(where, "a whole number from 0 to " + std::to_string(std::numeric_limits<T>::max()), value);
    return value.get<T>();
}

// The fallback is for a missing key only. A key that is there with null goes to read, which
// refuses it with its place in the file.
template <class T, class Read>
T Optional(const json& object, const std::string& key, const std::string& where, T fallback, Read read) {
    const auto found = object.find(key);
    return found == object.end() ? fallback : read(*found, where + "." + key);
}

}  // namespace

Recipe ReadRecipe(const json& file) {
    if (!file.is_object()) Wrong("the recipe", "an object", file);
    Recipe recipe;
    const std::string top = "recipe";
    recipe.extent = Optional(file, "extent", top, recipe.extent, Decimal);
    if (const auto streets = file.find("streets"); streets != file.end()) {
        if (!streets->is_array()) Wrong("streets", "a list of numbers", *streets);
        for (std::size_t i = 0; i < streets->size(); ++i)
            recipe.streets.push_back(Decimal((*streets)[i], "streets[" + std::to_string(i) + "]"));
    }
    recipe.streetWidth = Optional(file, "streetWidth", top, recipe.streetWidth, Decimal);
    recipe.clearing = Optional(file, "clearing", top, recipe.clearing, Decimal);
    recipe.cubeMesh = Text(Member(file, "cubeMesh", top), "cubeMesh");
    // Layout walks the streets from low to high; out of order they would give it blocks of
    // negative width.
    std::sort(recipe.streets.begin(), recipe.streets.end());
    const json& themes = Member(file, "themes", top);
    if (!themes.is_object()) Wrong("themes", "an object of themes by name", themes);
    // Themes are read before areas, since every area's theme is looked up among them.
    for (const auto& [name, entry] : themes.items()) {
        const std::string where = "themes." + name;
        Theme theme;
        theme.small = ReadKinds(Member(entry, "small", where), "themes/" + name + "/small");
        theme.medium = ReadKinds(Member(entry, "medium", where), "themes/" + name + "/medium");
        theme.large = ReadKinds(Member(entry, "large", where), "themes/" + name + "/large");
        theme.streetMaterial = Text(Member(entry, "streetMaterial", where), where + ".streetMaterial");
        theme.edgeMaterial = Text(Member(entry, "edgeMaterial", where), where + ".edgeMaterial");
        recipe.themes.emplace(name, std::move(theme));
    }
    const json& areas = Member(file, "areas", top);
    if (!areas.is_array()) Wrong("areas", "a list of areas", areas);
    for (std::size_t i = 0; i < areas.size(); ++i) {
        const json& entry = areas[i];
        const std::string where = "areas[" + std::to_string(i) + "]";
        AreaRecipe area;
        area.file = Text(Member(entry, "file", where), where + ".file");
        area.theme = Text(Member(entry, "theme", where), where + ".theme");
        // Caught here with the area's file named, so that the plain at() in LayOut finds the
        // theme.
        if (!recipe.themes.count(area.theme))
            throw std::runtime_error(area.file + ": no theme \"" + area.theme + "\" in the recipe");
        // An area that leaves these out gets seed 1 and no props of that size.
        area.seed = Optional(entry, "seed", where, std::uint32_t{1}, Whole<std::uint32_t>);
        area.small = Optional(entry, "small", where, 0, Whole<int>);
        area.medium = Optional(entry, "medium", where, 0, Whole<int>);
        area.large = Optional(entry, "large", where, 0, Whole<int>);
        recipe.areas.push_back(std::move(area));
    }
    return recipe;
}

// Changes the sub-level in place and can be run on its own output: the old props and town are left
// out of the clearings and then replaced.
void LayOut(json& subLevel, const Recipe& recipe, const AreaRecipe& area, const TemplateReader& templates) {
    json& children = subLevel.at("children");
    std::vector<Clearing> clearings;
    // Points into children, so it has to be used before the push_back at the end, which may move
    // the elements.
    json* registry = nullptr;
    for (json& child : children) {
        if (child.value("name", "") == "Collectables") registry = &child;
        if (IsBackground(child)) continue;
        const glm::vec2 origin = GroundOf(child);
        // With a clearing of 3, props keep 3 from the object's origin and 1.8 from the positions
        // of the children it holds.
        clearings.push_back({origin, recipe.clearing});
        // What a placed template holds stands round its origin.
        std::optional<json> placed;
        // A name that is no template leaves this empty, and then just the origin and the object's
        // own children are kept clear.
        if (child.contains("template")) placed = templates(child["template"].get<std::string>());
        // Indexing the template's copy adds a null when it has no children, and the is_array test
        // skips that. The sub-level's own child is asked with contains first, so that no such null
        // ends up in the level.
        for (const json* list :
             {placed ? &(*placed)["children"] : nullptr, child.contains("children") ? &child["children"] : nullptr}) {
            if (!list || !list->is_array()) continue;
            for (const json& inner : *list)
                if (inner.contains("position")) clearings.push_back({origin + GroundOf(inner), recipe.clearing * 0.6f});
        }
    }
    // Thrown before the first write, so the sub-level is unchanged.
    if (!registry) throw std::runtime_error(area.file + ": no \"Collectables\" object to put the props under");
    Layout layout(recipe, area, std::move(clearings), templates);
    const Theme& theme = recipe.themes.at(area.theme);
    (*registry)["children"] = layout.Props(theme);
    // An existing town is replaced where it stands, which keeps the order of the children and
    // avoids a second one.
    const auto town = std::find_if(children.begin(), children.end(),
                                   [](const json& child) { return child.value("name", "") == "Town"; });
    if (town != children.end())
        *town = Town(recipe, theme);
    else
        children.push_back(Town(recipe, theme));
}

}  // namespace Brezzo::AreaGen
