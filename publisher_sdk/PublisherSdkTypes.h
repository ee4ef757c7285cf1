#pragma once

namespace Quillon {

// Registers the SDK's content kinds (the VimsySettings asset, the AdSettings
// record and their enums) with the content registry, with the editor's
// labels, draw-if conditions and range checks. Call before opening content;
// calling again does nothing.
void RegisterPublisherSdkTypes();

}  // namespace Quillon
