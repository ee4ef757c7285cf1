#include "framework/core/CoreTypes.h"

#include <string>
#include <string_view>
#include <vector>

#include "framework/core/GameManager.h"
#include "framework/core/LevelManager.h"
#include "framework/core/UIEffectsManager.h"
#include "framework/cref/CrefBrain.h"
#include "framework/cref/CrefEvent.h"
#include "framework/cref/CrefINT.h"
#include "framework/cref/CrefLoader.h"
#include "framework/cref/CrefTypes.h"
#include "platform/content/ReadContext.h"
#include "platform/content/TypeRegistry.h"
#include "platform/render/RenderTypes.h"

namespace Nolvo::Core {

namespace {

template <class Reference>
void RequireSet(const Reference& reference, std::string_view field, Platform::ReadContext& context) {
    if (!reference) context.FieldError(field, "must be set");
}

void RequireEntries(const std::vector<Platform::TemplateRef<LevelManager>>& list, std::string_view field,
                    Platform::ReadContext& context) {
    Platform::ReadContext::Step step(context, field);
    for (std::size_t i = 0; i < list.size(); ++i)
        if (!list[i]) {
            Platform::ReadContext::Step entry(context, i);
            context.Error("a level template must be set");
        }
}

void ValidateGameManager(const GameManager& manager, Platform::ReadContext& context) {
    if (manager.Levels.empty()) context.FieldError("Levels", "the game needs at least one level template");
    RequireEntries(manager.Levels, "Levels", context);
    RequireEntries(manager.RandomLevels, "RandomLevels", context);
    RequireSet(manager._crefBrain, "_crefBrain", context);
    RequireSet(manager._PostGameAwakeEvent, "_PostGameAwakeEvent", context);
    RequireSet(manager.currentLevelIndex, "currentLevelIndex", context);
    RequireSet(manager.rndLevelIndex, "rndLevelIndex", context);
    RequireSet(manager._loader, "_loader", context);
}

}  // namespace

void RegisterCoreTypes() {
    Cref::RegisterCrefTypes();
    Platform::RegisterRenderTypes();
    Platform::TypeRegistry& registry = Platform::TypeRegistry::Instance();
    registry.RegisterComponent<LevelManager>("LevelManager", [](Platform::TypeBuilder<LevelManager>& type) {
        type.Method("InitLevel", &LevelManager::InitLevel);
    });
    registry.RegisterComponent<GameManager>("GameManager", [](Platform::TypeBuilder<GameManager>& type) {
        type.Field("Levels", &GameManager::Levels)
            .Field("RandomLevels", &GameManager::RandomLevels)
            .Field("_crefBrain", &GameManager::_crefBrain)
            .Field("_PostGameAwakeEvent", &GameManager::_PostGameAwakeEvent)
            .Field("currentLevelIndex", &GameManager::currentLevelIndex)
            .Field("rndLevelIndex", &GameManager::rndLevelIndex)
            .Field("_loader", &GameManager::_loader)
            .Method("LoadLevel", &GameManager::LoadLevel)
            .Method("LoadCurrentLevel", &GameManager::LoadCurrentLevel)
            .Method("LoadNextLevel", &GameManager::LoadNextLevel)
            .Validate(&ValidateGameManager);
    });
    registry.RegisterComponent<UIEffectsManager>("UIEffectsManager", [](Platform::TypeBuilder<UIEffectsManager>& type) {
        type.Field("MyCam", &UIEffectsManager::MyCam).Method("AssignToCamera", &UIEffectsManager::AssignToCamera);
    });
}

}  // namespace Nolvo::Core
