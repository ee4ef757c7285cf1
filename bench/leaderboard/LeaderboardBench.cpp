// The leaderboard of the game's content (content/templates/ui/Leaderboard.json)
// with 1,000 generated players, headless. Targets: building the score table
// and revealing the board under 2 ms; a frame while the board slides under
// 0.3 ms.
//
// Each reveal lifts the player by more than 50 places, the most rows a board
// shows (4 above, the player twice, 48 between and 5 below), so both figures
// are the worst case.
#include <cstdlib>
#include <filesystem>
#include <memory>

#include <benchmark/benchmark.h>

#include "framework/cref/CrefINT.h"
#include "framework/leaderboard/Data.h"
#include "framework/leaderboard/LeaderboardController.h"
#include "game/setup/GameTypes.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/Instantiate.h"
#include "platform/content/Resources.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Canvas.h"

namespace {

using Nolvo::UI::Leaderboard::Data;
using Nolvo::UI::Leaderboard::LeaderboardController;

constexpr int players = 1000;
constexpr float frameTime = 1.0f / 60.0f;

std::filesystem::path ContentDirectory() { return std::filesystem::path(BREZZO_SOURCE_DIR) / "content"; }

// The reveal saves the three scores, each written through to the disk; the
// disk's flush is not the board's work. BREZZO_BENCH_SAVES names a folder
// for them (a memory file system such as /dev/shm leaves the board's own time).
std::filesystem::path SaveFolder() {
    const char* folder = std::getenv("BREZZO_BENCH_SAVES");
    return (folder && *folder ? std::filesystem::path(folder) : std::filesystem::temp_directory_path()) /
           "brezzo-bench-leaderboard";
}

class Board {
public:
    Board() : _library(std::make_shared<const Platform::ContentLibrary>(ContentDirectory())), _runtime(SaveFolder()) {
        Platform::Resources::Mount(_library);
        Platform::Runtime::ConstructionScope scope(_runtime);
        for (const char* id :
             {"nuberOfUser", "maxScoreClampValue", "playerMaxLevelScore", "playerInLevelScore", "playerTotalScore"})
            Variable(id).ResetDefaultValue();
        Variable("nuberOfUser").SetValue(players);
        Platform::SceneObject& canvas = _runtime.CreateObject("Interface");
        canvas.AddComponent<Platform::Canvas>();
        _board = Platform::Instantiate(*_library->FindTemplate("ui/Leaderboard"), canvas.GetTransform())
                     .GetComponent<LeaderboardController>();
        _runtime.Step(frameTime);
    }
    ~Board() { Platform::Resources::Unmount(); }

    // A player 60 places below the middle of the table, with a level score
    // that lifts them into it.
    void Prepare() {
        _board->playerTotalScore->SetValue(Data::scores.empty() ? 0 : Data::scores[560]);
        _board->playerInLevelScore->SetValue(Data::scores.empty() ? 0 : Data::scores[500] - Data::scores[560]);
    }
    void BuildAndReveal() {
        const int before = _board->playerTotalScore->Value();
        const int level = _board->playerInLevelScore->Value();
        _board->Build();
        // Build starts a new level: the scores to reveal are set after it.
        _board->playerTotalScore->SetValue(before);
        _board->playerInLevelScore->SetValue(level);
        _board->Reveal();
    }
    void Frame() { _runtime.Step(frameTime); }
    bool Sliding() const { return _board->Sliding(); }
    std::size_t Rows() const { return _board->_userspool.size(); }
    // Steps to where the list itself moves: 0.75 s of layout, 0.25 s of
    // growth, 1 s of counting and 0.5 s of pause.
    void SkipToTheSlide() {
        for (int i = 0; i < 156 && Sliding(); ++i) Frame();
    }

private:
    Nolvo::Cref::CrefINT& Variable(const char* id) {
        return *_library->Load<Nolvo::Cref::CrefINT>(std::string("Cref/Leaderboard/") + id);
    }

    std::shared_ptr<const Platform::ContentLibrary> _library;
    Platform::Runtime _runtime;
    LeaderboardController* _board = nullptr;
};

struct Registration {
    Registration() { RegisterGameTypes(); }
};

void BM_BuildAndRevealTheBoard(benchmark::State& state) {
    static Registration registration;
    Board board;
    board.BuildAndReveal();
    std::size_t rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        board.Frame();  // the previous reveal's rows go at the end of a frame
        board.Prepare();
        state.ResumeTiming();
        board.BuildAndReveal();
        rows = board.Rows();
    }
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_BuildAndRevealTheBoard)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_FrameWhileTheBoardSlides(benchmark::State& state) {
    static Registration registration;
    Board board;
    board.Prepare();
    board.BuildAndReveal();
    board.SkipToTheSlide();
    for (auto _ : state) {
        if (!board.Sliding()) {
            state.PauseTiming();
            board.Prepare();
            board.BuildAndReveal();
            board.SkipToTheSlide();
            state.ResumeTiming();
        }
        board.Frame();
    }
}
BENCHMARK(BM_FrameWhileTheBoardSlides)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace
