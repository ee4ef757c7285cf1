#pragma once

#include <optional>
#include <string>

// What the game asks of the page it runs in (web/page.js answers): its
// address, its notices, the saves' storage and the vibration motor.
namespace Brezzo::Web::BrowserPage {

// location.search, as the address bar has it.
std::string Query();
// A line shown over the game until the page is reloaded or it is tapped away.
void ShowNotice(const std::string& text);
// The game has ended or cannot go on: the page says so in place of the
// game, and a tap there loads it again.
void ShowEnd(const std::string& text);
// The first frame is on screen (the page's loading text goes).
void FirstFrameShown();

// Why the browser keeps no saves (storage refused or full), once per
// problem; none while it keeps them.
std::optional<std::string> TakeStorageProblem();
// Copies the save folder's changes since the last flush to the browser's
// storage, when there are any; the copy runs after this returns.
void FlushSaves();

bool CanVibrate();
void Vibrate(unsigned milliseconds);

}  // namespace Brezzo::Web::BrowserPage
