#include "tools/save/SaveTool.h"

#include "tools/save/JsonDump.h"

#include "platform/nrbf/ReadError.h"
#include "platform/nrbf/Reader.h"

#include <CLI/CLI.hpp>

#include <cstring>
#include <fstream>
#include <ostream>
#include <stdexcept>

namespace {

// Save files are a few dozen bytes; anything this large is not one.
constexpr std::uintmax_t largestFile = std::uintmax_t{64} << 20;

std::vector<std::uint8_t> ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error(std::string("cannot open it: ") + std::strerror(errno));
    }
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) {
        throw std::runtime_error("cannot read it: " + error.message());
    }
    if (size > largestFile) {
        throw std::runtime_error("it is " + std::to_string(size) + " bytes long, too large for a save file");
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (in.gcount() != static_cast<std::streamsize>(bytes.size())) {
        throw std::runtime_error("cannot read it: it ended early");
    }
    return bytes;
}

int Dump(const std::string& file, std::ostream& out, std::ostream& err) {
    try {
        const auto document = Platform::Nrbf::Reader::Read(ReadWholeFile(file));
        out << JsonDump::Dump(document);
        return 0;
    } catch (const Platform::Nrbf::ReadError& error) {
        err << "brezzo-save: " << file << ": not a readable save stream, " << error.what() << "\n";
    } catch (const std::exception& error) {
        err << "brezzo-save: " << file << ": " << error.what() << "\n";
    }
    return 1;
}

}  // namespace

int SaveTool::Run(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    CLI::App app{"Looks into and edits Brezzo's save files (MS-NRBF streams)", "brezzo-save"};
    app.require_subcommand(1);

    std::string dumpFile;
    auto* dump = app.add_subcommand("dump", "Print a save file's root object as JSON");
    dump->add_option("FILE", dumpFile, "The file to read")->required();

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // --help comes through here too, with exit code 0.
        return app.exit(error, out, err) == 0 ? 0 : 2;
    }
    if (*dump) {
        return Dump(dumpFile, out, err);
    }
    return 2;
}
