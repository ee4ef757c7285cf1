/*
 * Gives a renderer its own material copy on first request; setting a shared material destroys that
 * copy, ending references GetMaterial returned.
 */
#include "platform/render/MeshRenderer.h"

namespace Platform {

void MeshRenderer::SetSharedMaterial(Material* material) {
    _sharedMaterial = material;
    _instance.reset();
}

Material& MeshRenderer::GetMaterial() {
    if (!_instance) _instance = _sharedMaterial ? _sharedMaterial->Instantiate() : std::make_unique<Material>();
    return *_instance;
}

}  // namespace Platform
