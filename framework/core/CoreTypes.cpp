/*
 * Tells the content layer which fields and methods of the level, game and UI effects managers can
 * be reached by name, and which fields must be given. RegisterCoreTypes is the single entry point:
 * it registers the kinds these components build on, then the components themselves. The game
 * manager also gets a check of its level lists.
 */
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
#include "platform/content/FieldChecks.h"
#include "platform/content/ReadContext.h"
#include "platform/content/TypeRegistry.h"
#include "platform/render/RenderTypes.h"

namespace Nolvo::Core {

namespace {

using Platform::RequireEntries;

// An empty RandomLevels is accepted, since GameManager::Awake then fills it from Levels. An empty
// Levels is an error, as nothing could be played, and so is an unset entry in either list.
void ValidateGameManager(const GameManager& manager, Platform::ReadContext& context) {
    if (manager.Levels.empty()) context.FieldError("Levels", "the game needs at least one level template");
    RequireEntries(manager.Levels, "Levels", context, "a level template must be set");
    RequireEntries(manager.RandomLevels, "RandomLevels", context, "a level template must be set");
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
        // The handles marked Required are dereferenced by GameManager without a null check, so a
        // new field used that way needs the mark too. The two level lists carry no mark:
        // ValidateGameManager looks after them.
        type.Field("Levels", &GameManager::Levels)
            .Field("RandomLevels", &GameManager::RandomLevels)
            .Field("_crefBrain", &GameManager::_crefBrain, Platform::FieldAttribute::Required())
            .Field("_PostGameAwakeEvent", &GameManager::_PostGameAwakeEvent, Platform::FieldAttribute::Required())
            .Field("currentLevelIndex", &GameManager::currentLevelIndex, Platform::FieldAttribute::Required())
            .Field("rndLevelIndex", &GameManager::rndLevelIndex, Platform::FieldAttribute::Required())
            .Field("_loader", &GameManager::_loader, Platform::FieldAttribute::Required())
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
