/*
 * Compares shops with level managers on the raw JSON, since the two can live in different files. A
 * first pass over the templates collects the theme count of each level manager; a second visits
 * the shops in templates and built scenes and tests each card list for length and order. To test
 * the order, a listed id is resolved to its node by FindId, and ThemeOf then works out which theme
 * that node shows, following template placements. Entries that cannot be resolved are skipped, so
 * they do not produce misleading order errors.
 */
#include "game/economy/detail/ShopContentCheck.h"

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/content/ContentLibrary.h"
#include "platform/content/JsonLookup.h"
#include "platform/content/Template.h"

namespace {

using Json = nlohmann::json;

using Platform::CollectComponents;
using Platform::FieldOf;
using Platform::Member;
using Platform::TextMember;

// The object or component with this id in `object`'s tree.
const Json* FindId(const Json& object, std::string_view id) {
    // The search goes depth first: the object itself, its components, then its children, and the
    // first match wins if an id occurs twice. The result points into the searched document, so it
    // is valid only as long as that document is.
    if (const Json* own = Member(object, "id"); own && *own == id) return &object;
    if (const Json* components = Member(object, "components"); components && components->is_array())
        for (const Json& component : *components)
            if (const Json* own = Member(component, "id"); own && *own == id) return &component;
    // Only nodes written in this tree are searched. A placed template is not opened, so ids inside
    // it give null.
    if (const Json* children = Member(object, "children"); children && children->is_array())
        for (const Json& child : *children)
            if (const Json* found = FindId(child, id)) return found;
    return nullptr;
}

// The ShopCards component among `object`'s own (a placed template's
// overrides included), or none.
const Json* OwnShopCard(const Json& object) {
    // FindId can return a component or an object. A node with a "type" is taken as a component and
    // judged by that type alone; any other node is an object whose component list is searched.
    if (Member(object, "type")) return TextMember(object, "type") == "ShopCards" ? &object : nullptr;
    if (const Json* components = Member(object, "components"); components && components->is_array())
        for (const Json& component : *components)
            if (TextMember(component, "type") == "ShopCards") return &component;
    return nullptr;
}

// The theme a card shows: its own themeID, else the one of the template it
// was placed from, else the kind's default of 0. None when the node is no card.
std::optional<long long> ThemeOf(const Platform::ContentLibrary& library, const Json& node) {
    // The optional keeps theme 0, a real theme, apart from "this is no card".
    const Json* card = OwnShopCard(node);
    if (card)
        if (const Json* theme = FieldOf(*card, "themeID"); theme && theme->is_number_integer())
            return theme->get<long long>();
    // Placements are followed from root to root. If a card is placed from a template with themeID
    // 3 and its own override sets no themeID, the answer is 3, not 0.
    if (const Json* placed = Member(node, "template"); placed && placed->is_string())
        if (const Platform::Template* from = library.FindTemplate(placed->get<std::string>()))
            if (const std::optional<long long> inherited = ThemeOf(library, from->Root())) return inherited;
    if (card) return 0;
    return std::nullopt;
}

// The theme count of one level manager, with its file kept so that the message can name it.
struct Level {
    std::string file;
    std::size_t themes;
};

// Length and order are tested separately, so a list of the wrong length still has its order
// checked. Without any level the length test does nothing.
void CheckShop(const Platform::ContentLibrary& library, const std::string& file, const Json& root,
               const Platform::LocatedNode& shop, const std::vector<Level>& levels,
               std::vector<Platform::ContentProblem>& problems) {
    const Json* cards = FieldOf(*shop.node, "cardsList");
    if (!cards || !cards->is_array()) return;  // the shop's own check reports it
    const std::string listPath = shop.path + "/fields/cardsList";
    // Each level is compared by itself: 3 cards against levels of 3 and 4 themes give one problem,
    // naming the file with 4.
    for (const Level& level : levels)
        if (cards->size() != level.themes)
            problems.push_back({file, listPath,
                                "the shop has " + std::to_string(cards->size()) + " card(s) for the " +
                                    std::to_string(level.themes) + " theme(s) of " + level.file +
                                    ": it needs one card per theme, in theme order"});
    // Cards showing themes 0, 2, 1 give two problems, at places 1 and 2. Skipped entries still use
    // up their place, so the cards after them are compared with the right number.
    for (std::size_t i = 0; i < cards->size(); ++i) {
        const Json& entry = (*cards)[i];
        if (!entry.is_string()) continue;
        const Json* node = FindId(root, entry.get<std::string>());
        if (!node) continue;  // an inner id of a placed template, or reported as unknown
        const std::optional<long long> theme = ThemeOf(library, *node);
        if (!theme) continue;  // not a card: the field check reports the kind
        // The place is cast to the signed type of the theme, so a themeID of -1 compares as a
        // plain mismatch instead of wrapping to a huge number.
        if (*theme != static_cast<long long>(i))
            problems.push_back({file, listPath + "/" + std::to_string(i),
                                "card \"" + entry.get<std::string>() + "\" shows theme " + std::to_string(*theme) +
                                    " but stands at place " + std::to_string(i) +
                                    ": card i must show theme i, in the level's theme order"});
    }
}

}  // namespace

void ValidateShopCardsAgainstThemes(const Platform::ContentLibrary& library,
                                    std::vector<Platform::ContentProblem>& problems) {
    // Collected in full before any shop is checked, because a shop may come earlier in the library
    // than the level it must match.
    std::vector<Level> levels;
    for (const Platform::Template* objectTemplate : library.Templates()) {
        std::vector<Platform::LocatedNode> components;
        CollectComponents(objectTemplate->Root(), "", components);
        for (const Platform::LocatedNode& component : components)
            if (TextMember(*component.node, "type") == "BrezzoLevelManager")
                if (const Json* themes = FieldOf(*component.node, "THEMES"); themes && themes->is_array())
                    levels.push_back({objectTemplate->File(), themes->size()});
    }

    // The root is passed along because card ids are resolved within it. In a scene each top-level
    // object is its own root, so a shop's cards are looked up in the tree that holds the shop.
    const auto checkFile = [&](const std::string& file, const Json& root, const std::string& rootPath) {
        std::vector<Platform::LocatedNode> components;
        CollectComponents(root, rootPath, components);
        for (const Platform::LocatedNode& component : components)
            if (TextMember(*component.node, "type") == "UI_ShopManager")
                CheckShop(library, file, root, component, levels, problems);
    };
    for (const Platform::Template* objectTemplate : library.Templates())
        checkFile(objectTemplate->File(), objectTemplate->Root(), "");
    for (const std::string& scene : library.BuildOrder()) {
        const Json* document = library.SceneDocument(scene);
        // A null document and a scene without objects both end up as null here and are skipped by
        // the next line.
        const Json* objects = document ? Member(*document, "objects") : nullptr;
        if (!objects || !objects->is_array()) continue;
        for (std::size_t i = 0; i < objects->size(); ++i)
            checkFile("scenes/" + scene + ".json", (*objects)[i], "/objects/" + std::to_string(i));
    }
}
