#pragma once

#include <filesystem>
#include <string_view>

namespace TestSupport {

// A fresh, empty folder under the system's temporary folder for one test's
// save files or content, removed with everything in it afterwards. Named by
// process and count, so tests that CTest runs side by side never share one.
class TempDirectory {
public:
    explicit TempDirectory(std::string_view purpose = "test");
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;
    ~TempDirectory();

    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

}  // namespace TestSupport
