#include "game/level/LevelTypes.h"

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/core/CoreTypes.h"
#include "framework/cref/CrefBOOL.h"
#include "framework/cref/CrefEvent.h"
#include "framework/cref/CrefINT.h"
#include "framework/cref/CrefLoader.h"
#include "framework/cref/CrefULONG.h"
#include "game/level/BrezzoLevelManager.h"
#include "game/level/BrezzoSubLevelManager.h"
#include "game/level/CounterLevel.h"
#include "game/level/LogoSceneManager.h"
#include "game/level/TapToStart.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/ReadContext.h"
#include "platform/content/TypeRegistry.h"
#include "publisher_sdk/PublisherSdkTypes.h"

namespace {

template <class Reference>
void RequireSet(const Reference& reference, std::string_view field, Platform::ReadContext& context) {
    if (!reference) context.FieldError(field, "must be set");
}

void ValidateTheme(const BrezzoLevelManager::Themes& theme, Platform::ReadContext& context) {
    RequireSet(theme.isThemeActive, "isThemeActive", context);
    RequireSet(theme.themePrice, "themePrice", context);
    RequireSet(theme.themeActiveLevelIndexCref, "themeActiveLevelIndexCref", context);
    if (theme.subLevels.empty()) context.FieldError("subLevels", "a theme needs at least one sub-level template");
    Platform::ReadContext::Step step(context, "subLevels");
    for (std::size_t i = 0; i < theme.subLevels.size(); ++i)
        if (!theme.subLevels[i]) {
            Platform::ReadContext::Step entry(context, i);
            context.Error("a sub-level template must be set");
        }
}

void ValidateLevel(const BrezzoLevelManager& level, Platform::ReadContext& context) {
    RequireSet(level.BZ_postLevelAwake, "BZ_postLevelAwake", context);
    RequireSet(level.BZ_showWinPanel, "BZ_showWinPanel", context);
    RequireSet(level._loader, "_loader", context);
    RequireSet(level.BrezzoLevelIndex, "BrezzoLevelIndex", context);
    RequireSet(level.ActiveThemeIndex, "ActiveThemeIndex", context);
    RequireSet(level.playerDiamondCount, "playerDiamondCount", context);
    if (level.THEMES.empty()) {
        context.FieldError("THEMES", "the level needs at least one theme");
        return;
    }
    if (level.ActiveThemeIndex) {
        const int active = level.ActiveThemeIndex->DefaultValue();
        if (active < 0 || static_cast<std::size_t>(active) >= level.THEMES.size())
            context.FieldError("ActiveThemeIndex", "the default active theme index " + std::to_string(active) +
                                                       " (of \"" + level.ActiveThemeIndex->Id + "\") is outside the " +
                                                       std::to_string(level.THEMES.size()) + " themes");
    }
}

void ValidateSubLevel(const BrezzoSubLevelManager& subLevel, Platform::ReadContext& context) {
    if (!subLevel.nextLevelToSpawn)
        context.FieldError("nextLevelToSpawn", "must be set: the anchor for the passive clone of the next sub-level");
}

bool HoldsComponent(const nlohmann::json& node, std::string_view kind) {
    if (!node.is_object()) return false;
    if (const auto components = node.find("components"); components != node.end() && components->is_array())
        for (const auto& component : *components)
            if (component.is_object() && component.value("type", "") == kind) return true;
    if (const auto children = node.find("children"); children != node.end() && children->is_array())
        for (const auto& child : *children)
            if (HoldsComponent(child, kind)) return true;
    return false;
}

// The logo hands over to the scene after it, so it cannot be the last one.
void ValidateLogoHandOver(const Platform::ContentLibrary& library, std::vector<Platform::ContentProblem>& problems) {
    const auto& order = library.BuildOrder();
    if (order.empty()) return;
    const nlohmann::json* last = library.SceneDocument(order.back());
    if (!last || !last->is_object()) return;
    const auto objects = last->find("objects");
    if (objects == last->end() || !objects->is_array()) return;
    for (std::size_t i = 0; i < objects->size(); ++i)
        if (HoldsComponent((*objects)[i], "LogoSceneManager"))
            problems.push_back({"scenes/" + order.back() + ".json", "/objects/" + std::to_string(i),
                                "a LogoSceneManager hands over to the next scene of the build order, but \"" +
                                    order.back() + "\" is the last one in build.json"});
}

}  // namespace

void RegisterLevelTypes() {
    Nolvo::Core::RegisterCoreTypes();
    Quillon::RegisterPublisherSdkTypes();
    Platform::TypeRegistry& registry = Platform::TypeRegistry::Instance();
    registry.RegisterComponent<LogoSceneManager>("LogoSceneManager");
    registry.AddContentValidator("LogoSceneManager hand-over", &ValidateLogoHandOver);
    registry.RegisterComponent<BrezzoSubLevelManager>(
        "BrezzoSubLevelManager", [](Platform::TypeBuilder<BrezzoSubLevelManager>& type) {
            type.Field("nextLevelToSeenable", &BrezzoSubLevelManager::nextLevelToSeenable)
                .Field("coreLevelIndex", &BrezzoSubLevelManager::coreLevelIndex)
                .Field("nextLevelToSpawn", &BrezzoSubLevelManager::nextLevelToSpawn)
                .Field("levelRoot", &BrezzoSubLevelManager::levelRoot)
                .Method("InitLevel", &BrezzoSubLevelManager::InitLevel)
                .Method("SelectAndInstantiateNextLevel", &BrezzoSubLevelManager::SelectAndInstantiateNextLevel)
                .Validate(&ValidateSubLevel);
        });
    registry.RegisterRecord<BrezzoLevelManager::Themes>(
        "BrezzoLevelManager.Themes", [](Platform::TypeBuilder<BrezzoLevelManager::Themes>& type) {
            using Themes = BrezzoLevelManager::Themes;
            type.Field("isThemeActive", &Themes::isThemeActive)
                .Field("themePrice", &Themes::themePrice)
                .Field("themeActiveLevelIndexCref", &Themes::themeActiveLevelIndexCref)
                .Field("subLevels", &Themes::subLevels)
                .Validate(&ValidateTheme);
        });
    registry.RegisterComponent<BrezzoLevelManager>(
        "BrezzoLevelManager", [](Platform::TypeBuilder<BrezzoLevelManager>& type) {
            type.Base<Nolvo::Core::LevelManager>()
                .Field("BZ_postLevelAwake", &BrezzoLevelManager::BZ_postLevelAwake)
                .Field("BZ_showWinPanel", &BrezzoLevelManager::BZ_showWinPanel)
                .Field("BZ_loadNextLevel", &BrezzoLevelManager::BZ_loadNextLevel)
                .Field("_loader", &BrezzoLevelManager::_loader)
                .Field("BrezzoLevelIndex", &BrezzoLevelManager::BrezzoLevelIndex)
                .Field("ActiveThemeIndex", &BrezzoLevelManager::ActiveThemeIndex)
                .Field("playerDiamondCount", &BrezzoLevelManager::playerDiamondCount)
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
            type.Base<Nolvo::Core::LevelManager>()
                .Field("counter", &CounterLevel::counter)
                .Field("playerInlevelScore", &CounterLevel::playerInlevelScore)
                .Field("revealLeadderBoard", &CounterLevel::revealLeadderBoard)
                .Field("WinGameEvent", &CounterLevel::WinGameEvent)
                .Field("LoseGameEvent", &CounterLevel::LoseGameEvent)
                .Field("EndLevelEvent", &CounterLevel::EndLevelEvent)
                .Field("playerMoney", &CounterLevel::playerMoney);
        });
    registry.RegisterComponent<TapToStart>("TapToStart", [](Platform::TypeBuilder<TapToStart>& type) {
        type.Field("OnClick", &TapToStart::OnClick);
    });
}
