#pragma once

#include "platform/nrbf/ClassRecord.h"
#include "platform/nrbf/Document.h"

#include <optional>
#include <string>
#include <string_view>

namespace Nolvo::Cref {

// The base of the save records: the `Id` of the variable that wrote it.
// Records are written as the binary formatter writes a class with these
// fields: the record's own fields first, then the inherited public `ID`.
class CrefBaseSaveReference {
public:
    // The library name recorded with each class. Files of other builds
    // carry their own; reading never looks at it.
    static constexpr std::string_view LibraryName = "Brezzo, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

    // Written, never compared when read. May be null in a file.
    std::optional<std::string> ID;

protected:
    // The root record of a stream: null when the stream holds a null root;
    // a std::runtime_error saying why when it holds anything but an object
    // of `className`.
    static const Platform::Nrbf::ClassObject* RecordRoot(const Platform::Nrbf::Document& document,
                                                         std::string_view className);
    // A record of `className` whose members are `values` followed by "ID".
    Platform::Nrbf::ClassRecord MakeRecord(std::string_view className,
                                           std::vector<Platform::Nrbf::ClassRecord::Member> values) const;
    // Reads "ID", also as a private field of the base would be written.
    void ReadId(const Platform::Nrbf::ClassObject& record);
    static float ReadFloat(const Platform::Nrbf::ClassObject& record, std::string_view member);
};

}  // namespace Nolvo::Cref
