/*
 * Merges the string tables into one map per language and answers key lookups from it, trying the
 * language in use before English. Reading happens at the first question or on Load, and the
 * version rises with each reading or change of language, which is how cached texts are found to be
 * stale.
 */
#include "platform/ui/Strings.h"

#include <algorithm>
#include <cstdlib>

#include "platform/content/Resources.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/StringTable.h"

namespace Platform {

Strings& Strings::Instance() { return Runtime::Current().GetService<Strings>(); }

// Clearing the flag makes LoadOnce read again; the language in use is checked afterwards, against
// the new tables.
void Strings::Load() {
    _loaded = false;
    LoadOnce();
    if (!Has(_inUse)) _inUse = std::string(english);
}

void Strings::LoadOnce() const {
    if (_loaded) return;
    _loaded = true;
    _languages.clear();
    _texts.clear();
    for (const StringTable* table : Resources::LoadAll<StringTable>("")) {
        // Tables that share a language fill the same map, and emplace keeps the text read first
        // for a repeated key.
        auto& texts = _texts[table->Language()];
        for (const StringEntry& entry : table->Texts()) texts.emplace(entry.key, entry.text);
        _languages.push_back({table->Language(), table->LanguageName()});
    }
    // Stable, so the languages after English keep the order they were loaded in.
    std::stable_partition(_languages.begin(), _languages.end(),
                          [](const Language& language) { return language.code == english; });
    ++_version;
}

const std::vector<Strings::Language>& Strings::Languages() const {
    LoadOnce();
    return _languages;
}

bool Strings::Has(std::string_view code) const {
    LoadOnce();
    return _texts.find(code) != _texts.end();
}

bool Strings::Use(std::string_view code) {
    if (!Has(code)) return false;
    if (_inUse != code) {
        _inUse = std::string(code);
        ++_version;
    }
    return true;
}

// A reference to a table's text lasts until the next Load clears the maps.
const std::string& Strings::Get(std::string_view key) const {
    LoadOnce();
    for (const std::string_view language : {std::string_view(_inUse), english}) {
        const auto table = _texts.find(language);
        if (table == _texts.end()) continue;
        if (const auto text = table->second.find(key); text != table->second.end()) return text->second;
    }
    // Kept so that the reference stays good: the key, shown as it is.
    return _missing.try_emplace(std::string(key), std::string(key)).first->second;
}

std::string Strings::SystemLanguage() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (!value || !*value) continue;
        const std::string locale(value);
        // The first variable that is not empty decides: LC_ALL set to "C.UTF-8" gives an empty
        // result even if LANG names a language.
        if (locale == "C" || locale == "POSIX" || locale.rfind("C.", 0) == 0) return {};
        const std::size_t end = locale.find_first_of("_.@");
        return locale.substr(0, end);
    }
    return {};
}

}  // namespace Platform
