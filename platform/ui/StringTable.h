#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/content/Asset.h"

namespace Platform {

template <class T>
class TypeBuilder;

// One interface text by its key.
struct StringEntry {
    std::string key;
    std::string text;
};

// The interface's texts in one language, as the level data writes them
// (assets/Languages/<code>.json): the language's code ("de"), its name in
// itself ("Deutsch") and its texts by key.
class StringTable final : public Asset {
public:
    const std::string& Language() const { return _language; }
    const std::string& LanguageName() const { return _languageName; }
    const std::vector<StringEntry>& Texts() const { return _texts; }
    // Null when the table has no text for `key`.
    const std::string* Find(std::string_view key) const;

    static void Describe(TypeBuilder<StringTable>& type);

private:
    std::string _language;
    std::string _languageName;
    std::vector<StringEntry> _texts;
};

}  // namespace Platform
