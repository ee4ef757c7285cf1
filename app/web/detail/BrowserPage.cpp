/*
 * Carries calls from the game to JavaScript in the page. Each EM_JS body runs in the browser, most
 * of them on Module.brezzoPage, which must exist by then, and the BrowserPage functions wrap them
 * in C++ types. Text going out is read during the call; text coming back is a heap copy that a
 * JsString owns until a std::string has copied it.
 */
#include "app/web/detail/BrowserPage.h"

#include <cstdlib>
#include <memory>

#include <emscripten.h>

namespace {
// Strings handed from JavaScript are malloc'ed copies, freed here.
struct FreeDeleter {
    void operator()(char* text) const { std::free(text); }
};
using JsString = std::unique_ptr<char, FreeDeleter>;

// clang-format off
EM_JS(char*, BrezzoPageQuery, (), { return allocateUTF8(location.search); });
EM_JS(void, BrezzoPageNotice, (const char* text), { Module.brezzoPage.notice(UTF8ToString(text)); });
EM_JS(void, BrezzoPageEnd, (const char* text), { Module.brezzoPage.end(UTF8ToString(text)); });
EM_JS(void, BrezzoPageFirstFrame, (), { Module.brezzoPage.firstFrame(); });
EM_JS(char*, BrezzoPageStorageProblem, (), {
    const problem = Module.brezzoPage.takeStorageProblem();
    return problem ? allocateUTF8(problem) : 0;
});
EM_JS(void, BrezzoPageFlushSaves, (), { Module.brezzoPage.flushSaves(); });
EM_JS(int, BrezzoPageCanVibrate, (), { return typeof navigator.vibrate === "function" ? 1 : 0; });
EM_JS(void, BrezzoPageVibrate, (unsigned milliseconds), { navigator.vibrate(milliseconds); });
// clang-format on
}  // namespace

namespace Brezzo::Web::BrowserPage {

// The temporary JsString lives until the returned string is built, so the copy is freed only after
// it was read.
std::string Query() { return JsString(BrezzoPageQuery()).get(); }

void ShowNotice(const std::string& text) { BrezzoPageNotice(text.c_str()); }

void ShowEnd(const std::string& text) { BrezzoPageEnd(text.c_str()); }

void FirstFrameShown() { BrezzoPageFirstFrame(); }

std::optional<std::string> TakeStorageProblem() {
    const JsString problem(BrezzoPageStorageProblem());
    // JavaScript's 0 arrives as a null pointer. An empty problem text counts as none too, being
    // falsy there.
    if (!problem) return std::nullopt;
    return std::string(problem.get());
}

void FlushSaves() { BrezzoPageFlushSaves(); }

bool CanVibrate() { return BrezzoPageCanVibrate() != 0; }

void Vibrate(unsigned milliseconds) { BrezzoPageVibrate(milliseconds); }

}  // namespace Brezzo::Web::BrowserPage
