#pragma once
#include <string>
#include <vector>

#include "engine/behaviour/Behaviour.h"
#include "engine/components/Image.h"
#include "engine/components/Label.h"
#include "engine/routine/Routine.h"
#include "engine/view/Color.h"
#include "engine/view/Template.h"
#include "engine/view/View.h"
#include "data/PlayerChoices.h"
#include "save/SaveValue.h"

class ContentGate;
class LevelContent;

// The level screen's component: one button per level of the current language, completed,
// open or locked, and the way onto the board for the open one. Levels are played strictly in
// order: the open level is the one whose index equals the language's completed count.
//
// `indexT` is the level being played (0..49) and `translateTextLevel` the caption of the
// tapped level button, the board's title; both keep their values until the next tap.
class LevelBulding : public eng::Cloneable<LevelBulding, eng::Behaviour> {
public:
    // Kept in data/PlayerChoices.h, where the board and the texts below this folder read them.
    static inline int& indexT = PlayerChoices::indexT;
    static inline std::string& translateTextLevel = PlayerChoices::translateTextLevel;

    eng::View* LContent = nullptr;          // the buttons are appended here, in level order
    eng::Template LPrefs;                   // one button, carrying a LevelContent
    eng::View* pleasewait = nullptr;        // shown when the open level is tapped
    eng::Label* chooselevel = nullptr;      // the screen's title
    int NumberLevels = 50;                  // at most the 50 rows of the level tables
    std::vector<eng::Color> color;          // button colours, used in turn
    std::vector<std::string> childrenimage; // the level picture, by level index
    // Where pictures are fetched (the browser), holds the board back until the level's are
    // in; null opens it straight away.
    ContentGate* picturesgate = nullptr;

    // Played on a locked level's lock mark when its button is tapped.
    static constexpr const char* kLockWiggleClip = "LockWiggle";
    // Frames the please-wait panel stays up before the board opens: a few, so it is seen
    // rather than flashed for a single frame.
    static constexpr int kPleaseWaitFrames = 3;

    void start() override;
    // Scrolls the list so the level in progress is in view (the last level once all are done).
    void ShowLevelInProgress();
    // Copies the button template for level `a` and sets it up for its state.
    void InstantiateLevel(int a);
    // What a tap on the button of level `a` does (only the open level's button is enabled).
    void ChooseLevel(int a, LevelContent& content);

    // The button's images that a button's look is set through: those of the button and of its
    // shown parts, in tree order, the button's own first. The first takes the button colour,
    // the second is the one a completed level clears, the fourth shows the level picture.
    static std::vector<eng::Image*> shownImages(const LevelContent& content);

    void references(eng::References& r) override { r(LContent, pleasewait, chooselevel, picturesgate); }

private:
    eng::Routine OpenBoard();
    SaveValue newsaves;
    int colindex = 0;
};
