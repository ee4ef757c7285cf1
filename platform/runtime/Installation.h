#pragma once

#include <filesystem>
#include <stdexcept>

// Where a program of the project finds what it ships with, wherever it was
// installed or moved to, and which version it is.
namespace Platform::Installation {

// The project's version, as --version prints it.
const char* Version();

// No level data where a program looks for it; the message names the places.
class ContentNotFound : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The level data for the program at `executable`: <prefix>/share/brezzo/content
// for a program in <prefix>/bin (an installed or moved installation), else,
// for a program still inside `buildFolder`, the source tree's
// `sourceContent`. A folder counts when it holds the build order
// (build.json). Throws ContentNotFound naming where it looked.
std::filesystem::path ContentFor(const std::filesystem::path& executable, const std::filesystem::path& buildFolder,
                                 const std::filesystem::path& sourceContent);

// ContentFor the running program and the build it came from.
std::filesystem::path Content();

}  // namespace Platform::Installation
