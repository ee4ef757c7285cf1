#include "platform/runtime/Installation.h"

#include <system_error>

namespace Platform::Installation {

namespace fs = std::filesystem;

const char* Version() { return BREZZO_VERSION; }

namespace {
bool HoldsContent(const fs::path& folder) {
    std::error_code error;
    return fs::is_regular_file(folder / "build.json", error);
}

// Whether `path` lies inside `folder`, both made absolute without
// following links the caller did not resolve.
bool Inside(const fs::path& path, const fs::path& folder) {
    if (folder.empty()) return false;
    const fs::path relative = path.lexically_normal().lexically_relative(folder.lexically_normal());
    return !relative.empty() && *relative.begin() != "..";
}
}  // namespace

fs::path ContentFor(const fs::path& executable, const fs::path& buildFolder, const fs::path& sourceContent) {
    const fs::path installed =
        (executable.parent_path().parent_path() / "share" / "brezzo" / "content").lexically_normal();
    if (HoldsContent(installed)) return installed;
    // Only a program that never left its build folder may use the source
    // tree: a copy elsewhere would otherwise depend on a checkout that the
    // person running it may not have, or that has moved on.
    if (Inside(executable, buildFolder) && HoldsContent(sourceContent)) return sourceContent;
    throw ContentNotFound("no level data for " + executable.string() + ": it belongs in " + installed.string() +
                          " (an installation's share/brezzo/content beside its bin folder); install the game with "
                          "cmake --install, or name the folder with --content");
}

fs::path Content() {
    std::error_code error;
    fs::path executable = fs::read_symlink("/proc/self/exe", error);
    if (error)
        throw ContentNotFound("cannot tell where this program lies (" + error.message() +
                              "); name the level data with --content");
    return ContentFor(executable, BREZZO_BUILD_FOLDER, BREZZO_SOURCE_CONTENT);
}

}  // namespace Platform::Installation
