/*
 * Makes a uniquely named folder on construction and deletes it on destruction.
 */
#include "tests/support/TempDirectory.h"

#include <unistd.h>

#include <atomic>
#include <string>

namespace TestSupport {

TempDirectory::TempDirectory(std::string_view purpose) {
    static std::atomic<int> counter{0};
    _path = std::filesystem::temp_directory_path() /
            ("brezzo-" + std::string(purpose) + "-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    // Process ids get reused, so a run that crashed may have left a folder of this name.
    std::filesystem::remove_all(_path);
    std::filesystem::create_directories(_path);
}

TempDirectory::~TempDirectory() {
    std::error_code ignored;
    // The overload that does not throw, since an exception leaving a destructor ends the process.
    std::filesystem::remove_all(_path, ignored);
}

}  // namespace TestSupport
