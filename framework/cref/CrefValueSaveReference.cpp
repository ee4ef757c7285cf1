/*
 * Converts a shared variable's saved value to and from its binary record. Writing wraps the value
 * in a class record and passes it to Writer. Reading takes a parsed document, checks the root
 * class and the exact type of Value, and only then returns a record. Text is held as an optional
 * string and takes its own branch each time, since it is not a Primitive.
 */
#include "framework/cref/CrefValueSaveReference.h"

#include "platform/nrbf/Writer.h"

#include <stdexcept>

using namespace Platform::Nrbf;

namespace Nolvo::Cref {

namespace {

template <class T>
constexpr bool isText = std::is_same_v<T, std::optional<std::string>>;

// T{} is built only to ask Primitive for its type, so an error names the expected type through the
// same function as the found one in Describe.
template <class T>
std::string_view TypeName() {
    if constexpr (isText<T>) {
        return "String";
    } else {
        return PrimitiveTypeName(Primitive(T{}).Type());
    }
}

std::string Describe(const Value& value) {
    if (const Primitive* primitive = value.AsPrimitive()) {
        return "a " + std::string(PrimitiveTypeName(primitive->Type()));
    }
    if (value.IsNull()) {
        return "null";
    }
    return value.AsString() ? "a String" : value.AsArray() ? "an array" : "an object";
}

}  // namespace

template <class T>
ClassRecord CrefValueSaveReference<T>::ToClassRecord() const {
    if constexpr (isText<T>) {
        return MakeRecord(ClassName, {{"Value", Value}});
    } else {
        return MakeRecord(ClassName, {{"Value", Primitive(Value)}});
    }
}

template <class T>
std::vector<std::uint8_t> CrefValueSaveReference<T>::Serialize() const {
    return Writer::Write(ToClassRecord());
}

template <class T>
std::optional<CrefValueSaveReference<T>> CrefValueSaveReference<T>::FromDocument(const Document& document) {
    const ClassObject* root = RecordRoot(document, ClassName);
    if (!root) {
        return std::nullopt;
    }
    // The type is written in full because the member Value hides the name Value inside this class.
    const Platform::Nrbf::Value* value = root->Find("Value");
    if (!value) {
        throw std::runtime_error("the " + std::string(ClassName) + " has no member Value");
    }
    CrefValueSaveReference record;
    bool typed = false;
    if constexpr (isText<T>) {
        // Null is a valid text: it leaves the optional empty, which stays distinct from a string
        // of no characters.
        if (value->IsNull()) {
            typed = true;
        } else if (const StringObject* text = value->AsString()) {
            record.Value = text->Text();
            typed = true;
        }
    } else if (const Primitive* primitive = value->AsPrimitive()) {
        // There is no widening: a 32-bit integer in the std::int64_t record leaves typed false and
        // throws below.
        if (const T* exact = primitive->As<T>()) {
            record.Value = *exact;
            typed = true;
        }
    }
    if (!typed) {
        throw std::runtime_error("the member Value of the " + std::string(ClassName) + " is " + Describe(*value) +
                                 ", not a " + std::string(TypeName<T>()));
    }
    record.ReadId(*root);
    return record;
}

// The member definitions are in this source, so a new value type needs a line here, an extern line
// in the header and a CrefSaveRecordName.
template class CrefValueSaveReference<std::int32_t>;
template class CrefValueSaveReference<std::int64_t>;
template class CrefValueSaveReference<std::uint64_t>;
template class CrefValueSaveReference<float>;
template class CrefValueSaveReference<double>;
template class CrefValueSaveReference<bool>;
template class CrefValueSaveReference<std::optional<std::string>>;

}  // namespace Nolvo::Cref
