// What a save and a reload of one money variable costs next to the bare
// file calls for the same bytes: the format and the safe replace on top of
// the file system's own work.
#include "framework/cref/CrefULONG.h"

#include "platform/nrbf/Reader.h"
#include "platform/runtime/Runtime.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

using Nolvo::Cref::CrefULONG;
using Nolvo::Cref::CrefULONGSaveReference;

namespace {

class Folder {
public:
    Folder() : _path(std::filesystem::temp_directory_path() / ("bench_cref_" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(_path);
        std::filesystem::create_directories(_path);
    }
    ~Folder() { std::filesystem::remove_all(_path); }
    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

CrefULONGSaveReference MoneyRecord(std::uint64_t value) {
    CrefULONGSaveReference record;
    record.ID = "money";
    record.Value = value;
    return record;
}

void SaveValueThenLoadValue(benchmark::State& state) {
    const Folder folder;
    Platform::Runtime runtime(folder.Path());
    CrefULONG money;
    money.Id = "money";
    std::uint64_t value = 1000000;
    for (auto _ : state) {
        money.SetValue(++value);
        money.SaveValue();
        money.LoadValue();
        benchmark::DoNotOptimize(money.Value());
    }
    if (money.Value() != value) {
        state.SkipWithError("the value did not come back");
    }
}
BENCHMARK(SaveValueThenLoadValue);

// The same bytes written over the file in place and read back, without the
// format or the temporary file.
void PlainFileWriteThenRead(benchmark::State& state) {
    const Folder folder;
    const auto path = folder.Path() / "money.sav";
    const auto bytes = MoneyRecord(1000001).Serialize();
    std::vector<char> buffer(bytes.size());
    for (auto _ : state) {
        {
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        }
        {
            std::ifstream in(path, std::ios::binary);
            in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        }
        benchmark::DoNotOptimize(buffer.data());
    }
}
BENCHMARK(PlainFileWriteThenRead);

// The format alone: writing the record and reading it back in memory.
void RecordEncodeThenDecode(benchmark::State& state) {
    std::uint64_t value = 1000000;
    for (auto _ : state) {
        const auto bytes = MoneyRecord(++value).Serialize();
        const auto record = CrefULONGSaveReference::FromDocument(Platform::Nrbf::Reader::Read(bytes));
        benchmark::DoNotOptimize(record->Value);
    }
}
BENCHMARK(RecordEncodeThenDecode);

}  // namespace
