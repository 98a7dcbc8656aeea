/*
 * Drives a headless game with seeded random input and has the save file checked after each frame.
 * run() starts one life() after another until the frames or the allowed failures are used up; a
 * life ends early when the game quits. Within a life, act() queues the input, the runner steps one
 * frame and the invariants look at the result. The generator, the statistics and the invariants
 * outlive a single life, so limits and counts span the whole run and a restarted game is compared
 * with the save it left behind.
 */
#include "tools/monkey/Monkey.h"

#include "data/ScreenIndex.h"
#include "engine/files/Files.h"
#include "engine/process/ProcessValues.h"
#include "engine/random/Random.h"
#include "engine/resources/Resources.h"
#include "engine/text/FalseRestrictWarning.h"
#include "platform/headless/Headless.h"
#include "save/SavesXMLLogic.h"
#include "screens/Screens.h"
#include "tools/autoplay/TapTargets.h"

namespace {

// Sets the folder before asking for the path inside it. It is a function so that both can happen
// in the constructor's initializer list, where invariants_ needs the path.
std::string preparedDataDir(const std::string& dir) {
    eng::Files::setPersistentDataPath(dir);
    return SavesXMLLogic::savePath();
}

}  // namespace

// The later initializers read options_, not the moved-from parameter, so options_ must stay
// declared before rng_ and invariants_. The constant makes rng_ start from another number than
// eng::Random, which run() seeds with the plain seed.
Monkey::Monkey(Options options)
    : options_(std::move(options)), rng_(options_.seed ^ 0x6d6f6e6b6579ull),
      invariants_(preparedDataDir(options_.dataDir)) {}

void Monkey::resetProcessState() { eng::ProcessValues::resetPlay(); }

bool Monkey::run() {
    eng::Resources::setRoot(options_.assetsDir);
    eng::Random::seed(options_.seed);
    // One frame can add several failures, so the list may end up longer than maxFailures.
    while (stats_.frames < options_.frames && static_cast<int>(invariants_.failures().size()) < options_.maxFailures)
        life();
    return invariants_.failures().empty();
}

void Monkey::life() {
    // Process-wide values are reset before the new runner exists, so its runtime starts from fresh
    // ones.
    resetProcessState();
    ++stats_.lives;
    // Each start heads for a language of its own when it has to choose one.
    guide_ = Autoplay(Autoplay::Options{.language = static_cast<int>(rng_() % 7)});
    eng::HeadlessRunner runner;
    eng::Runtime& rt = runner.runtime();
    registerScreens(rt);
    rt.openScreen(ScreenIndex::Language);
    // No valid screen index is -1, so the first screen of a life is counted as an opening too.
    int shownScreen = -1;
    while (stats_.frames < options_.frames && static_cast<int>(invariants_.failures().size()) < options_.maxFailures) {
        if (rt.currentScreen() != shownScreen) {
            shownScreen = rt.currentScreen();
            screenOpened(shownScreen);
        }
        // The input is queued before the step so that this frame can take it, and the check comes
        // after the step. Quitting is tested last, so a save written in the quitting frame is
        // still checked.
        act(runner);
        runner.stepFrames(1);
        ++stats_.frames;
        invariants_.afterFrame(rt.currentScreen());
        if (rt.quitRequested()) return;
    }
}

void Monkey::screenOpened(int screen) {
    // An index outside the array is not counted here; afterFrame() reports it as a failure.
    if (screen >= 0 && screen < static_cast<int>(stats_.screenOpenings.size()))
        ++stats_.screenOpenings[static_cast<size_t>(screen)];
    // Some board visits idle long enough for the reward button (it comes after 15 s).
    dawdleUntil_ = 0;
    if (screen == ScreenIndex::Board && chance() < 0.2)
        dawdleUntil_ = stats_.frames + 60 * (16 + static_cast<long>(rng_() % 30));
}

void Monkey::act(eng::HeadlessRunner& runner) {
    eng::Runtime& rt = runner.runtime();
    auto& queue = runner.input().queue;
    // A burst under way comes before everything else and draws no random number.
    if (backBurst_ > 0) {
        --backBurst_;
        pressBack(queue);
        return;
    }
    // One draw is split into bands. With the default options, r below 0.004 is a back press, the
    // next 0.7 is a player's move, and the remaining 0.296 goes to the random actions at the end.
    double r = chance();
    if (r < options_.backChance) {
        // Now and then a few presses in a row, which leave the game from anywhere.
        if (chance() < 0.3) backBurst_ = 1 + static_cast<int>(rng_() % 4);
        pressBack(queue);
        return;
    }
    r -= options_.backChance;
    // A player short of coins takes the reward when it is offered.
    if (r < options_.sureChance && chance() < 0.3) {
        // When no reward button is ready, the same r falls through to the player's move below.
        if (eng::View* reward = TapTargets::readyNamed(rt, rt.root(), "RewardButton")) {
            ++stats_.taps;
            ++stats_.rewardTaps;
            queue.push_back(TapTargets::tapOn(*reward));
            return;
        }
    }
    // While dawdling, this band falls through to the random actions, where the idle chance is then
    // 0.97.
    if (r < options_.sureChance && stats_.frames >= dawdleUntil_) {
        // The player's move, or a pause while the player would wait (a clip, a countdown).
        for (const auto& e : guide_.suggest(rt).events) {
            if (e.kind == eng::InputEvent::Kind::Tap) {
                ++stats_.taps;
                ++stats_.sureTaps;
            } else if (e.kind == eng::InputEvent::Kind::Wheel) {
                ++stats_.scrolls;
            } else if (e.kind == eng::InputEvent::Kind::Back) {
                ++stats_.backs;
            }
            queue.push_back(e);
        }
        // Returns even when nothing was suggested: that frame is the pause.
        return;
    }
    // Mostly a player watches a rewarded video to its end (the one that asks before closing).
    const bool rewardOnScreen = rt.overlayRoot().find("Confirm") != nullptr;
    // The video's chance wins over the dawdling one. At 0.995 about one frame in 200 still acts,
    // so closing a video early gets tried as well.
    if (chance() < (rewardOnScreen ? 0.995 : stats_.frames < dawdleUntil_ ? 0.97 : options_.idleChance)) return;
    // Of the frames that act, 6% turn the wheel, 6% tap a random point and 88% tap a reachable
    // control.
    double kind = chance();
    if (kind < 0.06) {
        // A wheel turn anywhere: most land on nothing that scrolls.
        ++stats_.scrolls;
        std::uniform_real_distribution<float> x(0, eng::kDesignWidth), y(0, eng::kDesignHeight), amount(-900, 900);
        // Elements in braces are evaluated left to right, so the draws keep one order and a seed
        // gives the same run again.
        queue.push_back({eng::InputEvent::Kind::Wheel, {x(rng_), y(rng_)}, amount(rng_)});
    } else if (kind < 0.12) {
        // A tap anywhere, even where nothing takes it.
        ++stats_.taps;
        std::uniform_real_distribution<float> x(0, eng::kDesignWidth), y(0, eng::kDesignHeight);
        queue.push_back({eng::InputEvent::Kind::Tap, {x(rng_), y(rng_)}, 0});
    } else {
        auto controls = TapTargets::enabledControls(rt);
        // Without this return, size() - 1 would wrap round to a huge upper bound.
        if (controls.empty()) return;
        std::uniform_int_distribution<size_t> pick(0, controls.size() - 1);
        ++stats_.taps;
        queue.push_back(TapTargets::tapOn(*controls[pick(rng_)]));
    }
}

void Monkey::pressBack(std::vector<eng::InputEvent>& queue) {
    ++stats_.backs;
    queue.push_back({eng::InputEvent::Kind::Back, {}, 0});
}

// Input counts come from stats_, while words, levels, hints and rewards come from what the
// invariants read out of the save file's changes.
std::string Monkey::report() const {
    const auto& s = stats_;
    const auto& inv = invariants_;
    std::string out = "seed " + std::to_string(options_.seed) + ": " + std::to_string(s.frames) + " frames in " +
                      std::to_string(s.lives) + " game starts; " + std::to_string(s.taps) + " taps (" +
                      std::to_string(s.sureTaps) + " a player's moves, " + std::to_string(s.rewardTaps) + " on the reward button), " + std::to_string(s.scrolls) + " scrolls, " +
                      std::to_string(s.backs) + " back presses\n";
    out += "screens opened:";
    QUILLMERE_FALSE_RESTRICT_OFF  // a false alarm of GCC 12, see the header
    for (size_t i = 0; i < s.screenOpenings.size(); ++i)
        out += " " + std::string(ScreenIndex::name(static_cast<int>(i))) + " " + std::to_string(s.screenOpenings[i]);
    QUILLMERE_FALSE_RESTRICT_ON
    out += "\nsaves " + std::to_string(inv.saves()) + ", words solved " + std::to_string(inv.wordsSolved()) +
           ", levels completed " + std::to_string(inv.levelsCompleted()) + ", hints bought " +
           std::to_string(inv.hintsBought()) + ", rewards " + std::to_string(inv.rewards()) + ", resets " +
           std::to_string(inv.resets()) + "\n";
    if (inv.failures().empty()) {
        out += "every rule held\n";
    } else {
        out += std::to_string(inv.failures().size()) + " broken rule(s):\n";
        for (const auto& f : inv.failures()) out += "  " + f + "\n";
    }
    return out;
}
