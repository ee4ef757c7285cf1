#pragma once

#include <memory>

#include "platform/render/Material.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Handle.h"

namespace Platform {

template <class T>
class TypeBuilder;

// Draws the mesh of the MeshFilter on its scene object while enabled.
class MeshRenderer final : public Behaviour {
public:
    // The material the level data gave, shared with other renderers.
    Material* SharedMaterial() const { return _sharedMaterial.Get(); }
    void SetSharedMaterial(Material* material);

    // This renderer's own copy of its material, made from the shared one on
    // first use: changing it changes no other renderer. Without a shared
    // material it starts empty.
    Material& GetMaterial();
    // What the renderer draws with: the own copy once made, else the shared
    // material (null when there is neither).
    const Material* DrawnMaterial() const { return _instance ? _instance.get() : _sharedMaterial.Get(); }

    static void Describe(TypeBuilder<MeshRenderer>& type);

private:
    Handle<Material> _sharedMaterial;
    std::unique_ptr<Material> _instance;
};

}  // namespace Platform
