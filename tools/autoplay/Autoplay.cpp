/*
 * Plays the game unattended by producing input events, one poll at a time. Each poll first updates
 * the word and level counts and the stuck watch, then asks suggest for the next step on the
 * current screen, and spaces out the taps. Counts come from comparing the board with its state at
 * the previous poll, so polling has to go on during pauses too. The run ends through stop, when
 * the level selection shows no level left or when nothing has changed for too long.
 */
#include "tools/autoplay/Autoplay.h"

#include "board/CreateTextTile.h"
#include "board/MAINCreatorTiles.h"
#include "data/LangList.h"
#include "data/LanguageButton.h"
#include "data/ScreenIndex.h"
#include "engine/log/Log.h"
#include "engine/screen/Runtime.h"
#include "engine/text/FalseRestrictWarning.h"
#include "menus/LevelBulding.h"
#include "menus/LevelContent.h"
#include "menus/PlayScene.h"
#include "save/SaveValue.h"
#include "tools/autoplay/BoardSolver.h"
#include "tools/autoplay/TapTargets.h"

namespace {

// Null stays null, so the result of a failed find can be passed straight in. A view under a hidden
// parent counts as not shown.
eng::View* shown(eng::View* v) { return v && v->activeInHierarchy() ? v : nullptr; }

}  // namespace

Autoplay::Autoplay(Options options) : options_(options) {}

std::vector<eng::InputEvent> Autoplay::poll() {
    std::vector<eng::InputEvent> out;
    // Events from the wrapped source come first and still pass through when autoplay has stopped
    // or no runtime exists.
    if (passThrough_) out = passThrough_->poll();
    if (state_ != State::Playing || !eng::Runtime::exists()) return out;
    eng::Runtime& rt = eng::Runtime::current();
    watchBoard(rt);
    watchProgress(rt);
    // watchProgress may just have stopped the run as stuck, in which case no further tap may go
    // out.
    if (state_ != State::Playing) return out;
    // Counts polls, not seconds. With framesBetweenTaps at 10, the ten polls after a tap suggest
    // nothing and the eleventh may tap again.
    if (wait_ > 0) {
        --wait_;
        return out;
    }
    Step step = suggest(rt);
    if (step.allComplete) {
        stop(rt, State::Finished, "every level is complete");
        return out;
    }
    for (auto& e : step.events) {
        if (e.kind == eng::InputEvent::Kind::Tap) {
            ++taps_;
            wait_ = options_.framesBetweenTaps;
        }
        out.push_back(e);
    }
    return out;
}

bool Autoplay::tapNamed(eng::Runtime& rt, eng::View& within, const char* name, std::vector<eng::InputEvent>& out) {
    eng::View* v = TapTargets::readyNamed(rt, within, name);
    if (!v) return false;
    out.push_back(TapTargets::tapOn(*v));
    return true;
}

// Chooses events without changing any state; poll does the counting and waiting. An empty step is
// normal and means that nothing can be tapped yet, so the next free poll asks again.
Autoplay::Step Autoplay::suggest(eng::Runtime& rt) const {
    Step step;
    auto& out = step.events;
    // A video in the way: close it once it may be closed, and never give up a reward.
    eng::View& overlay = rt.overlayRoot();
    if (shown(overlay.find("Backdrop"))) {
        // A rewarded video (the one that asks before it lets go) is watched to its end.
        bool rewarded = overlay.find("Confirm") != nullptr;
        // KeepWatching is tried first, since it answers the question about leaving a rewarded
        // video. Close is tapped only on a video without a Confirm view. The return, even with no
        // event, keeps taps off the screen beneath.
        if (!tapNamed(rt, overlay, "KeepWatching", out) && !rewarded) tapNamed(rt, overlay, "Close", out);
        return step;
    }

    eng::View& screen = rt.root();
    switch (rt.currentScreen()) {
    case ScreenIndex::Language: {
        std::vector<LanguageButton*> buttons;
        screen.getAllInChildren(buttons, true);
        for (auto* b : buttons) {
            if (b->numberButton != options_.language) continue;
            // A button outside the visible part gets a scroll step first; a later poll finds it
            // reachable and taps it.
            if (TapTargets::reachable(rt, b->view()))
                out.push_back(TapTargets::tapOn(b->view()));
            else if (auto wheel = TapTargets::scrollIntoView(b->view()))
                out.push_back(*wheel);
        }
        break;
    }
    case ScreenIndex::Start: {
        auto* scene = screen.getInChildren<PlayScene>();
        if (scene && scene->playtext && TapTargets::reachable(rt, scene->playtext->view()))
            out.push_back(TapTargets::tapOn(scene->playtext->view()));
        break;
    }
    case ScreenIndex::LevelSelection: {
        auto* levels = screen.getInChildren<LevelBulding>();
        if (!levels || shown(levels->pleasewait)) break;
        SaveValue save;
        save.LoadSave();
        // The number of completed levels doubles as the index of the next one, because buttons
        // count from 0: with 3 completed, the button whose count is 3 is wanted.
        int open = save.completedLevels(LangList::translate);
        if (open >= levels->NumberLevels) {
            step.allComplete = true;
            break;
        }
        std::vector<LevelContent*> buttons;
        screen.getAllInChildren(buttons, true);
        for (auto* b : buttons) {
            if (b->count != open || !b->level) continue;
            if (TapTargets::reachable(rt, b->view()))
                out.push_back(TapTargets::tapOn(b->view()));
            else if (auto wheel = TapTargets::scrollIntoView(b->view()))
                out.push_back(*wheel);
        }
        break;
    }
    case ScreenIndex::Board: {
        // The windows first, in the order a player meets them.
        for (const char* name : {"CloseButton", "NextButton", "OkButton"})
            if (tapNamed(rt, screen, name, out)) return step;
        // Reached only when no window button was ready, so a word is never tapped beneath a window
        // that can be closed.
        auto move = BoardSolver::next(rt);
        if (move.kind != BoardSolver::Move::Kind::None) out.push_back(move.event);
        break;
    }
    default:
        out.push_back({eng::InputEvent::Kind::Back, {}, 0});
        break;
    }
    return step;
}

void Autoplay::watchBoard(eng::Runtime& rt) {
    MAINCreatorTiles* main = rt.currentScreen() == ScreenIndex::Board ? BoardSolver::board(rt) : nullptr;
    // A different board, or none, only sets the starting values. Words already solved on a resumed
    // board are therefore not counted: first seen at AC 2, then at 3, it adds 1.
    if (main != board_) {
        board_ = main;
        boardSolved_ = main ? main->AC : -1;
        boardFinished_ = main && main->finished();
        return;
    }
    if (!main) return;
    if (main->AC > boardSolved_) wordsSolved_ += main->AC - boardSolved_;
    boardSolved_ = main->AC;
    // Counts the change to finished, not the state, so a completed board that stays open for many
    // polls adds one level.
    if (main->finished() && !boardFinished_) ++levelsCompleted_;
    boardFinished_ = main->finished();
}

// Joins what counts as progress into one string, such as 3/12/2/4 for screen, words, levels and
// the size of Tpreslice. A change in any part restarts the clock, so slow but moving play is not
// taken for stuck.
void Autoplay::watchProgress(eng::Runtime& rt) {
    std::string now = std::to_string(rt.currentScreen()) + "/" + std::to_string(wordsSolved_) + "/" +
                      std::to_string(levelsCompleted_);
    QUILLMERE_FALSE_RESTRICT_OFF  // a false alarm of GCC 12, see the header
    if (board_ && board_->createText) now += "/" + std::to_string(board_->createText->Tpreslice.size());
    QUILLMERE_FALSE_RESTRICT_ON
    if (shown(rt.overlayRoot().find("Backdrop"))) now += "/video";
    if (now != lastProgress_) {
        lastProgress_ = now;
        lastProgressTime_ = rt.time();
        return;
    }
    if (rt.time() - lastProgressTime_ > options_.stuckSeconds)
        stop(rt, State::Stuck,
             "nothing moved on for " + std::to_string(static_cast<int>(options_.stuckSeconds)) + " s on screen " +
                 std::string(ScreenIndex::name(rt.currentScreen())));
}

// Leaving the Playing state makes later polls return only the passed-through events. The summary
// is logged before the runtime is asked to quit, as an error only when stuck.
void Autoplay::stop(eng::Runtime& rt, State state, std::string reason) {
    state_ = state;
    reason_ = std::move(reason);
    std::string summary = "autoplay: " + reason_ + " (" + std::to_string(levelsCompleted_) + " levels and " +
                          std::to_string(wordsSolved_) + " words in " + std::to_string(taps_) + " taps)";
    if (state == State::Stuck)
        eng::Log::error(summary);
    else
        eng::Log::debug(summary);
    rt.quit();
}
