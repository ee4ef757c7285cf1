#pragma once

#include "framework/cref/CrefBaseSaveReference.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Nolvo::Cref {

// The full class name of the save record for each value type.
template <class T>
struct CrefSaveRecordName;
template <>
struct CrefSaveRecordName<std::int32_t> {
    static constexpr std::string_view value = "Nolvo.Cref.CrefINTSaveReference";
};
template <>
struct CrefSaveRecordName<std::int64_t> {
    static constexpr std::string_view value = "Nolvo.Cref.CrefLONGSaveReference";
};
template <>
struct CrefSaveRecordName<std::uint64_t> {
    static constexpr std::string_view value = "Nolvo.Cref.CrefULONGSaveReference";
};
template <>
struct CrefSaveRecordName<float> {
    static constexpr std::string_view value = "Nolvo.Cref.CrefFLOATSaveReference";
};
template <>
struct CrefSaveRecordName<double> {
    static constexpr std::string_view value = "Nolvo.Cref.CrefDOUBLESaveReference";
};
template <>
struct CrefSaveRecordName<bool> {
    static constexpr std::string_view value = "Nolvo.Cref.CrefBOOLSaveReference";
};
template <>
struct CrefSaveRecordName<std::optional<std::string>> {
    static constexpr std::string_view value = "Nolvo.Cref.CrefSTRINGSaveReference";
};

// The save record of a variable kind with one value: `Value`, then `ID`.
template <class T>
class CrefValueSaveReference final : public CrefBaseSaveReference {
public:
    static constexpr std::string_view ClassName = CrefSaveRecordName<T>::value;

    T Value{};

    Platform::Nrbf::ClassRecord ToClassRecord() const;
    std::vector<std::uint8_t> Serialize() const;
    // The record a stream holds, or nothing when its root is null. A stream
    // holding anything else (another kind, another class, a Value of another
    // type) is a std::runtime_error saying what it holds.
    static std::optional<CrefValueSaveReference> FromDocument(const Platform::Nrbf::Document& document);
};

using CrefINTSaveReference = CrefValueSaveReference<std::int32_t>;
using CrefLONGSaveReference = CrefValueSaveReference<std::int64_t>;
using CrefULONGSaveReference = CrefValueSaveReference<std::uint64_t>;
using CrefFLOATSaveReference = CrefValueSaveReference<float>;
using CrefDOUBLESaveReference = CrefValueSaveReference<double>;
using CrefBOOLSaveReference = CrefValueSaveReference<bool>;
using CrefSTRINGSaveReference = CrefValueSaveReference<std::optional<std::string>>;

extern template class CrefValueSaveReference<std::int32_t>;
extern template class CrefValueSaveReference<std::int64_t>;
extern template class CrefValueSaveReference<std::uint64_t>;
extern template class CrefValueSaveReference<float>;
extern template class CrefValueSaveReference<double>;
extern template class CrefValueSaveReference<bool>;
extern template class CrefValueSaveReference<std::optional<std::string>>;

}  // namespace Nolvo::Cref
