#pragma once

#include "framework/cref/CrefBaseSaveReference.h"

#include "platform/runtime/Transform.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Nolvo::Cref {

// The save record of a CrefTransform: world position, world rotation as a
// quaternion and local scale, then `ID`.
class CrefTransformSaveReference final : public CrefBaseSaveReference {
public:
    static constexpr std::string_view ClassName = "Nolvo.Cref.CrefTransformSaveReference";

    float posX = 0, posY = 0, posZ = 0;
    float rotX = 0, rotY = 0, rotZ = 0, rotW = 0;
    float scaleX = 0, scaleY = 0, scaleZ = 0;

    // Copies the transform's world position, world rotation and local scale.
    void FillReference(const Platform::Transform& transform);

    Platform::Nrbf::ClassRecord ToClassRecord() const;
    std::vector<std::uint8_t> Serialize() const;
    static std::optional<CrefTransformSaveReference> FromDocument(const Platform::Nrbf::Document& document);
};

}  // namespace Nolvo::Cref
