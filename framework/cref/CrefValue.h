#pragma once

#include "framework/cref/CrefBase.h"
#include "framework/cref/CrefSaveFile.h"

#include "platform/runtime/Logger.h"

#include <optional>
#include <utility>

namespace Nolvo::Cref {

// What every kind with a plain value shares: the default, the current value,
// the cached save record, and their operations. T is the value type and
// TRecord its save record.
template <class T, class TRecord>
class CrefValue : public CrefBase {
public:
    using ValueType = T;

    const T& Value() const { return _value; }
    // Stores exactly what it is given and raises the change event, also
    // when the value is unchanged. Never saves.
    void SetValue(T value) {
        _value = std::move(value);
        OnValueChange();
    }
    const T& DefaultValue() const { return _defValue; }
    // Replaces the default only: no change of Value, no event.
    void SetDefaultValue(T value) { _defValue = std::move(value); }

    void Init() override {
        _value = _defValue;
        OnValueChange();
    }

    void ResetDefaultValue() override {
        _value = _defValue;
        OnValueChange();
    }

    void SaveValue() override { SaveAs(_value); }

    void LoadValue() override {
        if (const T* saved = ReadSavedValue()) {
            _value = *saved;
            OnValueChange();
        }
    }

protected:
    CrefValue() = default;

    // Writes `value` as the saved one, whatever Value is.
    void SaveAs(const T& value) {
        ControlForSaveBaseFolder();
        if (!_saveRef) {
            _saveRef.emplace();
        }
        _saveRef->Value = value;
        _saveRef->ID = Id;
        WriteSaveFile(_saveRef->Serialize());
    }

    // The saved value, or none when there is nothing saved to take.
    const T* ReadSavedValue() {
        if (!HasUnsavedValue()) _saveRef = ReadSaveRecord<TRecord>();
        return _saveRef ? &_saveRef->Value : nullptr;
    }

    // The content registration lists the authored fields.
    friend struct CrefTypeRegistration;

    // Authored with the asset.
    T _defValue{};
    // Not stored with the asset: the type's zero until Init, LoadValue or a write.
    T _value{};
    // The record last read from or written to the save file.
    std::optional<TRecord> _saveRef;
};

}  // namespace Nolvo::Cref
