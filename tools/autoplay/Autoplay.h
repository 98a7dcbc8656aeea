#pragma once
#include <string>
#include <vector>

#include "engine/backend/Backends.h"

namespace eng {
class Runtime;
class View;
}  // namespace eng
class MAINCreatorTiles;

// Plays the game by itself, as a player who knows every word would: it picks a language when
// none is chosen, starts the open level, spells its words by tapping their tiles (scrolling
// the grid to tiles out of sight), closes the windows and the videos in its way, and quits
// the game once every level of the language is complete. It stands in for the input: the
// runtime polls it once a frame, in the frame's input step, and it answers with at most one
// tap or scroll, found through hit-testing like a real tap.
//
// When nothing moves on for `stuckSeconds` of game time (a level it cannot spell, a window it
// cannot close) it gives up: it logs where it stood and quits the game.
class Autoplay : public eng::InputSource {
public:
    struct Options {
        int language = 0;           // chosen when the save holds none
        int framesBetweenTaps = 1;  // frames left alone after each tap
        double stuckSeconds = 60;
    };
    enum class State { Playing, Finished, Stuck };

    explicit Autoplay(Options options);
    Autoplay() : Autoplay(Options{}) {}
    // Events of a real input source (a window's close button) still get through.
    void passThrough(eng::InputSource* source) { passThrough_ = source; }

    std::vector<eng::InputEvent> poll() override;

    // What the player would do now, without doing it: at most one tap or scroll (none while
    // it waits for a clip, a countdown or a screen); `allComplete` once the level screen shows
    // every level of the language complete.
    struct Step {
        std::vector<eng::InputEvent> events;
        bool allComplete = false;
    };
    Step suggest(eng::Runtime& runtime) const;

    State state() const { return state_; }
    long taps() const { return taps_; }
    long wordsSolved() const { return wordsSolved_; }
    long levelsCompleted() const { return levelsCompleted_; }
    // Why it stopped, when it did.
    const std::string& reason() const { return reason_; }

private:
    static bool tapNamed(eng::Runtime& rt, eng::View& within, const char* name, std::vector<eng::InputEvent>& out);
    void watchBoard(eng::Runtime& rt);
    void watchProgress(eng::Runtime& rt);
    void stop(eng::Runtime& rt, State state, std::string reason);

    Options options_;
    eng::InputSource* passThrough_ = nullptr;
    State state_ = State::Playing;
    int wait_ = 0;
    long taps_ = 0, wordsSolved_ = 0, levelsCompleted_ = 0;
    // What the board showed last frame, to count words and levels.
    const MAINCreatorTiles* board_ = nullptr;
    int boardSolved_ = -1;
    bool boardFinished_ = false;
    // The last time something moved on.
    std::string lastProgress_;
    double lastProgressTime_ = 0;
    std::string reason_;
};
