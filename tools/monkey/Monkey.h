#pragma once
#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/backend/Backends.h"

#include "tools/autoplay/Autoplay.h"
#include "tools/monkey/SaveInvariants.h"

namespace eng {
class HeadlessRunner;
}

// Plays the headless game at random from a data folder, frame after frame: taps whatever is
// enabled and reachable, scrolls, waits, presses the back key; often it does what a player
// heading for the next word would do instead (Autoplay's move: the open level, the next right
// tile of an unsolved word), so that words are solved and levels completed.
// When the game quits (the back key on the language or start screen) it starts the game again
// on the same data folder, as a player would. After every frame the save file is checked
// (SaveInvariants). Everything random comes from the seed, so a run can be repeated.
class Monkey {
public:
    struct Options {
        uint64_t seed = 1;
        long frames = 10000;
        std::string dataDir;    // the persistent data folder (made when missing)
        std::string assetsDir;  // the game's assets
        double backChance = 0.004;  // per frame
        double sureChance = 0.7;    // per frame: a player's move towards the next word
        double idleChance = 0.3;    // of the other frames: leave the game alone
        int maxFailures = 20;       // stop once this many broken rules are found
    };
    struct Stats {
        long frames = 0, lives = 0, taps = 0, sureTaps = 0, rewardTaps = 0, backs = 0, scrolls = 0;
        std::array<long, 5> screenOpenings{};  // by screen index
    };

    explicit Monkey(Options options);
    // Runs the frames (or until too many failures); returns whether every rule held.
    bool run();

    const Stats& stats() const { return stats_; }
    const SaveInvariants& invariants() const { return invariants_; }
    // A few lines for people: what was done and what was found.
    std::string report() const;

    // The game's process-wide values as a new process has them, so a restart is a real one;
    // the folders, log sinks and generator stay as the run set them.
    static void resetProcessState();

private:
    void life();
    void act(eng::HeadlessRunner& runner);
    void screenOpened(int screen);
    double chance() { return std::uniform_real_distribution<double>(0, 1)(rng_); }
    void pressBack(std::vector<eng::InputEvent>& queue);

    Options options_;
    std::mt19937_64 rng_;
    Stats stats_;
    SaveInvariants invariants_;
    Autoplay guide_;
    int backBurst_ = 0;  // back presses still to come, one a frame: a player leaving the game
    long dawdleUntil_ = 0;  // no sure moves before this frame: time for the reward button
};
