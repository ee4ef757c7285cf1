/*
 * Reads and writes save records from the command line: dump prints one stream as JSON, set writes
 * one variable's record, list goes through a data directory. Run parses the arguments and calls
 * one function per subcommand, which returns the exit code. Both directions are table driven: set
 * finds the serializer for a kind in RecordWriters, while list recognises a record by its root
 * class name in Describe. The set path makes its checks first and writes only after they pass,
 * under the data folder's lock.
 */
#include "tools/save/SaveTool.h"

#include "tools/save/detail/JsonDump.h"

#include "framework/cref/CrefSaveFile.h"
#include "framework/cref/CrefTransformSaveReference.h"
#include "framework/cref/CrefValueSaveReference.h"
#include "framework/cref/GeneralNumberFormat.h"

#include "platform/content/ContentLibrary.h"
#include "platform/nrbf/ReadError.h"
#include "platform/nrbf/Reader.h"
#include "platform/runtime/CommandLine.h"
#include "platform/runtime/DataDirectory.h"
#include "platform/runtime/DataFolderLock.h"
#include "platform/runtime/Installation.h"
#include "platform/runtime/RegularFile.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string_view>

namespace {

namespace CommandLine = Platform::CommandLine;
namespace Installation = Platform::Installation;

// Save files are a few dozen bytes; anything this large is not one. Larger
// than the game's own limit, so that the tool can look into what the game
// set aside.
constexpr std::uintmax_t largestFile = std::uintmax_t{64} << 20;

// Passes largestFile, 64 << 20 or 67,108,864 bytes, as the limit. Streams that do not parse are
// caught first, so that the message tells them apart from other failures; both end in 1.
int Dump(const std::string& file, std::ostream& out, std::ostream& err) {
    try {
        const auto document = Platform::Nrbf::Reader::Read(Platform::ReadRegularFile(file, largestFile));
        out << JsonDump::Dump(document);
        return 0;
    } catch (const Platform::Nrbf::ReadError& error) {
        err << "brezzo-save: " << file << ": not a readable save stream, " << error.what() << "\n";
    } catch (const std::exception& error) {
        err << "brezzo-save: " << file << ": " << error.what() << "\n";
    }
    return 1;
}

using namespace Nolvo::Cref;

// A value from the command line, read whole: "12x" is no integer.
template <class T>
T ParseNumber(const std::string& text, const char* what) {
    // from_chars ignores the locale and takes no leading space or plus sign, and for an unsigned
    // type no minus. A number out of range fails through error: 2147483648 is refused as a 32-bit
    // integer, and -1 as an unsigned one. Comparing stop with end catches text left over after a
    // valid number.
    T value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end || text.empty()) {
        throw std::invalid_argument("VALUE '" + text + "' is not " + what);
    }
    return value;
}

// Declared without a body, so a type that has no specialization below fails to link instead of
// being read in some default way. Each specialization finds its T by its return type.
template <class T>
T ParseValue(const std::string& text);
template <>
std::int32_t ParseValue(const std::string& text) {
    return ParseNumber<std::int32_t>(text, "a 32-bit integer");
}
template <>
std::int64_t ParseValue(const std::string& text) {
    return ParseNumber<std::int64_t>(text, "a 64-bit integer");
}
template <>
std::uint64_t ParseValue(const std::string& text) {
    return ParseNumber<std::uint64_t>(text, "an unsigned 64-bit integer");
}
// Decimal text is rounded to the nearest float, so 0.1 is stored inexactly; 1e39 is beyond the
// range and refused.
template <>
float ParseValue(const std::string& text) {
    return ParseNumber<float>(text, "a 32-bit floating-point number");
}
template <>
double ParseValue(const std::string& text) {
    return ParseNumber<double>(text, "a 64-bit floating-point number");
}
template <>
bool ParseValue(const std::string& text) {
    if (text == "true" || text == "True") {
        return true;
    }
    if (text == "false" || text == "False") {
        return false;
    }
    throw std::invalid_argument("VALUE '" + text + "' is not true or false");
}
// Takes any text as it is and always gives a value, so set can write an empty string but not an
// absent one: null on the command line is stored as the four letters.
template <>
std::optional<std::string> ParseValue(const std::string& text) {
    return text;
}

template <class T>
std::vector<std::uint8_t> RecordBytes(const std::string& id, const std::string& value) {
    CrefValueSaveReference<T> record;
    record.ID = id;
    record.Value = ParseValue<T>(value);
    return record.Serialize();
}

// The kinds the game saves, with the record each writes.
const std::map<std::string, std::function<std::vector<std::uint8_t>(const std::string&, const std::string&)>>&
RecordWriters() {
    // Built on the first call and shared by two uses: set looks up its KIND here, and
    // VariableKinds passes over assets of kinds that are missing. The names are repeated by hand
    // in the help of KIND and in Set's error message, which have to follow a change. CrefTransform
    // is absent, since RecordBytes handles records with a single Value: list can show one, set
    // cannot write one.
    static const std::map<std::string, std::function<std::vector<std::uint8_t>(const std::string&, const std::string&)>>
        writers = {
            {"CrefINT", &RecordBytes<std::int32_t>},
            {"CrefLONG", &RecordBytes<std::int64_t>},
            {"CrefULONG", &RecordBytes<std::uint64_t>},
            {"CrefFLOAT", &RecordBytes<float>},
            {"CrefDOUBLE", &RecordBytes<double>},
            {"CrefBOOL", &RecordBytes<bool>},
            {"CrefSTRING", &RecordBytes<std::optional<std::string>>},
        };
    return writers;
}

// The kind of every variable of the content's assets that the tool can
// write, by Id: the game sets aside a save of another kind than its asset's.
std::map<std::string, std::string> VariableKinds(const std::filesystem::path& content) {
    const std::filesystem::path assets = content / "assets";
    std::error_code error;
    if (!std::filesystem::is_directory(assets, error))
        throw std::runtime_error("no level data in " + content.string() + " (it has no assets folder)");
    std::map<std::string, std::string> kinds;
    std::vector<Platform::ContentProblem> problems;
    // The error_code forms stop the walk without throwing; error is looked at after the loop, so a
    // folder read half-way is reported instead of passing as a short map.
    for (auto it = std::filesystem::recursive_directory_iterator(assets, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (!it->is_regular_file() || it->path().extension() != ".json") continue;
        const auto document =
            Platform::ReadContentFile(assets, it->path().lexically_relative(assets).generic_string(), problems);
        if (!document || !document->is_object()) continue;
        const auto kind = document->find("kind");
        const auto fields = document->find("fields");
        if (kind == document->end() || !kind->is_string() || !RecordWriters().contains(kind->get<std::string>()))
            continue;
        if (fields == document->end() || !fields->is_object()) continue;
        const auto id = fields->find("Id");
        // The key is the Id from the fields, not the file's name. When two assets share an Id, the
        // one visited later replaces the earlier.
        if (id != fields->end() && id->is_string()) kinds[id->get<std::string>()] = kind->get<std::string>();
    }
    if (error) throw std::runtime_error("cannot read the level data in " + content.string() + ": " + error.message());
    return kinds;
}

// What set leaves unchecked, as switched by --any-id and --any-kind. An empty content means the
// game's own level data, which Set looks up when it needs it.
struct SetChecks {
    bool anyId = false;
    bool anyKind = false;
    std::string content;
};

// Checks the file name, then the kind, then the kind against the level data, then the value, and
// creates or writes something only after these. A mistake in the arguments gives WrongCommandLine;
// level data that cannot be read, a folder in use or a failed write gives 1.
int Set(const std::string& file, const std::string& kind, const std::string& id, const std::string& value,
        const SetChecks& checks, std::ostream& err) {
    const bool anyId = checks.anyId;
    const std::filesystem::path path(file);
    // The game finds a variable by its file's name, so a record under
    // another name is never read as the variable it claims to be.
    if (!anyId && path.filename() != id + ".sav") {
        err << "brezzo-save: the game reads ID '" << id << "' from '" << id << ".sav', not from '"
            << path.filename().string() << "' (--any-id writes it there all the same)\n";
        return CommandLine::WrongCommandLine;
    }
    const auto writer = RecordWriters().find(kind);
    if (writer == RecordWriters().end()) {
        err << "brezzo-save: KIND '" << kind
            << "' is none of CrefINT, CrefLONG, CrefULONG, CrefFLOAT, CrefDOUBLE, CrefBOOL, CrefSTRING\n";
        return CommandLine::WrongCommandLine;
    }
    if (!checks.anyKind) {
        std::map<std::string, std::string> kinds;
        std::string content = checks.content;
        try {
            if (content.empty()) content = Installation::Content().string();
            kinds = VariableKinds(content);
        } catch (const std::exception& error) {
            err << "brezzo-save: cannot check the kind of '" << id << "': " << error.what()
                << " (--content names the game's level data, --any-kind writes without the check)\n";
            return 1;
        }
        // An Id the level data does not name passes, since there is no kind to compare with. For
        // an asset whose Id is coins and kind CrefINT, a KIND of CrefLONG is refused here.
        if (const auto known = kinds.find(id); known != kinds.end() && known->second != kind) {
            err << "brezzo-save: '" << id << "' is a " << known->second << " in the level data (" << content
                << "), not a " << kind << ": the game would set the file aside and start the variable afresh "
                << "(--any-kind writes it all the same)\n";
            return CommandLine::WrongCommandLine;
        }
    }
    std::vector<std::uint8_t> bytes;
    try {
        bytes = writer->second(id, value);
    } catch (const std::invalid_argument& error) {
        err << "brezzo-save: " << error.what() << " (for " << kind << ")\n";
        return CommandLine::WrongCommandLine;
    }
    try {
        // A game playing from the folder would write its own value over this
        // one at its next save, or read it half-way through a change.
        const std::filesystem::path folder = path.parent_path().empty() ? "." : path.parent_path();
        // The lock belongs to the data directory, which is the parent of Cref: for /d/Cref/a.sav
        // the folder is /d/Cref and the locked one /d. For Cref/a.sav the parent is empty, so the
        // current directory is locked. A file in a folder of another name locks that folder
        // itself.
        const std::filesystem::path dataFolder = folder.filename() == "Cref" ? folder.parent_path() : folder;
        // The game makes its save folder at its first save; a fresh data
        // directory has none yet.
        if (folder.filename() == "Cref") std::filesystem::create_directories(folder);
        // Taken after the folder is made, since on a fresh data directory there may be nothing to
        // lock before. The lock object lives to the end of the try block and so covers the write.
        const Platform::DataFolderLock lock = Platform::DataFolderLock::Take(dataFolder.empty() ? "." : dataFolder);
        CrefSaveFile::Write(file, bytes);
    } catch (const Platform::DataFolderInUse& inUse) {
        err << "brezzo-save: " << inUse.what() << "; quit the game first, or it writes its own values over this one\n";
        return 1;
    } catch (const std::exception& error) {
        err << "brezzo-save: " << error.what() << "\n";
        return 1;
    }
    return 0;
}

// As set reads them.
std::string Text(bool value) { return value ? "true" : "false"; }
std::string Text(std::int32_t value) { return std::to_string(value); }
std::string Text(std::int64_t value) { return std::to_string(value); }
std::string Text(std::uint64_t value) { return std::to_string(value); }
std::string Text(float value) { return FormatGeneral(value); }
std::string Text(double value) { return FormatGeneral(value); }
// Quoted, so that an empty text and an absent one (null) can be told apart.
std::string Text(const std::optional<std::string>& value) {
    // Dumping as JSON also escapes tabs and line breaks, so a text cannot break the tab-separated
    // lines of list. The replace handler puts U+FFFD for bytes that are not UTF-8, where the
    // default one would throw.
    return value ? nlohmann::json(*value).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) : "null";
}

// Expects a document whose root is the record class for T; Describe sees to that by comparing the
// class name before it calls.
template <class T>
std::string ValueText(const Platform::Nrbf::Document& document) {
    return Text(CrefValueSaveReference<T>::FromDocument(document)->Value);
}

std::string TransformText(const Platform::Nrbf::Document& document) {
    const auto record = *CrefTransformSaveReference::FromDocument(document);
    return "position (" + Text(record.posX) + ", " + Text(record.posY) + ", " + Text(record.posZ) + ") rotation (" +
           Text(record.rotX) + ", " + Text(record.rotY) + ", " + Text(record.rotZ) + ", " + Text(record.rotW) +
           ") scale (" + Text(record.scaleX) + ", " + Text(record.scaleY) + ", " + Text(record.scaleZ) + ")";
}

// The variable kind and value text of a save record; throws saying why a
// stream is no save record.
std::pair<std::string, std::string> Describe(const Platform::Nrbf::Document& document) {
    // Each row ties a record's class name to the kind shown and to the function that reads its
    // value, so a new record class needs a row here to be listed.
    static const std::vector<
        std::tuple<std::string_view, const char*, std::string (*)(const Platform::Nrbf::Document&)>>
        kinds = {
            {CrefINTSaveReference::ClassName, "CrefINT", &ValueText<std::int32_t>},
            {CrefLONGSaveReference::ClassName, "CrefLONG", &ValueText<std::int64_t>},
            {CrefULONGSaveReference::ClassName, "CrefULONG", &ValueText<std::uint64_t>},
            {CrefFLOATSaveReference::ClassName, "CrefFLOAT", &ValueText<float>},
            {CrefDOUBLESaveReference::ClassName, "CrefDOUBLE", &ValueText<double>},
            {CrefBOOLSaveReference::ClassName, "CrefBOOL", &ValueText<bool>},
            {CrefSTRINGSaveReference::ClassName, "CrefSTRING", &ValueText<std::optional<std::string>>},
            {CrefTransformSaveReference::ClassName, "CrefTransform", &TransformText},
        };
    const Platform::Nrbf::ClassObject* root = document.Root().AsClass();
    if (!root) {
        throw std::runtime_error("it holds no save record");
    }
    for (const auto& [className, kind, text] : kinds) {
        if (root->Name() == className) {
            return {kind, text(document)};
        }
    }
    throw std::runtime_error("it holds a '" + root->Name() + "', which is no save record");
}

// The variable Id of a copy the game set aside ("<Id>.sav.unreadable" or
// "<Id>.sav.unreadable-<n>"), none for any other name.
std::optional<std::string> SetAsideId(const std::string& name) {
    constexpr std::string_view mark = ".sav.unreadable";
    // The last mark counts, and a name that starts with it has no Id. a.sav.unreadable leaves an
    // empty rest and a.sav.unreadable-2 a rest of -2, both giving a; a.sav.unreadable- and
    // a.sav.unreadable-2x give none.
    const std::size_t at = name.rfind(mark);
    if (at == std::string::npos || at == 0) return std::nullopt;
    const std::string_view rest = std::string_view(name).substr(at + mark.size());
    const bool numbered = rest.size() > 1 && rest[0] == '-' &&
                          std::all_of(rest.begin() + 1, rest.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!rest.empty() && !numbered) return std::nullopt;
    return name.substr(0, at);
}

// Prints one tab-separated line per file: Id, kind and value. A missing data directory gives 1, a
// missing Cref folder within it 0, because a game that has not saved yet is no failure.
int List(const std::string& dataDirectory, std::ostream& out, std::ostream& err) {
    std::filesystem::path dataFolder;
    try {
        dataFolder = Platform::DataDirectory::Locate(
            dataDirectory.empty() ? std::nullopt : std::optional<std::filesystem::path>(dataDirectory));
    } catch (const std::exception& error) {
        err << "brezzo-save: " << error.what() << "\n";
        return 1;
    }
    // A read makes nothing: a mistyped folder is an error, not a new
    // empty data directory.
    std::error_code error;
    if (!std::filesystem::is_directory(dataFolder, error)) {
        err << "brezzo-save: the data directory " << dataFolder.string() << " does not exist\n";
        return 1;
    }
    const std::filesystem::path folder = dataFolder / "Cref";
    if (!std::filesystem::is_directory(folder, error)) {
        err << "brezzo-save: there are no save files: " << folder.string() << " does not exist\n";
        return 0;
    }
    std::vector<std::filesystem::path> files;
    // A folder that cannot be opened makes the range empty and sets error, which is looked at
    // after the loop. Copies set aside end in .unreadable or .unreadable-2, not .sav, so they need
    // the second test.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.path().extension() == ".sav" || SetAsideId(entry.path().filename().string())) {
            files.push_back(entry.path());
        }
    }
    if (error) {
        err << "brezzo-save: cannot list " << folder.string() << ": " << error.message() << "\n";
        return 1;
    }
    // Directory order is unspecified; sorting keeps the listing the same from run to run.
    std::sort(files.begin(), files.end());
    int result = 0;
    for (const auto& file : files) {
        if (const std::optional<std::string> id = SetAsideId(file.filename().string())) {
            out << *id << "\tset aside\t" << file.filename().string() << "\n";
            continue;
        }
        try {
            const auto [kind, value] = Describe(CrefSaveFile::Read(file));
            // The Id shown is the file's name without .sav, which is what the game goes by, and
            // not the ID inside the record.
            out << file.stem().string() << "\t" << kind << "\t" << value << "\n";
        } catch (const std::exception& failure) {
            err << "brezzo-save: " << file.string() << ": " << failure.what() << "\n";
            result = 1;
        }
    }
    return result;
}

}  // namespace

int SaveTool::Run(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    CLI::App app{"Looks into and edits Brezzo's save files (MS-NRBF streams)", "brezzo-save"};
    app.require_subcommand(1);

    std::string dumpFile;
    auto* dump = app.add_subcommand("dump", "Print a save file's root object as JSON");
    dump->add_option("FILE", dumpFile, "The file to read")->required()->check(CommandLine::NonEmpty());

    std::string setFile, setKind, setId, setValue;
    auto* set = app.add_subcommand("set", "Write the save record the game writes for a variable");
    set->add_option("FILE", setFile, "The file to write (replaced as a whole), normally <data dir>/Cref/<ID>.sav")
        ->required()
        ->check(CommandLine::NonEmpty());
    set->add_option("KIND", setKind, "CrefINT, CrefLONG, CrefULONG, CrefFLOAT, CrefDOUBLE, CrefBOOL or CrefSTRING")
        ->required();
    set->add_option("ID", setId, "The variable's Id, recorded in the file")->required();
    set->add_option("VALUE", setValue, "The value (true or false for CrefBOOL, the text for CrefSTRING)")->required();
    SetChecks checks;
    set->add_flag("--any-id", checks.anyId,
                  "Write even when FILE is not named <ID>.sav (the game will not read it as ID)");
    set->add_flag("--any-kind", checks.anyKind,
                  "Write even when the level data gives ID another kind (the game will set the file aside)");
    set->add_option("--content", checks.content,
                    "The game's level data, where the kind of each ID is found (default: the game's own)")
        ->check(CommandLine::NonEmpty());
    set->footer(
        "Example: brezzo-save set ~/.local/share/brezzo/Cref/playerMoneyCount.sav CrefULONG playerMoneyCount 1500");

    std::string listFolder;
    auto* list = app.add_subcommand("list", "Print Id, kind and value of every save file");
    list->add_option("DATA_DIR", listFolder, "The persistent data directory, which must exist (default: the game's)")
        ->check(CommandLine::NonEmpty());

    app.set_version_flag("--version", std::string("brezzo-save ") + Installation::Version());
    // Fills the variables bound above, which have to outlive this call. A returned code ends the
    // run here; otherwise one subcommand was given, as require_subcommand(1) demands.
    if (const std::optional<int> exitCode = CommandLine::Parse(app, argc, argv, out, err)) return *exitCode;
    if (*dump) {
        return Dump(dumpFile, out, err);
    }
    if (*set) {
        return Set(setFile, setKind, setId, setValue, checks, err);
    }
    if (*list) {
        return List(listFolder, out, err);
    }
    return CommandLine::WrongCommandLine;
}
