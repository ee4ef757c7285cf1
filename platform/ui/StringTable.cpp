/*
 * Looks up texts in one language's table and describes how the table is read from level data.
 * Describe ties the field names to the private members and adds a check that reports its findings
 * to the read context.
 */
#include "platform/ui/StringTable.h"

#include <algorithm>
#include <set>

#include "platform/content/ReadContext.h"
#include "platform/content/TypeBuilder.h"

namespace Platform {

// Searches from the front, so the first entry wins if a key repeats. The pointer leads into _texts
// and lasts only as long as that list is unchanged.
const std::string* StringTable::Find(std::string_view key) const {
    const auto found =
        std::find_if(_texts.begin(), _texts.end(), [key](const StringEntry& entry) { return entry.key == key; });
    return found == _texts.end() ? nullptr : &found->text;
}

void StringTable::Describe(TypeBuilder<StringTable>& type) {
    type.Field("language", &StringTable::_language)
        .Field("languageName", &StringTable::_languageName)
        .Field("texts", &StringTable::_texts)
        .Validate([](const StringTable& table, ReadContext& context) {
            if (table._language.empty()) context.FieldError("language", "needs the language's code, such as \"de\"");
            if (table._languageName.empty())
                context.FieldError("languageName", "needs the language's name as its speakers write it");
            // Views are enough, as the table's keys outlive this check.
            std::set<std::string_view> seen;
            for (std::size_t i = 0; i < table._texts.size(); ++i) {
                const std::string& key = table._texts[i].key;
                // Entries without a key never enter `seen`, so two of them give two "no key"
                // errors and no "repeats" error.
                if (key.empty()) {
                    context.FieldError("texts", "entry " + std::to_string(i) + " has no key");
                } else if (!seen.insert(key).second) {
                    context.FieldError("texts", "entry " + std::to_string(i) + " repeats the key \"" + key + "\"");
                }
            }
        });
}

}  // namespace Platform
