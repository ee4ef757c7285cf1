/*
 * Writes a map of relative paths and texts into a randomly named temporary folder, and deletes
 * that folder on destruction.
 */
#include <fstream>
#include <random>

#include "tests/content/ContentFixture.h"

namespace ContentTest {

TempContent::TempContent(const std::map<std::string, std::string>& files) {
    std::random_device random;
    _path = std::filesystem::temp_directory_path() /
            ("brezzo-content-" + std::to_string(random()) + std::to_string(random()));
    for (const auto& [name, text] : files) {
        const auto file = _path / name;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    // Needed for an empty map, where the loop creates no folder.
    std::filesystem::create_directories(_path);
}

TempContent::~TempContent() {
    // With an error code, remove_all reports file system failures without throwing from the
    // destructor.
    std::error_code error;
    std::filesystem::remove_all(_path, error);
}

}  // namespace ContentTest
