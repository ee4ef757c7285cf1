// Every committed fuzz input (the seed corpora and the inputs that once
// crashed, kept under regressions/) replayed in the ordinary test run, so a
// fault the fuzzers found stays found without clang or libFuzzer.
#include "tests/fuzz/FuzzBodies.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

std::vector<std::filesystem::path> InputsOf(const std::string& target) {
    std::vector<std::filesystem::path> inputs;
    for (const char* kind : {"corpus", "regressions"}) {
        const std::filesystem::path folder = std::filesystem::path(BREZZO_FUZZ_INPUTS) / kind / target;
        if (!std::filesystem::is_directory(folder)) continue;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.is_regular_file()) inputs.push_back(entry.path());
    }
    std::sort(inputs.begin(), inputs.end());
    return inputs;
}

std::vector<std::uint8_t> Bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Replay(const std::string& target, void (*body)(const std::uint8_t*, std::size_t)) {
    const std::vector<std::filesystem::path> inputs = InputsOf(target);
    ASSERT_FALSE(inputs.empty()) << "no committed inputs for " << target;
    for (const std::filesystem::path& input : inputs) {
        SCOPED_TRACE(input.string());
        const std::vector<std::uint8_t> bytes = Bytes(input);
        EXPECT_NO_THROW(body(bytes.data(), bytes.size()));
    }
}

TEST(FuzzInputs, TheSaveReaderTakesEveryCommittedInput) { Replay("save", &Fuzz::SaveFile); }

TEST(FuzzInputs, TheContentCheckerTakesEveryCommittedInput) { Replay("content", &Fuzz::ContentFile); }

}  // namespace
