#pragma once

#include "framework/cref/CrefBase.h"
#include "framework/cref/CrefTransformSaveReference.h"

#include "platform/runtime/Handle.h"
#include "platform/runtime/Transform.h"

#include <optional>

namespace Nolvo::Cref {

// A shared reference to a scene object's transform. Its save file holds the
// transform's pose, and loading moves the referenced transform there rather
// than changing the reference.
class CrefTransform final : public CrefBase {
public:
    using ValueType = Platform::Handle<Platform::Transform>;

    const ValueType& Value() const { return _value; }
    void SetValue(ValueType value);
    const ValueType& DefaultValue() const { return _defValue; }
    void SetDefaultValue(ValueType value) { _defValue = std::move(value); }

    // The referenced object's name; "" when there is none or it is gone.
    std::string ToString() const override;
    void Init() override;
    void ResetDefaultValue() override;
    // Stores the referenced transform's world position, world rotation and
    // local scale. With no transform there is no pose to store: the file is
    // left as it is and a warning says so.
    void SaveValue() override;
    // Applies the stored pose to the referenced transform and raises no
    // change event. With no transform the record is read (and cached) but
    // applied to nothing.
    void LoadValue() override;

private:
    friend struct CrefTypeRegistration;

    ValueType _defValue;
    ValueType _value;
    std::optional<CrefTransformSaveReference> _saveRef;
};

}  // namespace Nolvo::Cref
