/*
 * Makes the level classes known to the content system: each is registered under the type name that
 * the level data uses, with its fields, its callable methods and its checks. A check attached to a
 * type sees one object that has been read, while the two content validators walk the raw JSON,
 * because they compare things that lie apart, such as a scene and its place in the build order or
 * a manager and its loader's list. Checks collect problems instead of stopping at the first.
 * RegisterLevelTypes is the entry point and also connects the LevelInPlay and ThemeShelf
 * interfaces to the current level.
 */
#include "game/level/LevelTypes.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/core/CoreTypes.h"
#include "framework/cref/CrefBOOL.h"
#include "framework/cref/CrefEvent.h"
#include "framework/cref/CrefINT.h"
#include "framework/cref/CrefLoader.h"
#include "framework/cref/CrefULONG.h"
#include "game/collection/CollectableManager.h"
#include "game/level/BrezzoLevelManager.h"
#include "game/level/BrezzoSubLevelManager.h"
#include "game/level/CounterLevel.h"
#include "game/level/DuplicateInputDestroyer.h"
#include "game/level/LogoSceneManager.h"
#include "game/level/TapToStart.h"
#include "game/level/ThemeMusic.h"
#include "game/levelend/LevelEndAcrossManager.h"
#include "game/levelend/LevelEndManager.h"
#include "game/player/PlayerController.h"
#include "game/rewards/WorldAdHandler.h"
#include "platform/audio/SoundAssets.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/FieldChecks.h"
#include "platform/content/JsonLookup.h"
#include "platform/content/ReadContext.h"
#include "platform/content/TypeRegistry.h"
#include "platform/runtime/Reach.h"

namespace {

// Catches at reading time what would otherwise show only in play: with an empty list
// InitCalculateSubLevelToEnjoy can only log an error and keep the old area.
void ValidateTheme(const BrezzoLevelManager::Themes& theme, Platform::ReadContext& context) {
    if (theme.subLevels.empty()) context.FieldError("subLevels", "a theme needs at least one sub-level template");
    // Opened after the empty-list check, since FieldError is given the field's name itself. With
    // the entry step below, an unset third template is reported under subLevels, index 2.
    Platform::ReadContext::Step step(context, "subLevels");
    // Goes through the whole list, because an unset entry in the middle would come to light only
    // once the player had won the sub-levels before it.
    for (std::size_t i = 0; i < theme.subLevels.size(); ++i)
        if (!theme.subLevels[i]) {
            Platform::ReadContext::Step entry(context, i);
            context.Error("a sub-level template must be set");
        }
}

void ValidateLevel(const BrezzoLevelManager& level, Platform::ReadContext& context) {
    if (level.THEMES.empty()) {
        context.FieldError("THEMES", "the level needs at least one theme");
        // Stops here, as with no themes any default index would be out of range and the same gap
        // would be reported twice.
        return;
    }
    // An unset handle is passed over here; the field's Required attribute covers that case.
    if (level.ActiveThemeIndex) {
        // The default is what a game without a save starts from, so it has to fit the list. A
        // saved index that does not fit is dealt with by InitLevel when the level starts.
        const int active = level.ActiveThemeIndex->DefaultValue();
        // With 3 themes, 0 to 2 pass, while -1 and 3 are reported.
        if (active < 0 || static_cast<std::size_t>(active) >= level.THEMES.size())
            context.FieldError("ActiveThemeIndex", "the default active theme index " + std::to_string(active) +
                                                       " (of \"" + level.ActiveThemeIndex->Id + "\") is outside the " +
                                                       std::to_string(level.THEMES.size()) + " themes");
    }
}

// The anchor is checked because SelectAndInstantiateNextLevel returns without a message when it is
// unset, and the next area would simply not be there.
void ValidateSubLevel(const BrezzoSubLevelManager& subLevel, Platform::ReadContext& context) {
    if (!subLevel.nextLevelToSpawn)
        context.FieldError("nextLevelToSpawn", "must be set: the anchor for the passive clone of the next sub-level");
}

// Works on raw JSON, before any object has to exist. The path handed to CollectComponents is empty
// because only a yes or no is wanted and the locations are dropped.
bool HoldsComponent(const nlohmann::json& node, std::string_view kind) {
    std::vector<Platform::LocatedNode> components;
    Platform::CollectComponents(node, "", components);
    return std::any_of(components.begin(), components.end(), [kind](const Platform::LocatedNode& component) {
        return Platform::TextMember(*component.node, "type") == kind;
    });
}

// The logo hands over to the scene after it, so it cannot be the last one.
void ValidateLogoHandOver(const Platform::ContentLibrary& library, std::vector<Platform::ContentProblem>& problems) {
    const auto& order = library.BuildOrder();
    // Without scenes there is no last one, and calling back() on an empty list is undefined.
    if (order.empty()) return;
    const nlohmann::json* last = library.SceneDocument(order.back());
    // A last scene with no readable document, or with no objects array, is passed over: this check
    // judges only where the logo stands.
    if (!last || !last->is_object()) return;
    const auto objects = last->find("objects");
    if (objects == last->end() || !objects->is_array()) return;
    // Each top-level object holding the logo gives one problem, located by its index: the third
    // object is reported at /objects/2.
    for (std::size_t i = 0; i < objects->size(); ++i)
        if (HoldsComponent((*objects)[i], "LogoSceneManager"))
            problems.push_back({"scenes/" + order.back() + ".json", "/objects/" + std::to_string(i),
                                "a LogoSceneManager hands over to the next scene of the build order, but \"" +
                                    order.back() + "\" is the last one in build.json"});
}

// The variables whose saved values make the owner's progress survive a
// restart must be in the owner's loader: a variable left out is saved by no
// one (or never read back), and the progress is lost without a word.
// `needed` lists (what, asset path) pairs of the owner.
void RequireInLoader(const std::string& file, const std::vector<Platform::LocatedNode>& components,
                     const nlohmann::json& owner, const std::vector<std::pair<std::string, std::string>>& needed,
                     std::vector<Platform::ContentProblem>& problems) {
    // The owner refers to its loader by id, so the loader is looked up among the components passed
    // in, which come from the same template or scene as the owner.
    const std::string_view loaderId = Platform::TextField(owner, "_loader");
    if (loaderId.empty()) return;  // reported by the owner's own check
    // The first component with that id settles the matter. If none has it, the loop ends without a
    // report.
    for (const Platform::LocatedNode& candidate : components) {
        if (Platform::TextMember(*candidate.node, "id") != loaderId) continue;
        // Stays empty when crefs is absent or not an array, and then every needed variable is
        // reported as left out. Entries that are not text are skipped.
        std::vector<std::string> listed;
        if (const nlohmann::json* crefs = Platform::FieldOf(*candidate.node, "crefs"); crefs && crefs->is_array())
            for (const auto& entry : *crefs)
                if (entry.is_string()) listed.push_back(entry.get<std::string>());
        // Compares the asset paths as plain text, so a path must be spelled the same in the owner
        // and in the loader. Each variable left out gets its own problem, placed at the loader's
        // crefs, where the entry has to be added.
        for (const auto& [what, asset] : needed)
            if (std::find(listed.begin(), listed.end(), asset) == listed.end())
                problems.push_back({file, candidate.path + "/fields/crefs",
                                    "the loader does not list \"" + asset + "\" (" + what +
                                        "), so that progress would not survive a restart"});
        return;
    }
}

// Makes two passes, one for each kind of owner: BrezzoLevelManager is looked for in the templates,
// GameManager in the scenes of the build order. An owner placed the other way round is not covered
// by either pass, nor is a scene left out of the build order.
void ValidateLoaderLists(const Platform::ContentLibrary& library, std::vector<Platform::ContentProblem>& problems) {
    for (const Platform::Template* objectTemplate : library.Templates()) {
        std::vector<Platform::LocatedNode> components;
        // Starts from an empty path, so the reported locations count from the root of the
        // template's file.
        CollectComponents(objectTemplate->Root(), "", components);
        for (const Platform::LocatedNode& component : components) {
            if (Platform::TextMember(*component.node, "type") != "BrezzoLevelManager") continue;
            // The diamonds and the theme prices are not asked for: the player saves its diamonds
            // itself, and a price keeps its default.
            std::vector<std::pair<std::string, std::string>> needed;
            // An unset field reads as empty text and is left out; otherwise the loader would be
            // faulted for not listing an asset with no name.
            for (const char* field : {"BrezzoLevelIndex", "ActiveThemeIndex"})
                if (const std::string_view asset = Platform::TextField(*component.node, field); !asset.empty())
                    needed.emplace_back(field, asset);
            // Every theme adds its ownership and its own counter, labelled with its position. A
            // level with 2 themes and all fields set therefore needs 2 + 2 * 2 = 6 variables in
            // its loader.
            if (const nlohmann::json* themes = Platform::FieldOf(*component.node, "THEMES");
                themes && themes->is_array())
                for (std::size_t i = 0; i < themes->size(); ++i)
                    for (const char* field : {"isThemeActive", "themeActiveLevelIndexCref"})
                        if (const std::string_view asset = Platform::TextMember((*themes)[i], field); !asset.empty())
                            needed.emplace_back("theme " + std::to_string(i) + "'s " + field, asset);
            RequireInLoader(objectTemplate->File(), components, *component.node, needed, problems);
        }
    }
    for (const std::string& scene : library.BuildOrder()) {
        const nlohmann::json* document = library.SceneDocument(scene);
        // A scene without a usable document is skipped, and the loop carries on with the next one.
        if (!document || !document->is_object()) continue;
        const auto objects = document->find("objects");
        if (objects == document->end() || !objects->is_array()) continue;
        std::vector<Platform::LocatedNode> components;
        // All objects of the scene are gathered into one list before any manager is checked, so a
        // GameManager and its loader may sit on different objects. The prefix gives each component
        // its full path within the scene file.
        for (std::size_t i = 0; i < objects->size(); ++i)
            CollectComponents((*objects)[i], "/objects/" + std::to_string(i), components);
        for (const Platform::LocatedNode& component : components) {
            if (Platform::TextMember(*component.node, "type") != "GameManager") continue;
            std::vector<std::pair<std::string, std::string>> needed;
            // The same rule as for the level's fields: only variables that are set have to be in
            // the loader.
            for (const char* field : {"currentLevelIndex", "rndLevelIndex"})
                if (const std::string_view asset = Platform::TextField(*component.node, field); !asset.empty())
                    needed.emplace_back(field, asset);
            RequireInLoader("scenes/" + scene + ".json", components, *component.node, needed, problems);
        }
    }
}

}  // namespace

void RegisterLevelTypes() {
    // The core types go in ahead of the level types that build on them through Base.
    Nolvo::Core::RegisterCoreTypes();
    // Both interfaces are given a function instead of a pointer, because the level may not exist
    // yet at registration and is replaced later. The function reads the weak handle when it is
    // called, so it gives the current level, or null when there is none.
    Platform::Reach<LevelInPlay>::From([]() -> LevelInPlay* { return BrezzoLevelManager::instance.Get(); });
    Platform::Reach<ThemeShelf>::From([]() -> ThemeShelf* { return BrezzoLevelManager::instance.Get(); });
    // The quoted names below are what the level data is matched against. A C++ member can be
    // renamed freely, but changing its string cuts off the data that uses the old one.
    Platform::TypeRegistry& registry = Platform::TypeRegistry::Instance();
    registry.RegisterComponent<LogoSceneManager>("LogoSceneManager");
    registry.AddContentValidator("LogoSceneManager hand-over", &ValidateLogoHandOver);
    registry.AddContentValidator("level loaders", &ValidateLoaderLists);
    registry.RegisterComponent<BrezzoSubLevelManager>(
        "BrezzoSubLevelManager", [](Platform::TypeBuilder<BrezzoSubLevelManager>& type) {
            // No field is marked Required: InitLevel copes with an unset registry, player or ad
            // handler, and the one field the set-up insists on, the anchor, is left to
            // ValidateSubLevel.
            type.Field("collectableManager", &BrezzoSubLevelManager::collectableManager)
                .Field("levelEndManager", &BrezzoSubLevelManager::levelEndManager)
                .Field("playerController", &BrezzoSubLevelManager::playerController)
                .Field("LevelEndAcrossManager", &BrezzoSubLevelManager::LevelEndAcrossManager)
                .Field("nextLevelToSeenable", &BrezzoSubLevelManager::nextLevelToSeenable)
                .Field("worldAdHandler", &BrezzoSubLevelManager::worldAdHandler)
                .Field("coreLevelIndex", &BrezzoSubLevelManager::coreLevelIndex)
                .Field("nextLevelToSpawn", &BrezzoSubLevelManager::nextLevelToSpawn)
                .Field("levelRoot", &BrezzoSubLevelManager::levelRoot)
                .Method("InitLevel", &BrezzoSubLevelManager::InitLevel)
                .Method("SelectAndInstantiateNextLevel", &BrezzoSubLevelManager::SelectAndInstantiateNextLevel)
                .Validate(&ValidateSubLevel);
        });
    // A record rather than a component, since a theme is only an entry of THEMES and has no scene
    // object of its own.
    registry.RegisterRecord<BrezzoLevelManager::Themes>(
        "BrezzoLevelManager.Themes", [](Platform::TypeBuilder<BrezzoLevelManager::Themes>& type) {
            using Themes = BrezzoLevelManager::Themes;
            // The three variables are required because the level manager reads them without a null
            // test. The list of sub-levels is judged by ValidateTheme instead, which also looks at
            // its entries.
            type.Field("isThemeActive", &Themes::isThemeActive, Platform::FieldAttribute::Required())
                .Field("themePrice", &Themes::themePrice, Platform::FieldAttribute::Required())
                .Field("themeActiveLevelIndexCref", &Themes::themeActiveLevelIndexCref,
                       Platform::FieldAttribute::Required())
                .Field("subLevels", &Themes::subLevels)
                .Validate(&ValidateTheme);
        });
    registry.RegisterComponent<BrezzoLevelManager>(
        "BrezzoLevelManager", [](Platform::TypeBuilder<BrezzoLevelManager>& type) {
            // Required marks the handles that the level uses without testing them.
            // BZ_loadNextLevel is not used by the class and may stay unset, and THEMES is left to
            // ValidateLevel. The clone in play is not listed, as it is set while the game runs and
            // does not come from data. The methods are named so that events in the data can call
            // them.
            type.Base<Nolvo::Core::LevelManager>()
                .Field("BZ_postLevelAwake", &BrezzoLevelManager::BZ_postLevelAwake,
                       Platform::FieldAttribute::Required())
                .Field("BZ_showWinPanel", &BrezzoLevelManager::BZ_showWinPanel, Platform::FieldAttribute::Required())
                .Field("BZ_loadNextLevel", &BrezzoLevelManager::BZ_loadNextLevel)
                .Field("_loader", &BrezzoLevelManager::_loader, Platform::FieldAttribute::Required())
                .Field("BrezzoLevelIndex", &BrezzoLevelManager::BrezzoLevelIndex, Platform::FieldAttribute::Required())
                .Field("ActiveThemeIndex", &BrezzoLevelManager::ActiveThemeIndex, Platform::FieldAttribute::Required())
                .Field("playerDiamondCount", &BrezzoLevelManager::playerDiamondCount,
                       Platform::FieldAttribute::Required())
                .Field("THEMES", &BrezzoLevelManager::THEMES)
                .Method("InitCalculateSubLevelToEnjoy", &BrezzoLevelManager::InitCalculateSubLevelToEnjoy)
                .Method("ChangeThemeBasedOnInput", &BrezzoLevelManager::ChangeThemeBasedOnInput)
                .Method("SelectTheme", &BrezzoLevelManager::SelectTheme)
                .Method("ShowWinPanel", &BrezzoLevelManager::ShowWinPanel)
                .Method("WinEvent", &BrezzoLevelManager::WinEvent)
                .Method("LoseEvent", &BrezzoLevelManager::LoseEvent)
                .Validate(&ValidateLevel);
        });
    registry.RegisterComponent<Nolvo::Example::CounterLevel>(
        "CounterLevel", [](Platform::TypeBuilder<Nolvo::Example::CounterLevel>& type) {
            using Nolvo::Example::CounterLevel;
            // The data can set the starting counter but not clicksToWin, which is a constant. No
            // method is exposed, as the level is driven by Update alone.
            type.Base<Nolvo::Core::LevelManager>()
                .Field("counter", &CounterLevel::counter)
                .Field("playerInlevelScore", &CounterLevel::playerInlevelScore)
                .Field("revealLeadderBoard", &CounterLevel::revealLeadderBoard)
                .Field("WinGameEvent", &CounterLevel::WinGameEvent)
                .Field("LoseGameEvent", &CounterLevel::LoseGameEvent)
                .Field("EndLevelEvent", &CounterLevel::EndLevelEvent)
                .Field("playerMoney", &CounterLevel::playerMoney);
        });
    registry.RegisterComponent<DuplicateInputDestroyer>("DuplicateInputDestroyer");
    Platform::RegisterAudioTypes();
    registry.RegisterComponent<ThemeMusic>("ThemeMusic", [](Platform::TypeBuilder<ThemeMusic>& type) {
        type.Field("ActiveThemeIndex", &ThemeMusic::ActiveThemeIndex)
            .Field("loops", &ThemeMusic::loops)
            .Validate([](const ThemeMusic& music, Platform::ReadContext& context) {
                // The shared field checks are enough here, so this type has no validator function
                // of its own above.
                Platform::RequireSet(music.ActiveThemeIndex, "ActiveThemeIndex", context);
                Platform::RequireEntries(music.loops, "loops", context);
            });
    });
    registry.RegisterComponent<TapToStart>(
        "TapToStart", [](Platform::TypeBuilder<TapToStart>& type) { type.Field("OnClick", &TapToStart::OnClick); });
}
