/*
 * Keeps a handle to a scene transform and moves that transform's pose to and from a save record.
 * Setting or resetting the handle raises the change event, while loading changes only the
 * transform.
 */
#include "framework/cref/CrefTransform.h"

#include "framework/cref/CrefSaveFile.h"

#include "platform/runtime/Logger.h"
#include "platform/runtime/SceneObject.h"

namespace Nolvo::Cref {

void CrefTransform::SetValue(ValueType value) {
    _value = std::move(value);
    OnValueChange();
}

std::string CrefTransform::ToString() const { return _value ? _value->GetSceneObject().Name() : std::string(); }

void CrefTransform::Init() {
    _value = _defValue;
    OnValueChange();
}

void CrefTransform::ResetDefaultValue() {
    _value = _defValue;
    OnValueChange();
}

void CrefTransform::SaveValue() {
    ControlForSaveBaseFolder();
    if (!_value) {
        Platform::Log::Warning("the variable '" + Id + "' references no transform; its save file is left as it is");
        return;
    }
    if (!_saveRef) {
        _saveRef.emplace();
    }
    _saveRef->FillReference(*_value);
    // Set apart from the pose, since FillReference sees only the transform and cannot know the Id.
    _saveRef->ID = Id;
    WriteSaveFile(_saveRef->Serialize());
}

void CrefTransform::LoadValue() {
    // With an unsaved value the cached record is applied instead of the file's.
    if (!HasUnsavedValue()) _saveRef = ReadSaveRecord<CrefTransformSaveReference>();
    if (_saveRef && _value) {
        Platform::Transform& transform = *_value;
        transform.SetPosition({_saveRef->posX, _saveRef->posY, _saveRef->posZ});
        // glm::quat takes w first, unlike the record's field order.
        transform.SetRotation(glm::quat(_saveRef->rotW, _saveRef->rotX, _saveRef->rotY, _saveRef->rotZ));
        transform.SetLocalScale({_saveRef->scaleX, _saveRef->scaleY, _saveRef->scaleZ});
    }
}

}  // namespace Nolvo::Cref
