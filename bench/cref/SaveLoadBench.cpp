// What a save and a reload of one money variable costs next to the bare
// file calls for the same bytes: the format and the safe replace on top of
// the file system's own work.
#include "framework/cref/CrefULONG.h"

#include "platform/nrbf/Reader.h"
#include "platform/runtime/Runtime.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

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

// What durability costs: the game's replace (a new temporary written,
// renamed over the file) with and without syncing the temporary before the
// rename and the folder after it (argument 1: synced, as the game saves).
// The game syncs because this costs well under 2 ms per save here.
void ReplaceFile(benchmark::State& state) {
    const bool sync = state.range(0) != 0;
    const Folder folder;
    const auto path = folder.Path() / "money.sav";
    const auto temporary = folder.Path() / "money.sav.tmp";
    const auto bytes = MoneyRecord(1000001).Serialize();
    for (auto _ : state) {
        const int file = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        const bool written = file >= 0 &&
                             ::write(file, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) &&
                             (!sync || ::fsync(file) == 0);
        if (file >= 0) ::close(file);
        if (!written || ::rename(temporary.c_str(), path.c_str()) != 0) {
            state.SkipWithError("the replace failed");
            break;
        }
        if (sync) {
            const int directory = ::open(folder.Path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            ::fsync(directory);
            ::close(directory);
        }
    }
}
BENCHMARK(ReplaceFile)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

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
