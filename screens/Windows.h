#pragma once
#include <functional>

#include "engine/backend/Geometry.h"
#include "engine/clip/Clip.h"
#include "engine/view/View.h"

// The pop-up windows' design, for the screen builders. Every window is a full-screen view,
// hidden at design time, with a dimmer that swallows taps and a white card; show it with
// WindowsPrefab::ShowWindow(&window, clip). Each can be closed by the player.
//
// Windows are drawn in tree order: on the board build the victory window before the rate
// window, so that the rate window, shown with it at level completion, lies on top and the
// victory window is there once it is closed.
//
// The builders register the windows' clips themselves (registerWindowClips on the current
// runtime), so a screen needs no extra call.

// The closing clip of every window: fades the window out, then its "Close" event hides it
// (and puts the window's look back for the next showing).
inline constexpr const char* kWindowCloseClip = "window_close";

// "reglamentwindow": the rules. ReglamentWindow binds its texts, ExitWindows closes it;
// the OK button (caption label `ok`) closes it. Entrance clip "reglamentwindow_anim".
eng::View& buildRulesWindow(eng::View& parent);

// "RateWindow": RateWindow on the window; its animated body `iwindow` carries the clip
// "ratewindow_anim". The rate button (label `rate`) calls OpenUrl, then closes; the close
// button (label `glose`) closes.
eng::View& buildRateWindow(eng::View& parent);

// "winVictory": TextVictory binds the praise `victorytext` and the next button's caption
// `nexttext`; the next button calls onNext (the board passes "go to the level screen").
eng::View& buildVictoryWindow(eng::View& parent, std::function<void()> onNext);

// "pleasewait": the please-wait overlay, hidden, carrying PleaseWaitAnim (`objectwait` is
// the overlay itself). Show it with ShowPleaseWait() or setActive(true); its text binds in
// the frame it is first shown, before that frame is drawn.
eng::View& buildPleaseWaitPanel(eng::View& parent);

// A button "MoreGames" at `rect` with MoreGames: caption `moregame`, opens the maker's page.
eng::View& addMoreGamesButton(eng::View& parent, eng::Rect rect);

// "reglamentwindow_anim", "ratewindow_anim", "BigImageWindowStart" (the photo zoom window:
// a quick scale-up and fade-in of the animator's view) and kWindowCloseClip.
void registerWindowClips(eng::ClipLibrary& clips);
