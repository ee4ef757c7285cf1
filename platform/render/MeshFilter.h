#pragma once

#include "platform/render/Mesh.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"

namespace Platform {

template <class T>
class TypeBuilder;

// Holds the mesh of its scene object: what a mesh renderer on the same
// object draws, and the shape whose vertices the game uses as places.
class MeshFilter final : public Component {
public:
    Mesh* GetMesh() const { return _mesh.Get(); }
    void SetMesh(Mesh* mesh) { _mesh = mesh; }

    static void Describe(TypeBuilder<MeshFilter>& type);

private:
    Handle<Mesh> _mesh;
};

}  // namespace Platform
