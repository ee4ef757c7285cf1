/*
 * Tells the content system how the player's components are read from level data: which fields
 * exist, which are required or limited to a range, and which methods can be reached by name.
 * RegisterPlayerTypes is the entry point and hands each component's description to the type
 * registry. Checks work on two levels: a Validate function looks at one component that has been
 * read, while the content validator walks the raw JSON of templates and scenes to compare fields
 * of two different components. Both report problems instead of changing the data.
 */
#include "game/player/PlayerTypes.h"

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/cref/CrefINT.h"
#include "framework/cref/CrefTypes.h"
#include "framework/cref/CrefULONG.h"
#include "game/collection/AreaEnd.h"
#include "game/collection/CollectableRotator.h"
#include "game/collection/StorageController.h"
#include "game/player/ArrowRoot.h"
#include "game/player/DropTarget.h"
#include "game/player/JoystickHandler.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerSizeManager.h"
#include "game/player/TornadoMotion.h"
#include "game/player/TornadoPointRotator.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/FieldChecks.h"
#include "platform/content/JsonLookup.h"
#include "platform/content/ReadContext.h"
#include "platform/content/TypeBuilder.h"
#include "platform/content/TypeRegistry.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/FollowBody.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/RigCamera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FloatingJoystick.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiTypes.h"

namespace {

using Platform::RequireEntries;

// Without a FollowBody, UpdateSizeTornado scales the mesh and then returns before it moves the
// camera, so the tornado would grow while the view stayed put. A missing camera is not reported
// here, because the field itself is registered as Required.
void ValidatePlayer(const PlayerController& player, Platform::ReadContext& context) {
    if (player.gameCam && !player.gameCam->GetFollowBody())
        context.FieldError("gameCam",
                           "the rig camera needs a FollowBody on its object: the size level moves its offset");
}

// Neither list carries a Required attribute in its field registration, so this is where their
// entries are checked.
void ValidateMotion(const TornadoMotion& motion, Platform::ReadContext& context) {
    RequireEntries(motion.tornadoMeshRenderers, "tornadoMeshRenderers", context);
    RequireEntries(motion.tornadoEmmiters, "tornadoEmmiters", context);
}

// The objects of one file with their JSON pointers, nested templates left out
// (their ids live in their own files).
struct ObjectNode {
    // Borrowed from the parsed document, which must outlive the list and stay unchanged while the
    // list is in use.
    const nlohmann::json* node;
    // Counted from the object the walk started at, not from the top of the file.
    std::string path;
};

// Walks depth first and lists a parent before its children, which fixes the order FindReferenced
// searches in. The second child of the root's first child gets the path "/children/0/children/1".
void CollectObjects(const nlohmann::json& object, const std::string& path, std::vector<ObjectNode>& out) {
    // Returning here drops the whole subtree, so children written under a template instance are
    // not listed either.
    if (!object.is_object() || object.contains("template")) return;
    out.push_back({&object, path});
    // An object with no children, or with a children entry that is not an array, is simply a leaf.
    if (const auto children = object.find("children"); children != object.end() && children->is_array())
        for (std::size_t i = 0; i < children->size(); ++i)
            CollectObjects((*children)[i], path + "/children/" + std::to_string(i), out);
}

// The component of `kind` that a reference names: the component with that
// id, or the first of that kind on the object with that id.
const nlohmann::json* FindReferenced(const std::vector<ObjectNode>& objects, std::string_view id,
                                     std::string_view kind) {
    // An empty reference names nothing, so it must not be compared with the ids below.
    if (id.empty()) return nullptr;
    for (const ObjectNode& object : objects) {
        // When the object itself carries the id, the components' own ids no longer matter and only
        // the kind decides. If object "bag" holds a collider and then a StorageController, looking
        // up "bag" as a StorageController skips the collider and returns the second component.
        const bool objectNamed = Platform::TextMember(*object.node, "id") == id;
        const nlohmann::json* components = Platform::Member(*object.node, "components");
        if (!components || !components->is_array()) continue;
        for (const nlohmann::json& component : *components)
            if (Platform::TextMember(component, "type") == kind &&
                (objectNamed || Platform::TextMember(component, "id") == id))
                return &component;
    }
    // Also the result when the id exists but belongs to a component of another kind, or lies
    // inside a nested template that was not collected.
    return nullptr;
}

// The capacity reward raises the player's capacity variable for 30 s; it
// only reaches the storage when that is the storage's own capacity level.
void CheckCapacityVariable(const std::string& file, const nlohmann::json& root,
                           std::vector<Platform::ContentProblem>& problems) {
    // The whole tree is collected before any player is looked at, so the storage may stand before
    // or after the player, or on another branch.
    std::vector<ObjectNode> objects;
    CollectObjects(root, "", objects);
    for (const ObjectNode& object : objects) {
        const auto components = object.node->find("components");
        if (components == object.node->end() || !components->is_array()) continue;
        for (std::size_t i = 0; i < components->size(); ++i) {
            const nlohmann::json& player = (*components)[i];
            if (Platform::TextMember(player, "type") != "PlayerController") continue;
            // Null when the reference is empty or leads out of this tree.
            const nlohmann::json* storage =
                FindReferenced(objects, Platform::TextField(player, "_storageController"), "StorageController");
            const std::string_view reward = Platform::TextField(player, "capacityUpgradeCref");
            const std::string_view level = storage ? Platform::TextField(*storage, "capacityUpgrade") : "";
            // Only two names that are both present and different are reported. A player whose
            // storage is not found in this tree is passed over, as there is nothing to compare.
            if (reward.empty() || level.empty() || reward == level) continue;
            // The path leads to the player's field, not the storage's. For a player that is the
            // second component of the root's first child it reads
            // "/children/0/components/1/fields/capacityUpgradeCref".
            problems.push_back({file, object.path + "/components/" + std::to_string(i) + "/fields/capacityUpgradeCref",
                                "must be the storage's capacityUpgrade (\"" + std::string(level) +
                                    "\"), or the capacity reward changes nothing"});
        }
    }
}

// Runs the same check over templates and scenes. A template has a single root object, so its paths
// are right as they come; a scene holds an array of roots, and each is checked as a tree of its
// own. A player and a storage under different scene roots are therefore not compared.
void ValidateCapacityVariables(const Platform::ContentLibrary& library,
                               std::vector<Platform::ContentProblem>& problems) {
    for (const Platform::Template* objectTemplate : library.Templates())
        CheckCapacityVariable(objectTemplate->File(), objectTemplate->Root(), problems);
    // Only scenes in the build order are visited. One without a document, or without an array of
    // objects, is skipped silently.
    for (const std::string& scene : library.BuildOrder())
        if (const nlohmann::json* document = library.SceneDocument(scene))
            if (const auto roots = document->find("objects"); roots != document->end() && roots->is_array())
                for (std::size_t i = 0; i < roots->size(); ++i) {
                    // A list of its own for each root, because the check gives paths that start at
                    // that root. Only these new problems may get the prefix; adding it to the
                    // shared list would alter the ones found earlier.
                    std::vector<Platform::ContentProblem> found;
                    CheckCapacityVariable("scenes/" + scene + ".json", (*roots)[i], found);
                    for (Platform::ContentProblem& problem : found) {
                        // For the scene's third root, "/components/0/fields/capacityUpgradeCref"
                        // becomes "/objects/2/components/0/fields/capacityUpgradeCref".
                        problem.path = "/objects/" + std::to_string(i) + problem.path;
                        problems.push_back(std::move(problem));
                    }
                }
}

}  // namespace

// PlayerController names this struct as a friend, which lets Describe take the address of the
// private LockMachineGearRotation. It has to stay outside the unnamed namespace: a struct of the
// same name in there would be a different type without that access.
struct PlayerTypeRegistration {
    static void Describe(Platform::TypeBuilder<PlayerController>& type) {
        using P = PlayerController;
        // The controller uses handles such as meshRoot and arrowRoot without a null test, so they
        // are Required. _dropZone and _levelEndManager are left optional, since the sub-level
        // fills them in after placing the tornado, and the controller tests both before use. The
        // method names are looked up as text: LockMachineGearRotationAfterDelay passes
        // "LockMachineGearRotation" to Invoke, so renaming one means renaming the other.
        type.Field("playerMoney", &P::playerMoney, Platform::FieldAttribute::Required())
            .Field("playerDiamond", &P::playerDiamond, Platform::FieldAttribute::Required())
            .Field("sizeUpgrade", &P::sizeUpgrade, Platform::FieldAttribute::Required())
            .Field("capacityUpgradeCref", &P::capacityUpgradeCref, Platform::FieldAttribute::Required())
            .Field("meshRoot", &P::meshRoot, Platform::FieldAttribute::Required())
            .Field("gameCam", &P::gameCam, Platform::FieldAttribute::Required())
            .Field("_storageController", &P::_storageController, Platform::FieldAttribute::Required())
            .Field("_collectableRotator", &P::_collectableRotator, Platform::FieldAttribute::Required())
            .Field("_dropZone", &P::_dropZone)
            .Field("_joystickHandler", &P::_joystickHandler, Platform::FieldAttribute::Required())
            .Field("_playerSizeManager", &P::_playerSizeManager, Platform::FieldAttribute::Required())
            .Field("arrowRoot", &P::arrowRoot, Platform::FieldAttribute::Required())
            .Field("_levelEndManager", &P::_levelEndManager)
            .Field("_tornadoMotion", &P::_tornadoMotion, Platform::FieldAttribute::Required())
            .Field("cloudParentTransform", &P::cloudParentTransform, Platform::FieldAttribute::Required())
            .Field("CLAMPER", &P::CLAMPER, Platform::FieldAttribute::Required())
            .Field("camOffsetY", &P::camOffsetY, Platform::FieldAttribute::Range(-100.0, 100.0))
            .Field("camOffsetZ", &P::camOffsetZ, Platform::FieldAttribute::Range(-100.0, 100.0))
            .Field("followPos", &P::followPos)
            .Method("Init", &P::Init)
            .Method("AddDiamondFromReward", &P::AddDiamondFromReward)
            .Method("DisableTornado", &P::DisableTornado)
            .Method("EnableTornado", &P::EnableTornado)
            .Method("UpdateSizeTornado", &P::UpdateSizeTornado)
            .Method("EnteredDropZone", &P::EnteredDropZone)
            .Method("LeftDropZone", &P::LeftDropZone)
            .Method("LockMachineGearRotationAfterDelay", &P::LockMachineGearRotationAfterDelay)
            .Method("LockMachineGearRotation", &P::LockMachineGearRotation)
            .Method("EnableJoystick", &P::EnableJoystick)
            .Method("DisableJoystick", &P::DisableJoystick)
            .Method("UpdateJoystickSpeed", &P::UpdateJoystickSpeed)
            .Method("UpdateSpeedWithReward", &P::UpdateSpeedWithReward)
            .Method("SetRewardedSize", &P::SetRewardedSize)
            .Method("UpdateCapacityWithReward", &P::UpdateCapacityWithReward)
            .Method("ArrowTargetDropZone", &P::ArrowTargetDropZone)
            .Method("DisableArrow", &P::DisableArrow)
            .Method("ArrowTargetLevelEnd", &P::ArrowTargetLevelEnd)
            .Method("LevelEndDisableArrow", &P::LevelEndDisableArrow)
            .Method("LevelEnded", &P::LevelEnded)
            .Validate(&ValidatePlayer);
    }
};

// The components below have handles to UI, render and cref types, so those registrations come
// first.
void RegisterPlayerTypes() {
    Platform::RegisterUiTypes();
    Platform::RegisterRenderTypes();
    Nolvo::Cref::RegisterCrefTypes();
    Platform::TypeRegistry& registry = Platform::TypeRegistry::Instance();
    registry.RegisterComponent<JoystickHandler>("JoystickHandler", [](Platform::TypeBuilder<JoystickHandler>& type) {
        using J = JoystickHandler;
        // The lower bound on speed matters beyond the joystick: PlayerController::GoTowardsVec3Pos
        // divides by speed * 2.5 to get its duration. A distance of 5 at speed 4 takes 0.5
        // seconds, while a speed of 0 would leave no finite duration. The running state, such as
        // rewardedSpeed and disableMovement, is registered too, without limits.
        type.Field("joystickCanvas", &J::joystickCanvas, Platform::FieldAttribute::Required())
            .Field("_joystick", &J::_joystick, Platform::FieldAttribute::Required())
            .Field("speed", &J::speed, Platform::FieldAttribute::Range(0.1, 100.0))
            .Field("rb", &J::rb, Platform::FieldAttribute::Required())
            .Field("speedUpgrade", &J::speedUpgrade, Platform::FieldAttribute::Required())
            .Field("speedWhenMaxedMultiplier", &J::speedWhenMaxedMultiplier, Platform::FieldAttribute::Range(0.1, 10.0))
            .Field("charRoot", &J::charRoot)
            .Field("charSpeed", &J::charSpeed)
            .Field("fullyLoadedSpeed", &J::fullyLoadedSpeed)
            .Field("rewardedSpeed", &J::rewardedSpeed)
            .Field("disableMovement", &J::disableMovement)
            .Field("direction", &J::direction)
            .Field("lastDirection", &J::lastDirection)
            .Method("Init", &J::Init)
            .Method("EnableJoystick", &J::EnableJoystick)
            .Method("DisableJoystick", &J::DisableJoystick)
            .Method("SetRewardedSpeed", &J::SetRewardedSpeed)
            .Method("WhenFullyLoadedCloadSpeedChange", &J::WhenFullyLoadedCloadSpeedChange);
    });
    registry.RegisterComponent<PlayerSizeManager>(
        "PlayerSizeManager", [](Platform::TypeBuilder<PlayerSizeManager>& type) {
            // Init and the boost both use this counter without a null test, so it must be set. The
            // size rule, CanTake and CheckSizeOfCollectable, is not registered and is reached from
            // C++ only.
            type.Field("sizeUpgradeOnCurrentLevel", &PlayerSizeManager::sizeUpgradeOnCurrentLevel,
                       Platform::FieldAttribute::Required())
                .Method("Init", &PlayerSizeManager::Init)
                .Method("SetRewardedSize", &PlayerSizeManager::SetRewardedSize);
        });
    registry.RegisterComponent<TornadoMotion>("TornadoMotion", [](Platform::TypeBuilder<TornadoMotion>& type) {
        // PlayerController::LateUpdate reads topPos each frame as the point the storage trails.
        // The two renderer and emitter lists are checked by ValidateMotion.
        type.Field("topPos", &TornadoMotion::topPos)
            .Field("topOfTornado", &TornadoMotion::topOfTornado, Platform::FieldAttribute::Required())
            .Field("rootOfTornado", &TornadoMotion::rootOfTornado)
            .Field("tornadoMeshRenderers", &TornadoMotion::tornadoMeshRenderers)
            .Field("tornadoEmmiters", &TornadoMotion::tornadoEmmiters)
            .Field("_timer", &TornadoMotion::_timer)
            .Field("_shaderTopPos", &TornadoMotion::_shaderTopPos)
            .Field("emmiterStartRate", &TornadoMotion::emmiterStartRate)
            .Field("_visualEnable", &TornadoMotion::_visualEnable)
            .Method("EnableTornadoVisual", &TornadoMotion::EnableTornadoVisual)
            .Method("DisableTornadoVisual", &TornadoMotion::DisableTornadoVisual)
            .Validate(&ValidateMotion);
    });
    // Registered by name alone, with no fields or methods described here.
    registry.RegisterComponent<TornadoPointRotator>("TornadoPointRotator");
    registry.RegisterComponent<ArrowRoot>("ArrowRoot", [](Platform::TypeBuilder<ArrowRoot>& type) {
        // The two targets are not Required, because PlayerController hands them over while the
        // game runs, through SetTarget and LevelEndSetTarget. The level-end target may even be
        // null, when the player has no level end.
        type.Field("arrowTransform", &ArrowRoot::arrowTransform, Platform::FieldAttribute::Required())
            .Field("target", &ArrowRoot::target)
            .Field("levelEndTarget", &ArrowRoot::levelEndTarget)
            .Field("arrowImage", &ArrowRoot::arrowImage, Platform::FieldAttribute::Required())
            .Field("arrowRoadImage", &ArrowRoot::arrowRoadImage, Platform::FieldAttribute::Required())
            .Field("nextSignArrow", &ArrowRoot::nextSignArrow, Platform::FieldAttribute::Required())
            .Field("lineRendererStartingPos", &ArrowRoot::lineRendererStartingPos, Platform::FieldAttribute::Required())
            .Field("lineRendererStartPos", &ArrowRoot::lineRendererStartPos)
            .Field("lineRendererEndPos", &ArrowRoot::lineRendererEndPos)
            .Method("Init", &ArrowRoot::Init)
            .Method("EnableArrow", &ArrowRoot::EnableArrow)
            .Method("SetTarget", &ArrowRoot::SetTarget)
            .Method("LevelEndSetTarget", &ArrowRoot::LevelEndSetTarget)
            .Method("DisableArrow", &ArrowRoot::DisableArrow)
            .Method("LevelEndEnableArrow", &ArrowRoot::LevelEndEnableArrow)
            .Method("LevelEndDisableArrow", &ArrowRoot::LevelEndDisableArrow);
    });
    // Passes the friend struct's function instead of a lambda like the others: a lambda written
    // here could not name the controller's private method.
    registry.RegisterComponent<PlayerController>("PlayerController", &PlayerTypeRegistration::Describe);
    // Added to the registry as a whole-library check because a Validate function is given just one
    // component, and this rule needs the player's field and the storage's side by side.
    registry.AddContentValidator("tornado capacity variable", &ValidateCapacityVariables);
}
