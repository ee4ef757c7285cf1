#pragma once

namespace Platform {

// Registers the render model's kinds with the content registry, so level
// data can place cameras, rig cameras, meshes, materials, renderers and
// emitters and set their fields. May run any number of times.
void RegisterRenderTypes();

}  // namespace Platform
