/*
 * Tells the content system how level data describes the drop zone, the money zone and the currency
 * flight, and which mistakes in that data to report. RegisterSellingTypes binds JSON keys to C++
 * members and hooks in two checks that work at different levels. ValidateDropZone judges one zone
 * object that has already been read, through its read context. ValidatePlacedPlayers instead walks
 * the raw JSON of templates and scenes, because its rule concerns how one file places a template
 * from another, and appends what it finds to a shared problem list.
 */
#include "game/economy/detail/SellingTypes.h"

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/collection/CollectionTypes.h"
#include "game/collection/Money.h"
#include "game/economy/DropZone.h"
#include "game/economy/MoneyZone.h"
#include "game/economy/UIManager.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerTypes.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/FieldChecks.h"
#include "platform/content/JsonLookup.h"
#include "platform/content/ReadContext.h"
#include "platform/content/Template.h"
#include "platform/content/TypeBuilder.h"
#include "platform/content/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTypes.h"
#include "platform/runtime/Reach.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiTypes.h"

namespace {

// Each rule is tested on its own, so a zone with row 0 and no trigger gets both messages in one
// run. Row and column have no Range attribute at registration, which makes this their only lower
// limit there; spacing and height are bounded by theirs.
void ValidateDropZone(const DropZone& zone, Platform::ReadContext& context) {
    // The storage is emptied only while the player stands in the zone's
    // trigger volume.
    const auto* volume = zone.GetSceneObject().GetComponent<Platform::Collider>();
    // A solid collider fails just as an absent one does. The null test has to stay first, since
    // IsTrigger is called through the pointer.
    if (!volume || !volume->IsTrigger())
        context.Error("the drop zone needs a trigger volume (a collider with \"isTrigger\": true) on its object");
    // The grid's slot arithmetic divides by both.
    if (zone.row < 1)
        context.FieldError("row", "is " + std::to_string(zone.row) + ": the grid needs at least 1 pile per line");
    if (zone.column < 1)
        context.FieldError("column",
                           "is " + std::to_string(zone.column) + ": the grid needs at least 1 line per layer");
}

// The tornado template cannot know its sub-level's drop zone: each placed
// tornado must be given it, or unloading has nowhere to go.
void CheckPlacedPlayers(const Platform::ContentLibrary& library, const std::string& file, const nlohmann::json& node,
                        const std::string& path, std::vector<Platform::ContentProblem>& problems) {
    // An entry that is no object, such as a number in a children array, is passed over without a
    // report from this check.
    if (!node.is_object()) return;
    // A null result switches off the placement test below, but the walk into the children still
    // goes on.
    const Platform::TypeInfo* player = Platform::TypeRegistry::Instance().Find<PlayerController>();
    // Only a node that names a template is tested. A PlayerController written directly on a plain
    // object is not a placement and passes.
    if (const auto placed = node.find("template"); placed != node.end() && placed->is_string() && player) {
        const Platform::Template* objectTemplate = library.FindTemplate(placed->get<std::string>());
        // The template, not the overrides on the node, decides whether this is a placed player. A
        // node without a components list is therefore still caught.
        if (objectTemplate && objectTemplate->RootHas(*player)) {
            bool given = false;
            // The drop zone must be given in this node's own overrides. An entry with type
            // "PlayerController" and a non-empty "_dropZone" sets the flag, and later entries
            // cannot clear it. Whether the name leads to a real DropZone is not looked at here.
            if (const nlohmann::json* components = Platform::Member(node, "components");
                components && components->is_array())
                for (const nlohmann::json& component : *components)
                    if (Platform::TextMember(component, "type") == "PlayerController" &&
                        !Platform::TextField(component, "_dropZone").empty())
                        given = true;
            // A template's root has an empty path, shown as "/" in the message.
            if (!given)
                problems.push_back({file, path.empty() ? "/" : path,
                                    "the placed player needs its sub-level's drop zone: add a PlayerController "
                                    "component with \"_dropZone\" naming the DropZone"});
        }
    }
    // Children are visited under placed templates and plain objects alike, so nesting depth does
    // not matter. The path grows with each step: the second child of /objects/0 is reported as
    // /objects/0/children/1.
    if (const auto children = node.find("children"); children != node.end() && children->is_array())
        for (std::size_t i = 0; i < children->size(); ++i)
            CheckPlacedPlayers(library, file, (*children)[i], path + "/children/" + std::to_string(i), problems);
}

// Templates are walked as well as scenes because a template can itself hold a placed player among
// its children.
void ValidatePlacedPlayers(const Platform::ContentLibrary& library, std::vector<Platform::ContentProblem>& problems) {
    for (const Platform::Template* objectTemplate : library.Templates())
        CheckPlacedPlayers(library, objectTemplate->File(), objectTemplate->Root(), "", problems);
    // Only scenes in the build order are visited. One without a document, or whose "objects" is
    // not an array, adds no problems here.
    for (const std::string& scene : library.BuildOrder())
        if (const nlohmann::json* document = library.SceneDocument(scene))
            if (const auto roots = document->find("objects"); roots != document->end() && roots->is_array())
                for (std::size_t i = 0; i < roots->size(); ++i)
                    CheckPlacedPlayers(library, "scenes/" + scene + ".json", (*roots)[i],
                                       "/objects/" + std::to_string(i), problems);
}

}  // namespace

void RegisterSellingTypes() {
    Platform::RegisterPhysicsTypes();
    Platform::RegisterRenderTypes();
    Platform::RegisterUiTypes();
    RegisterPlayerTypes();
    RegisterCollectionTypes();
    // The lambda reads UIManager::instance each time it is called, so it can be handed over before
    // a UIManager exists. Callers must be ready for null.
    Platform::Reach<CounterFlights>::From([]() -> CounterFlights* { return UIManager::instance.Get(); });
    Platform::TypeRegistry& registry = Platform::TypeRegistry::Instance();
    registry.RegisterComponent<MoneyZone>("MoneyZone");
    registry.RegisterComponent<DropZone>("DropZone", [](Platform::TypeBuilder<DropZone>& type) {
        using D = DropZone;
        // The strings are the keys that level files use, so renaming one breaks existing data
        // while renaming a member does not. Row and column may be left out, and ValidateDropZone
        // judges whatever values they end up with.
        type.Field("targetArrowPos", &D::targetArrowPos, Platform::FieldAttribute::Required())
            .Field("moneyTemplate", &D::moneyTemplate, Platform::FieldAttribute::Required())
            .Field("moneySpawnTransform", &D::moneySpawnTransform, Platform::FieldAttribute::Required())
            .Field("moneySecondTransform", &D::moneySecondTransform, Platform::FieldAttribute::Required())
            .Field("moneyZoneTransform", &D::moneyZoneTransform, Platform::FieldAttribute::Required())
            .Field("row", &D::row)
            .Field("column", &D::column)
            .Field("spacing", &D::spacing, Platform::FieldAttribute::Range(0.0, 100.0))
            .Field("height", &D::height, Platform::FieldAttribute::Range(0.0, 100.0))
            .Field("collectableFirstPlace", &D::collectableFirstPlace, Platform::FieldAttribute::Required())
            .Field("collectableSecondPlace", &D::collectableSecondPlace, Platform::FieldAttribute::Required())
            .Field("gears", &D::gears, Platform::FieldAttribute::Required())
            .Field("dropZoneImage", &D::dropZoneImage, Platform::FieldAttribute::Required())
            .Field("rotationLock", &D::rotationLock)
            .Field("gearLock", &D::gearLock)
            .Method("LockGearRotation", &D::LockGearRotation)
            .Validate(&ValidateDropZone);
    });
    registry.RegisterComponent<UIManager>("UIManager", [](Platform::TypeBuilder<UIManager>& type) {
        using U = UIManager;
        // _mainCam is the one field a level may leave out; both flight targets and both counters
        // must be set.
        type.Field("targetMoneyPos", &U::targetMoneyPos, Platform::FieldAttribute::Required())
            .Field("targetDiamondPos", &U::targetDiamondPos, Platform::FieldAttribute::Required())
            .Field("currentMoney", &U::currentMoney, Platform::FieldAttribute::Required())
            .Field("currentDiamond", &U::currentDiamond, Platform::FieldAttribute::Required())
            .Field("_mainCam", &U::_mainCam);
    });
    // Added for the content as a whole, not as a validator of one type, because the check needs
    // the library to look up the template a node names.
    registry.AddContentValidator("placed player's drop zone", &ValidatePlacedPlayers);
}
