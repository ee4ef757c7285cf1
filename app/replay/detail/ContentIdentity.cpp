/*
 * Turns a folder of level data into one short text that changes when a .json file is renamed,
 * added, removed or edited. It collects relative names, sorts them, and feeds each name, length
 * and content through a 64-bit FNV-1a hash.
 */
#include "app/replay/detail/ContentIdentity.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

namespace Brezzo::Replay {

namespace {
class Fnv1a {
public:
    void Add(std::string_view bytes) {
        for (const char c : bytes) {
            // Without the cast, bytes from 0x80 up would be sign-extended where char is signed,
            // and the hash would differ between platforms.
            _hash ^= static_cast<unsigned char>(c);
            _hash *= 0x100000001b3ull;
        }
    }
    std::uint64_t Value() const { return _hash; }

private:
    std::uint64_t _hash = 0xcbf29ce484222325ull;
};
}  // namespace

std::string ContentIdentity(const std::filesystem::path& folder) {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            files.push_back(entry.path().lexically_relative(folder).generic_string());
    // Names are relative with forward slashes and sorted, so neither the folder's location nor the
    // directory order affects the result.
    std::sort(files.begin(), files.end());
    Fnv1a hash;
    for (const std::string& name : files) {
        std::ifstream in(folder / name, std::ios::binary);
        if (!in) throw std::runtime_error("cannot read " + (folder / name).string());
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        // Name and length first: moving bytes between files changes the hash.
        hash.Add(name);
        // The explicit length 1 is needed: built from "\0" alone, the view would be empty and add
        // nothing.
        hash.Add(std::string_view("\0", 1));
        hash.Add(std::to_string(bytes.size()));
        hash.Add(std::string_view("\0", 1));
        hash.Add(bytes);
    }
    char text[32];
    std::snprintf(text, sizeof text, "fnv1a64:%016llx", static_cast<unsigned long long>(hash.Value()));
    return text;
}

}  // namespace Brezzo::Replay
