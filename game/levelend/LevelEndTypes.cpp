/*
 * Describes the level end's components to the content registry: their fields, the methods callable
 * by name, and the checks run on level data. The checks hold letters and bridge together, since
 * the drive across starts only when the last listed letter is used up. The list must therefore
 * match the letters placed under letterParent, and the bridge needs a segment for each.
 */
#include "game/levelend/LevelEndTypes.h"

#include <string>

#include "framework/cref/CrefINT.h"
#include "framework/cref/CrefTypes.h"
#include "framework/cref/CrefULONG.h"
#include "game/collection/Collectable.h"
#include "game/collection/CollectionTypes.h"
#include "game/collection/Letter.h"
#include "game/levelend/LevelEndAcrossManager.h"
#include "game/levelend/LevelEndManager.h"
#include "game/levelend/LevelScoreCounter.h"
#include "platform/content/FieldChecks.h"
#include "platform/content/ReadContext.h"
#include "platform/content/TypeRegistry.h"
#include "platform/runtime/Reach.h"
#include "platform/runtime/SceneObject.h"

namespace {

// Starts at the parent, so a transform is not under itself, while a child at any depth is.
bool IsUnder(const Platform::Transform& transform, const Platform::Transform& ancestor) {
    for (const Platform::Transform* at = transform.Parent(); at; at = at->Parent())
        if (at == &ancestor) return true;
    return false;
}

// The bridge manager sits before the level-end manager on the same object,
// so its segments are read when this check runs.
void ValidateManager(const LevelEndManager& manager, Platform::ReadContext& context) {
    // The drive starts when removing a letter empties the list, so a list empty from the outset
    // would never start it.
    if (manager.letters.empty()) context.FieldError("letters", "the level end needs at least one letter");
    Platform::RequireEntries(manager.letters, "letters", context);
    // An empty handle skips only the checks that need it: without letterParent the segment count
    // below is still compared.
    if (manager.letterParent) {
        {
            // The inner block ends this step before the later checks, which name the field
            // themselves.
            Platform::ReadContext::Step step(context, "letters");
            for (std::size_t i = 0; i < manager.letters.size(); ++i) {
                const auto& letter = manager.letters[i];
                // An empty entry has no object to inspect, but still counts in the index: the
                // letter after an empty entry 0 is reported as entry 1.
                if (!letter) continue;
                Platform::ReadContext::Step entry(context, i);
                // The list holds Collectable handles, so another kind of collectable fits it too;
                // the cast finds those. An entry gets at most one of the two errors.
                if (!dynamic_cast<const Letter*>(letter.Get()))
                    context.Error("\"" + letter->GetSceneObject().Name() + "\" is not a Letter");
                else if (!IsUnder(letter->GetTransform(), *manager.letterParent))
                    context.Error("the letter \"" + letter->GetSceneObject().Name() +
                                  "\" is not under letterParent, so it would show before the goal is reached");
            }
        }
        // A letter left out of the list builds a segment but never lets the
        // drive start.
        for (const Letter* placed : manager.letterParent->GetSceneObject().GetComponentsInChildren<Letter>(true)) {
            // The reverse of the loop above: that one finds listed letters placed elsewhere, this
            // one finds placed letters missing from the list.
            bool listed = false;
            for (const auto& letter : manager.letters) listed = listed || letter.Get() == placed;
            if (!listed)
                context.FieldError("letters", "does not list the letter \"" + placed->GetSceneObject().Name() +
                                                  "\" placed under letterParent: the drive across would never start");
        }
    }
    // Spare segments are allowed: 4 letters with 5 segments pass, 5 letters with 4 do not.
    if (manager.levelEndAcrossManager && manager.levelEndAcrossManager->bridgeParts.size() < manager.letters.size())
        context.FieldError("letters", "holds " + std::to_string(manager.letters.size()) +
                                          " letters but the bridge has only " +
                                          std::to_string(manager.levelEndAcrossManager->bridgeParts.size()) +
                                          " segments (bridgeParts); each letter builds one");
}

// Looks at the entries only; whether there are enough is judged in ValidateManager, which knows
// the letters as well.
void ValidateAcross(const LevelEndAcrossManager& across, Platform::ReadContext& context) {
    Platform::RequireEntries(across.bridgeParts, "bridgeParts", context);
}

}  // namespace

void RegisterLevelEndTypes() {
    Nolvo::Cref::RegisterCrefTypes();
    RegisterCollectionTypes();
    // Code that knows only AreaEnd reaches the level end this way. The lambda reads instance when
    // called, so registering before a manager exists is fine.
    Platform::Reach<AreaEnd>::From([]() -> AreaEnd* { return LevelEndManager::instance.Get(); });
    Platform::TypeRegistry& registry = Platform::TypeRegistry::Instance();
    registry.RegisterComponent<LevelEndAcrossManager>(
        "LevelEndAcrossManager", [](Platform::TypeBuilder<LevelEndAcrossManager>& type) {
            type.Field("startPos", &LevelEndAcrossManager::startPos, Platform::FieldAttribute::Required())
                .Field("endPos", &LevelEndAcrossManager::endPos, Platform::FieldAttribute::Required())
                .Field("bridgeParts", &LevelEndAcrossManager::bridgeParts)
                .Field("bridgePartCounter", &LevelEndAcrossManager::bridgePartCounter)
                .Method("GoTowardsStartPos", &LevelEndAcrossManager::GoTowardsStartPos)
                .Method("GoTowardsEndPos", &LevelEndAcrossManager::GoTowardsEndPos)
                .Validate(&ValidateAcross);
        });
    registry.RegisterComponent<LevelEndManager>("LevelEndManager", [](Platform::TypeBuilder<LevelEndManager>& type) {
        // The methods named here take no arguments; RemoveLetter needs the collectable and is left
        // to callers in code.
        type.Field("letters", &LevelEndManager::letters)
            .Field("letterParent", &LevelEndManager::letterParent, Platform::FieldAttribute::Required())
            .Field("levelEndAcrossManager", &LevelEndManager::levelEndAcrossManager,
                   Platform::FieldAttribute::Required())
            .Field("progressBarStep", &LevelEndManager::progressBarStep, Platform::FieldAttribute::Required())
            .Method("Init", &LevelEndManager::Init)
            .Method("SpawnNextLevelLetters", &LevelEndManager::SpawnNextLevelLetters)
            .Method("StartChangingLevel", &LevelEndManager::StartChangingLevel)
            .Method("GoNextLevel", &LevelEndManager::GoNextLevel)
            .Validate(&ValidateManager);
    });
    registry.RegisterComponent<LevelScoreCounter>(
        "LevelScoreCounter", [](Platform::TypeBuilder<LevelScoreCounter>& type) {
            // The counter's private state is not registered, so level data supplies just the two
            // number handles.
            type.Field("playerMoney", &LevelScoreCounter::playerMoney, Platform::FieldAttribute::Required())
                .Field("playerInLevelScore", &LevelScoreCounter::playerInLevelScore,
                       Platform::FieldAttribute::Required());
        });
}
