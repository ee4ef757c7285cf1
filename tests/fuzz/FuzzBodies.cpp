/*
 * Feeds raw fuzz bytes to the save reader and to the content checker. Save bytes are parsed once
 * into a document, which then goes through each record decoder in turn and the JSON dump, while
 * content bytes become one JSON file in a temporary folder that is checked as a whole. Only the
 * expected refusals are caught, so another exception reaches the caller.
 */
#include "tests/fuzz/FuzzBodies.h"

#include "tools/save/detail/JsonDump.h"

#include "framework/cref/CrefTransformSaveReference.h"
#include "framework/cref/CrefValueSaveReference.h"
#include "game/setup/GameTypes.h"
#include "platform/content/ContentLibrary.h"
#include "platform/nrbf/ReadError.h"
#include "platform/nrbf/Reader.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>

namespace Fuzz {

namespace {

using namespace Nolvo::Cref;

// Each call catches its own refusal, so one document can be tried as every record kind in a row
// and a mismatch does not stop the later ones.
template <class Record>
void Decode(const Platform::Nrbf::Document& document) {
    try {
        (void)Record::FromDocument(document);
    } catch (const std::runtime_error&) {
        // A record of another kind or shape: refused by design, and the
        // game sets the file aside.
    }
}

// One content folder for the whole run, its variable file rewritten per
// input.
class ContentFolder {
public:
    // The process id keeps fuzz processes running side by side out of each other's folder.
    ContentFolder()
        : _path(std::filesystem::temp_directory_path() / ("brezzo-fuzz-content-" + std::to_string(::getpid()))) {
        RegisterGameTypes();
        std::filesystem::remove_all(_path);
        for (const char* folder : {"scenes", "templates", "assets"})
            std::filesystem::create_directories(_path / folder);
        std::ofstream(_path / "build.json") << R"({"scenes": ["S"]})";
        std::ofstream(_path / "templates" / "Base.json") << R"({"name": "Base", "children": [{"name": "Child"}]})";
    }
    ~ContentFolder() { std::filesystem::remove_all(_path); }

    void Check(const std::uint8_t* data, std::size_t size) {
        // The first byte only picks the file and is not written: "t{}" puts "{}" into
        // templates/T.json. Empty input counts as 's' and leaves an empty scene file.
        const char kind = size > 0 ? static_cast<char>(data[0]) : 's';
        const std::filesystem::path file = kind == 't'   ? _path / "templates" / "T.json"
                                           : kind == 'a' ? _path / "assets" / "A.json"
                                                         : _path / "scenes" / "S.json";
        // Without this, a template or asset from an earlier input would still be checked, and a
        // finding could not be reproduced from its own input alone.
        for (const char* stale : {"templates/T.json", "assets/A.json", "scenes/S.json"})
            std::filesystem::remove(_path / stale);
        if (kind != 't' && kind != 'a') std::ofstream(_path / "scenes" / "S.json") << R"({"objects": []})";
        {
            // The inner scope closes the stream, so the bytes are on disk before the check reads
            // them.
            std::ofstream out(file, std::ios::binary | std::ios::trunc);
            if (size > 1) out.write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
        }
        (void)Platform::CheckPlayableContent(_path);
    }

private:
    std::filesystem::path _path;
};

}  // namespace

void SaveFile(const std::uint8_t* data, std::size_t size) {
    std::optional<Platform::Nrbf::Document> document;
    try {
        document = Platform::Nrbf::Reader::Read(std::span<const std::uint8_t>(data, size));
    } catch (const Platform::Nrbf::ReadError&) {
        return;
    }
    Decode<CrefINTSaveReference>(*document);
    Decode<CrefLONGSaveReference>(*document);
    Decode<CrefULONGSaveReference>(*document);
    Decode<CrefFLOATSaveReference>(*document);
    Decode<CrefDOUBLESaveReference>(*document);
    Decode<CrefBOOLSaveReference>(*document);
    Decode<CrefSTRINGSaveReference>(*document);
    Decode<CrefTransformSaveReference>(*document);
    try {
        (void)JsonDump::Dump(*document);
    } catch (const std::runtime_error&) {
        // Too deep or too large to dump: refused by design.
    }
}

void ContentFile(const std::uint8_t* data, std::size_t size) {
    // Built on the first call and kept, so types are registered once; its destructor removes the
    // folder at normal exit.
    static ContentFolder folder;
    folder.Check(data, size);
}

}  // namespace Fuzz
