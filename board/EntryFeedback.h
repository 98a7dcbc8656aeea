#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/backend/Geometry.h"
#include "engine/behaviour/Behaviour.h"
#include "engine/routine/Routine.h"

namespace eng {
class Animator;
class Label;
class View;
}  // namespace eng
class CreateTextTile;
class KeyboardSpelling;
class MAINCreatorTiles;

// Answers every entry on the board, drawing only (nothing here is saved or credited):
//  - a right word: its letter tiles fly into the word's photo tile while they retire, and the
//    coins earned rise to the coin pill as "+N"; the pill shows the old balance (through
//    `coinsBefore`, over the controller's own label) until they arrive;
//  - a wrong entry, the moment the selected slices are as long as the longest unsolved word
//    and spell none: the field shakes and flashes; the tiles stay selected;
//  - the clear control beside the field is shown while anything is selected or a typed
//    letter waits.
// Runs after the board controller, so a right word has been taken off the field by then.
class EntryFeedback : public eng::Cloneable<EntryFeedback, eng::Behaviour> {
public:
    static constexpr const char* kWrongClip = "FieldWrong";
    static constexpr const char* kGainClip = "CoinsGain";
    static constexpr float kFlightSeconds = 0.4f;
    // When the rising "+N" reaches the pill, which then shows the new balance.
    static constexpr float kGainArrivalSeconds = 0.3f;

    eng::Animator* fieldAnimator = nullptr;  // plays kWrongClip
    eng::View* clearButton = nullptr;
    eng::Label* gainText = nullptr;          // "+N"
    eng::Animator* gainAnimator = nullptr;   // plays kGainClip
    eng::Label* coinsBefore = nullptr;       // the balance shown until "+N" arrives
    std::function<void()> onCoinsRise;       // a right word's "+N" starts to rise

    EntryFeedback() { executionOrder = 10; }
    void start() override;
    void update(float dt) override;
    void references(eng::References& r) override;

    // "+N" rises to the coin pill, which keeps the balance it showed until they arrive: for a
    // right word, and for coins credited otherwise (a watched video).
    void coinsRise(int coins);

    // Wrong entries answered so far (for tests and reviews).
    int wrongEntries() const { return wrongEntries_; }

private:
    void wordSolved(int word, int coins);
    void rememberCoins();
    bool wrongEntry(const std::string& field) const;
    struct Flight {
        eng::View* tile;
        eng::Vec2 by;
    };
    eng::Routine Fly(std::vector<Flight> flights);

    MAINCreatorTiles* board_ = nullptr;
    CreateTextTile* text_ = nullptr;
    KeyboardSpelling* keys_ = nullptr;
    std::string lastField_;
    std::string coinsShown_;  // the balance as the last frame left it
    int wrongEntries_ = 0;
};
