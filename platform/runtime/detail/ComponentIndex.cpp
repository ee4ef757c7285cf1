/*
 * Answers searches by kind from lists that are updated as components come and go. KindOf registers
 * a kind and fills its list from the live objects; after that Added and Removed keep it current,
 * using the slots recorded in each component. Order is restored lazily: Members sorts a list only
 * if it was disturbed or the hierarchy changed shape since its last sort.
 */
#include "platform/runtime/detail/ComponentIndex.h"

#include <algorithm>
#include <typeinfo>

#include "platform/runtime/SceneObject.h"

namespace Platform {

std::size_t ComponentIndex::KindOf(Key key, Test test) {
    if (const auto found = _kindOfKey.find(key); found != _kindOfKey.end()) return found->second;
    const auto kind = static_cast<std::uint32_t>(_kinds.size());
    // Appended before the walk, because KindsOf tests a type only against the kinds already in
    // _kinds.
    _kinds.push_back({test, {}});
    _kindOfKey.emplace(key, kind);
    _walk([&](SceneObject& object) {
        for (const auto& component : object._components) {
            const std::vector<std::uint32_t>& kinds = KindsOf(*component).kinds;
            if (std::find(kinds.begin(), kinds.end(), kind) != kinds.end()) Join(*component, kind);
        }
    });
    return kind;
}

// The reference points into _kinds: registering another kind can invalidate it, and Added or
// Removed change the list under a caller still iterating.
const std::vector<Component*>& ComponentIndex::Members(std::size_t kindNumber) {
    if (_numberedShape != _shape) Number();
    Kind& kind = _kinds[kindNumber];
    if (kind.sorted && kind.sortedAtShape == _numberedShape) return kind.members;
    std::sort(kind.members.begin(), kind.members.end(), [](const Component* a, const Component* b) {
        const std::uint64_t placeA = a->_owner->_hierarchyPlace, placeB = b->_owner->_hierarchyPlace;
        return placeA != placeB ? placeA < placeB : a->_indexSerial < b->_indexSerial;
    });
    // Sorting moved the members, so their recorded slots are rewritten; with stale slots Removed
    // would drop the wrong entry.
    for (std::size_t slot = 0; slot < kind.members.size(); ++slot)
        for (auto& [memberKind, memberSlot] : kind.members[slot]->_kindSlots)
            if (memberKind == kindNumber) memberSlot = static_cast<std::uint32_t>(slot);
    kind.sorted = true;
    kind.sortedAtShape = _numberedShape;
    return kind.members;
}

bool ComponentIndex::IsOfKind(const Component& component, std::size_t kind) {
    const TypeKinds* type = static_cast<const TypeKinds*>(component._typeKinds);
    if (!type || kind >= type->member.size()) type = &KindsOf(component);
    return type->member[kind];
}

void ComponentIndex::Added(Component& component) {
    component._indexSerial = _nextSerial++;
    for (const std::uint32_t kind : KindsOf(component).kinds) Join(component, kind);
}

// Fills each gap with the list's last member, so no search or shifting is needed. Removing A from
// [A, B, C] gives [C, B], with C's slot now 0 and the list marked unsorted; removing C leaves [A,
// B] in order.
void ComponentIndex::Removed(Component& component) {
    for (const auto& [kindNumber, slot] : component._kindSlots) {
        Kind& kind = _kinds[kindNumber];
        Component* last = kind.members.back();
        kind.members[slot] = last;
        kind.members.pop_back();
        if (last == &component) continue;
        for (auto& [lastKind, lastSlot] : last->_kindSlots)
            if (lastKind == kindNumber) lastSlot = slot;
        kind.sorted = false;
    }
    component._kindSlots.clear();
}

ComponentIndex::TypeKinds& ComponentIndex::KindsOf(const Component& component) {
    TypeKinds* type = static_cast<TypeKinds*>(component._typeKinds);
    if (!type) {
        type = &_typeKinds[std::type_index(typeid(component))];
        component._typeKinds = type;
    }
    // Resumes where this type's last test ended: with 3 answers held and 5 kinds registered, only
    // kinds 3 and 4 are tested.
    for (std::size_t kind = type->member.size(); kind < _kinds.size(); ++kind) {
        const bool member = _kinds[kind].test(component);
        type->member.push_back(member);
        if (member) type->kinds.push_back(static_cast<std::uint32_t>(kind));
    }
    return *type;
}

void ComponentIndex::Join(Component& component, std::uint32_t kindNumber) {
    Kind& kind = _kinds[kindNumber];
    component._kindSlots.emplace_back(kindNumber, static_cast<std::uint32_t>(kind.members.size()));
    kind.members.push_back(&component);
    if (kind.members.size() > 1) kind.sorted = false;
}

void ComponentIndex::Number() {
    std::uint64_t place = 0;
    _walk([&](SceneObject& object) { object._hierarchyPlace = place++; });
    _numberedShape = _shape;
}

}  // namespace Platform
