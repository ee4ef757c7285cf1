/*
 * Compares the keys that labels use with the keys the string tables hold. CheckTextKeys gathers
 * the components of the templates, then those of the scenes in the build order, and passes them to
 * CheckComponents, which appends a problem for a label key that English lacks. MissingTranslations
 * goes from the English table to the other tables instead. Both start from EnglishTable and only
 * read the library.
 */
#include "platform/ui/StringChecks.h"

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/content/ContentLibrary.h"
#include "platform/content/JsonLookup.h"
#include "platform/content/Template.h"
#include "platform/ui/StringTable.h"
#include "platform/ui/Strings.h"

namespace Platform {

namespace {

// The first table whose code is exactly "en", or null; a code such as "en-GB" does not match.
const StringTable* EnglishTable(const ContentLibrary& library) {
    for (const StringTable* table : library.LoadAll<StringTable>(""))
        if (table->Language() == Strings::english) return table;
    return nullptr;
}

void CheckComponents(const std::string& file, const std::vector<LocatedNode>& components, const StringTable* english,
                     std::vector<ContentProblem>& problems) {
    for (const LocatedNode& component : components) {
        if (TextMember(*component.node, "type") != "TextLabel") continue;
        const std::string_view key = TextField(*component.node, "textKey");
        // A label without a key shows its own text, so there is nothing to look up. With no
        // English table the second half is false, so every label that has a key is reported.
        if (key.empty() || (english && english->Find(key))) continue;
        problems.push_back({file, component.path + "/fields/textKey",
                            english ? "no text \"" + std::string(key) + "\" in the English string table (" +
                                          english->ResourcePath() + ")"
                                    : "the text key \"" + std::string(key) +
                                          "\" needs a string table for English (\"language\": \"en\")"});
    }
}

}  // namespace

void CheckTextKeys(const ContentLibrary& library, std::vector<ContentProblem>& problems) {
    const StringTable* english = EnglishTable(library);
    for (const Template* objectTemplate : library.Templates()) {
        std::vector<LocatedNode> components;
        CollectComponents(objectTemplate->Root(), "", components);
        CheckComponents(objectTemplate->File(), components, english, problems);
    }
    for (const std::string& scene : library.BuildOrder()) {
        const nlohmann::json* document = library.SceneDocument(scene);
        // A scene whose document or "objects" list does not have the expected shape is passed over
        // without a problem being added here.
        if (!document || !document->is_object()) continue;
        const auto objects = document->find("objects");
        if (objects == document->end() || !objects->is_array()) continue;
        std::vector<LocatedNode> components;
        // The prefix makes paths count from the document's root: the third object starts at
        // "/objects/2", to which CheckComponents adds "/fields/textKey".
        for (std::size_t i = 0; i < objects->size(); ++i)
            CollectComponents((*objects)[i], "/objects/" + std::to_string(i), components);
        CheckComponents("scenes/" + scene + ".json", components, english, problems);
    }
}

std::vector<ContentProblem> MissingTranslations(const ContentLibrary& library) {
    std::vector<ContentProblem> notes;
    const StringTable* english = EnglishTable(library);
    if (!english) return notes;
    for (const StringTable* table : library.LoadAll<StringTable>("")) {
        // Skipped by address, not by language, so a second table coded "en" would be compared like
        // a translation. Keys that only the translation has are not noted.
        if (table == english) continue;
        for (const StringEntry& entry : english->Texts())
            if (!table->Find(entry.key))
                notes.push_back({"assets/" + table->ResourcePath() + ".json", "/fields/texts",
                                 "no text for \"" + entry.key + "\": the English one is shown"});
    }
    return notes;
}

}  // namespace Platform
