/*
 * Shared steps for turning save records into class records and back. For writing, MakeRecord puts
 * the ID behind the members it is given. For reading, RecordRoot checks that the document holds
 * the expected class, and ReadId and ReadFloat then take members from the object it returns. What
 * does not fit is thrown as a std::runtime_error whose text says what was found.
 */
#include "framework/cref/CrefBaseSaveReference.h"

#include <stdexcept>

using namespace Platform::Nrbf;

namespace Nolvo::Cref {

namespace {

// A private field of the base class would carry the base's name.
constexpr std::string_view qualifiedId = "CrefBaseSaveReference+ID";

// The name comes from the file and may be of any length, so a message quotes at most 80
// characters: a name of 100 shows its first 80 and then three dots.
std::string Shown(std::string_view text) {
    constexpr std::size_t longest = 80;
    return "'" + std::string(text.substr(0, longest)) + (text.size() > longest ? "...'" : "'");
}

}  // namespace

const ClassObject* CrefBaseSaveReference::RecordRoot(const Document& document, std::string_view className) {
    const Value& root = document.Root();
    if (root.IsNull()) {
        return nullptr;
    }
    const ClassObject* record = root.AsClass();
    if (!record) {
        // Null was handled above, so what is neither string nor array is named a primitive.
        throw std::runtime_error("the stream holds no object but a " +
                                 std::string(root.AsString()  ? "string"
                                             : root.AsArray() ? "array"
                                                              : "primitive") +
                                 ", where a " + std::string(className) + " belongs");
    }
    if (record->Name() != className) {
        throw std::runtime_error("the stream holds a " + Shown(record->Name()) + ", not a " + std::string(className));
    }
    return record;
}

ClassRecord CrefBaseSaveReference::MakeRecord(std::string_view className,
                                              std::vector<ClassRecord::Member> values) const {
    values.push_back({"ID", ID});
    return ClassRecord{std::string(className), std::string(LibraryName), std::move(values)};
}

// The plain name is tried first, then the qualified one. An absent or null member clears ID, so a
// value held before does not survive the read.
void CrefBaseSaveReference::ReadId(const ClassObject& record) {
    const Value* id = record.Find("ID");
    if (!id) {
        id = record.Find(qualifiedId);
    }
    if (!id || id->IsNull()) {
        ID.reset();
    } else if (const StringObject* text = id->AsString()) {
        ID = text->Text();
    } else {
        throw std::runtime_error("the member ID of the " + record.Name() + " is not a string");
    }
}

float CrefBaseSaveReference::ReadFloat(const ClassObject& record, std::string_view member) {
    const Value* value = record.Find(member);
    if (!value) {
        throw std::runtime_error("the " + record.Name() + " has no member " + std::string(member));
    }
    const Primitive* primitive = value->AsPrimitive();
    // A number stored as another type is refused like a text, and a missing member is an error
    // too, unlike a missing ID.
    if (!primitive || !primitive->As<float>()) {
        throw std::runtime_error("the member " + std::string(member) + " of the " + record.Name() + " is not a Single");
    }
    return *primitive->As<float>();
}

}  // namespace Nolvo::Cref
