#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

// The interface's texts in the language in use: read from the string
// tables of the mounted level data, English ("en") where the language in
// use lacks a text, the key itself where English lacks it too. The game's
// belong to the runtime, so each run starts with nothing read and English
// in use.
class Strings {
public:
    static constexpr std::string_view english = "en";

    // The current runtime's.
    static Strings& Instance();
    Strings() = default;
    Strings(const Strings&) = delete;
    Strings& operator=(const Strings&) = delete;
    // Reads the tables of the mounted level data (again), keeping the
    // language in use when it is still there, else English.
    void Load();

    struct Language {
        std::string code;
        std::string name;  // in the language itself
    };
    // English first, then by code (the order of their files).
    const std::vector<Language>& Languages() const;
    bool Has(std::string_view code) const;
    // False, changing nothing, for a language the tables do not hold.
    bool Use(std::string_view code);
    const std::string& InUse() const { return _inUse; }

    const std::string& Get(std::string_view key) const;
    // Grows with every change of language or tables, so that a label knows
    // when to read its text again.
    std::uint64_t Version() const { return _version; }

    // The code of the language the system's locale names (LC_ALL, then
    // LC_MESSAGES, then LANG: "pt_BR.UTF-8" gives "pt"), empty when none
    // is set or it is "C" or "POSIX".
    static std::string SystemLanguage();

private:
    void LoadOnce() const;

    mutable bool _loaded = false;
    mutable std::vector<Language> _languages;
    // Texts by language, then by key.
    mutable std::map<std::string, std::map<std::string, std::string, std::less<>>, std::less<>> _texts;
    mutable std::map<std::string, std::string, std::less<>> _missing;
    std::string _inUse{english};
    mutable std::uint64_t _version = 1;
};

}  // namespace Platform
