/*
 * Describes the collection components to the type registry: the name each goes by in level data,
 * the fields that can be set there, which of them are required or limited to a range, and the
 * methods that can be called by name. Registration starts with the types of the layers below, then
 * adds the components one after another, with the special collectables building on the description
 * of the plain one. Two validators add the rules that a single field's attributes cannot express,
 * such as a body having to sit on the same object as its collectable. They report problems through
 * the read context and change nothing.
 */
#include "game/collection/CollectionTypes.h"

#include <string>
#include <string_view>

#include "framework/cref/CrefINT.h"
#include "framework/cref/CrefTypes.h"
#include "game/collection/Collectable.h"
#include "game/collection/CollectableManager.h"
#include "game/collection/CollectableRotator.h"
#include "game/collection/Diamond.h"
#include "game/collection/Letter.h"
#include "game/collection/MaxUICanvasHandler.h"
#include "game/collection/Money.h"
#include "game/collection/OutOfTheMapColliderCollectible.h"
#include "game/collection/PlayerProgressBar.h"
#include "game/collection/PlayerTrigger.h"
#include "game/collection/RotationRandomizer.h"
#include "game/collection/SignOverTornado.h"
#include "game/collection/StorageController.h"
#include "game/player/PlayerSizeManager.h"
#include "game/player/PlayerTypes.h"
#include "platform/content/FieldChecks.h"
#include "platform/content/ReadContext.h"
#include "platform/content/TypeBuilder.h"
#include "platform/content/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/RenderTypes.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiTypes.h"

namespace {

// Decides by exclusion, so a new class derived from Collectable counts as a prop, and needs a
// capacity cost, until it is listed here. CollectableRotator sorts its flights by the same three
// exceptions in its own code, so the two have to be kept in step.
bool IsProp(const Collectable& collectable) {
    return !dynamic_cast<const Money*>(&collectable) && !dynamic_cast<const Diamond*>(&collectable) &&
           !dynamic_cast<const Letter*>(&collectable);
}

// The checks do not return early, so one badly set up collectable can report several errors in a
// single read. Unset handles are skipped here because both fields are marked Required in
// DescribeCollectable.
void ValidateCollectable(const Collectable& collectable, Platform::ReadContext& context) {
    const Platform::SceneObject& self = collectable.GetSceneObject();
    // The tornado's trigger and the out-of-map trigger find the collectable
    // through the volume's own object.
    if (collectable.collider && &collectable.collider->GetSceneObject() != &self)
        context.FieldError("collider", "must be on the collectable's own object \"" + self.Name() +
                                           "\": triggers find the collectable through it");
    if (collectable.rb && &collectable.rb->GetSceneObject() != &self)
        context.FieldError(
            "rb", "must be on the collectable's own object \"" + self.Name() + "\": the suction pulls that body");
    if (collectable.collider && collectable.collider->IsTrigger())
        context.FieldError("collider", "must be a solid volume, not a trigger: a trigger never meets the tornado's");
    // CollectableManager::Init overwrites the cost of classes 1 to 3, so a capacityValue from
    // level data matters only outside them. Class 2 with cost 0 passes, as Init makes it 3; class
    // 0 with cost 2 passes on its own value; class 4 with cost 0 is an error. Piles, diamonds and
    // letters are exempt.
    const bool classHasCost = collectable.sizeIndex >= 1 && collectable.sizeIndex <= 3;
    if (IsProp(collectable) && !classHasCost && collectable.capacityValue < 1)
        context.FieldError("sizeIndex", "is " + std::to_string(collectable.sizeIndex) +
                                            ", outside 1 to 3, and no capacityValue of at least 1 is set: "
                                            "the storage would carry the prop for nothing");
}

void ValidateStorage(const StorageController& storage, Platform::ReadContext& context) {
    // The mesh filter's own fields are read in file order: put it before the
    // storage so that its mesh is known here.
    if (storage.meshFilter) {
        // The missing mesh is tested first because the vertex test reads through this pointer. The
        // two cases get separate messages, since the first may be cured just by reordering the
        // components.
        const Platform::Mesh* mesh = storage.meshFilter->GetMesh();
        if (!mesh)
            context.FieldError("meshFilter",
                               "the mesh filter has no mesh: stored props need its vertices as places "
                               "(list the MeshFilter before the StorageController)");
        else if (mesh->Vertices().empty())
            context.FieldError("meshFilter", "the storage mesh has no vertices: stored props would have no place");
    }
}

// The strings are the names level data uses: a C++ member can be renamed freely, but changing its
// string breaks the levels that set it.
void DescribeCollectable(Platform::TypeBuilder<Collectable>& type) {
    using C = Collectable;
    // Drag may be 0 but mass starts at 0.001, so a body never becomes massless.
    // Collectable::SizeHasChanged multiplies these by the size class, counted as at least 1, so
    // the lower bound holds there too, while a class 3 prop can reach 3000. A startPos given in
    // level data does not last: Start replaces it with the object's position.
    type.Field("sellValue", &C::sellValue)
        .Field("sizeIndex", &C::sizeIndex)
        .Field("rb", &C::rb, Platform::FieldAttribute::Required())
        .Field("collider", &C::collider, Platform::FieldAttribute::Required())
        .Field("capacityValue", &C::capacityValue)
        .Field("canCollectDragValue", &C::canCollectDragValue, Platform::FieldAttribute::Range(0.0, 1000.0))
        .Field("cantCollectDragValue", &C::cantCollectDragValue, Platform::FieldAttribute::Range(0.0, 1000.0))
        .Field("canCollectMassValue", &C::canCollectMassValue, Platform::FieldAttribute::Range(0.001, 1000.0))
        .Field("cantCollectMassValue", &C::cantCollectMassValue, Platform::FieldAttribute::Range(0.001, 1000.0))
        .Field("startPos", &C::startPos)
        .Method("SizeHasChanged", &C::SizeHasChanged)
        .Method("ResetSize", &C::ResetSize)
        .Method("CloseCollider", &C::CloseCollider)
        .Method("OpenCollider", &C::OpenCollider)
        .Method("DisableRb", &C::DisableRb)
        .Method("ReturnToOriginalPos", &C::ReturnToOriginalPos)
        .Validate(&ValidateCollectable);
}

}  // namespace

// The fields below refer to bodies, colliders, mesh filters, images, crefs and player components,
// so the types of those layers are registered before any collection type.
void RegisterCollectionTypes() {
    Platform::RegisterPhysicsTypes();
    Platform::RegisterRenderTypes();
    Platform::RegisterUiTypes();
    Nolvo::Cref::RegisterCrefTypes();
    RegisterPlayerTypes();
    Platform::TypeRegistry& registry = Platform::TypeRegistry::Instance();
    // Goes in ahead of Money, Diamond and Letter, whose descriptions name it as their base.
    registry.RegisterComponent<Collectable>("Collectable", &DescribeCollectable);
    registry.RegisterComponent<Money>(
        "Money", [](Platform::TypeBuilder<Money>& type) { type.Base<Collectable>().Field("value", &Money::value); });
    // A value set on the diamond template has no effect on bonus diamonds, because
    // CollectableManager::SpawnDiamond sets it to 1 after creating them.
    registry.RegisterComponent<Diamond>("Diamond", [](Platform::TypeBuilder<Diamond>& type) {
        type.Base<Collectable>().Field("value", &Diamond::value);
    });
    // Adds no field of its own, but still needs its own component name: the suction recognises a
    // letter by its C++ type, and a plain Collectable would fly and be stored as a prop.
    registry.RegisterComponent<Letter>("Letter", [](Platform::TypeBuilder<Letter>& type) { type.Base<Collectable>(); });
    registry.RegisterComponent<CollectableManager>(
        "CollectableManager", [](Platform::TypeBuilder<CollectableManager>& type) {
            using M = CollectableManager;
            // Start recomputes endLevelConditionAmount, so a number from level data is replaced.
            // The three totals are different: Init adds to them, so a starting value other than 0
            // raises the count and lowers what each prop of that class sells for.
            type.Field("endLevelConditionAmount", &M::endLevelConditionAmount)
                .Field("diamondTemplate", &M::diamondTemplate, Platform::FieldAttribute::Required())
                .Field("progressBarStep", &M::progressBarStep, Platform::FieldAttribute::Required())
                .Field("totalSellCountSmall", &M::totalSellCountSmall)
                .Field("totalSellCountMedium", &M::totalSellCountMedium)
                .Field("totalSellCountBig", &M::totalSellCountBig)
                .Field("levelIndexCref", &M::levelIndexCref)
                .Method("Init", &M::Init)
                .Method("CalculateEndLevelPassAmount", &M::CalculateEndLevelPassAmount)
                .Method("ResetProgressBar", &M::ResetProgressBar);
        });
    registry.RegisterComponent<OutOfTheMapColliderCollectible>("OutOfTheMapColliderCollectible");
    registry.RegisterComponent<RotationRandomizer>("RotationRandomizer");
    registry.RegisterComponent<PlayerTrigger>("PlayerTrigger", [](Platform::TypeBuilder<PlayerTrigger>& type) {
        type.Field("collectableRotator", &PlayerTrigger::collectableRotator, Platform::FieldAttribute::Required());
    });
    registry.RegisterComponent<CollectableRotator>(
        "CollectableRotator", [](Platform::TypeBuilder<CollectableRotator>& type) {
            using R = CollectableRotator;
            // The two required references are used by CollectableRotator without a null test,
            // whereas sizeManager and playerSizeCref may stay empty. The flight lists and their
            // routines are not offered to level data: they are filled in pairs as flights start,
            // and an entry from outside would upset the matching indices. The counter and its
            // maximum work together: starting at 90 with a maximum of 95 leaves five bonus
            // diamonds.
            type.Field("targetTransform", &R::targetTransform, Platform::FieldAttribute::Required())
                .Field("storageController", &R::storageController, Platform::FieldAttribute::Required())
                .Field("sizeManager", &R::sizeManager)
                .Field("playerSizeCref", &R::playerSizeCref)
                .Field("suctionLock", &R::suctionLock)
                .Field("diamondSpawnCounter", &R::diamondSpawnCounter)
                .Field("diamondSpawnMax", &R::diamondSpawnMax)
                .Method("StopTakingCollectables", &R::StopTakingCollectables)
                .Method("EnableSuction", &R::EnableSuction)
                .Method("DisableSuction", &R::DisableSuction);
        });
    registry.RegisterComponent<StorageController>(
        "StorageController", [](Platform::TypeBuilder<StorageController>& type) {
            using S = StorageController;
            // The lower bound of 1 matters because the suction refuses everything once the load is
            // at or above the maximum: with a maximum of 0, an empty tornado would already count
            // as full. The addition per level may be 0, which leaves the base as it is.
            type.Field("baseMaxStorage", &S::baseMaxStorage, Platform::FieldAttribute::Range(1.0, 100000.0))
                .Field("meshFilter", &S::meshFilter, Platform::FieldAttribute::Required())
                .Field("capacityUpgrade", &S::capacityUpgrade, Platform::FieldAttribute::Required())
                .Field("capacityAdditiveByPerLevel", &S::capacityAdditiveByPerLevel,
                       Platform::FieldAttribute::Range(0.0, 100000.0))
                .Field("collectableRotator", &S::collectableRotator, Platform::FieldAttribute::Required())
                .Field("sizeManager", &S::sizeManager, Platform::FieldAttribute::Required())
                .Field("currentCapacityValue", &S::currentCapacityValue)
                .Field("maxUICanvasHandler", &S::maxUICanvasHandler, Platform::FieldAttribute::Required())
                .Method("ReleaseAllCollectables", &S::ReleaseAllCollectables)
                .Method("StopReleaseCollectableCor", &S::StopReleaseCollectableCor)
                .Method("LevelEndReleaseAllCollectables", &S::LevelEndReleaseAllCollectables)
                .Validate(&ValidateStorage);
        });
    registry.RegisterComponent<MaxUICanvasHandler>(
        "MaxUICanvasHandler", [](Platform::TypeBuilder<MaxUICanvasHandler>& type) {
            type.Field("MaxUIRoot", &MaxUICanvasHandler::MaxUIRoot, Platform::FieldAttribute::Required())
                .Field("bar", &MaxUICanvasHandler::bar, Platform::FieldAttribute::Required())
                .Field("execOnce", &MaxUICanvasHandler::execOnce);
        });
    registry.RegisterComponent<SignOverTornado>("SignOverTornado", [](Platform::TypeBuilder<SignOverTornado>& type) {
        // Only the target has to be set. The three numbers carry no range, so the content check
        // does not limit them.
        type.Field("target", &SignOverTornado::target, Platform::FieldAttribute::Required())
            .Field("ceiling", &SignOverTornado::ceiling)
            .Field("lift", &SignOverTornado::lift)
            .Field("margin", &SignOverTornado::margin);
    });
    registry.RegisterComponent<PlayerProgressBar>(
        "PlayerProgressBar", [](Platform::TypeBuilder<PlayerProgressBar>& type) {
            type.Field("progressBarImage", &PlayerProgressBar::progressBarImage, Platform::FieldAttribute::Required());
        });
}
