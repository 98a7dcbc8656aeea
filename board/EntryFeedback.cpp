/*
 * Watches the input field and the coin label once per frame and answers with animation. update
 * remembers the shown balance, toggles the clear control and judges a changed field through
 * wrongEntry. Solved words arrive separately, through the callback that start installs on the
 * board: wordSolved raises the coins, measures the way from each letter tile to the photo and
 * hands the distances to the Fly routine.
 */
#include "board/EntryFeedback.h"

#include <algorithm>

#include "board/CreateImageTile.h"
#include "board/CreateTextTile.h"
#include "board/KeyboardSpelling.h"
#include "board/MAINCreatorTiles.h"
#include "board/PrefabComponentTiles.h"
#include "data/TextCase.h"
#include "engine/clip/Clip.h"
#include "engine/components/Animator.h"
#include "engine/components/Label.h"
#include "engine/screen/Runtime.h"
#include "engine/text/FalseRestrictWarning.h"
#include "engine/view/View.h"

void EntryFeedback::start() {
    board_ = view().get<MAINCreatorTiles>();
    text_ = view().get<CreateTextTile>();
    keys_ = view().get<KeyboardSpelling>();
    if (board_) board_->onWordSolved = [this](int word, int coins) { wordSolved(word, coins); };
    // Gives coinsShown_ a value before the first update, in case coins rise that early.
    rememberCoins();
}

void EntryFeedback::rememberCoins() {
    if (board_ && board_->CoinsCount) coinsShown_ = board_->CoinsCount->text;
}

void EntryFeedback::update(float) {
    rememberCoins();
    if (!text_ || !text_->field) return;
    const std::string& field = text_->field->text;
    if (clearButton) clearButton->setActive(!field.empty() || (keys_ && !keys_->pending().empty()));
    // Each text is judged once. Without this a wrong entry left in the field would count and shake
    // again every frame.
    if (field == lastField_) return;
    lastField_ = field;
    if (wrongEntry(field)) {
        ++wrongEntries_;
        if (fieldAnimator) fieldAnimator->play(kWrongClip);
    }
}

bool EntryFeedback::wrongEntry(const std::string& field) const {
    if (field.empty()) return false;
    size_t longest = 0;
    for (const auto& word : text_->Lname) {
        if (word == MAINCreatorTiles::kSolvedMarker) continue;
        // A correct word still in the field is no mistake, whatever its length.
        if (word == field) return false;
        longest = std::max(longest, TextCase::length(word));
    }
    // Lengths are in code points, not bytes. With unsolved words of five and seven letters, a
    // wrong six-letter field is still left alone and a seven-letter one is answered. Once all
    // words are solved, longest stays 0 and nothing counts as wrong.
    return longest > 0 && TextCase::length(field) >= longest;
}

void EntryFeedback::coinsRise(int coins) {
    QUILLMERE_FALSE_RESTRICT_OFF  // a false alarm of GCC 12, see the header
    if (gainText) gainText->text = "+" + std::to_string(coins);
    QUILLMERE_FALSE_RESTRICT_ON
    // Taken before this frame's credit (two words in one frame: before the first).
    if (coinsBefore) coinsBefore->text = coinsShown_;
    if (gainAnimator) gainAnimator->play(kGainClip);
    if (onCoinsRise) onCoinsRise();
}

void EntryFeedback::wordSolved(int word, int coins) {
    // Comes first so the coins rise even when the word has no visible photo and the flight is
    // skipped.
    coinsRise(coins);

    eng::View* photo = nullptr;
    if (auto* image = board_->createImage; image && word >= 0 &&
                                           static_cast<size_t>(word) < image->oneColorforImTile.size())
        photo = image->oneColorforImTile[static_cast<size_t>(word)];
    if (!photo || !photo->activeInHierarchy()) return;
    // Brings the placed rectangles up to date before they are measured.
    eng::Runtime::current().layout();
    // From and to where the grid places the tiles: a tile still gliding there lands on the
    // photo all the same, as its glide ends before its flight.
    const eng::Vec2 target = photo->placedRect().centre();
    std::vector<Flight> flights;
    for (auto* tile : board_->TilesContainer) {
        eng::View& v = tile->view();
        // The photo tile may carry the same word index, and it is the target, so it must not fly.
        if (tile->indexbutton != word || &v == photo || !v.activeInHierarchy()) continue;
        v.catchesTaps = false;
        // The distance is stored, not the end point, because clip offsets are relative to the
        // tile's place. From (40, 500) to a photo at (100, 300) it is (60, -200).
        flights.push_back({&v, target - v.placedRect().centre()});
    }
    if (!flights.empty()) startRoutine(Fly(std::move(flights)));
}

// The retire clip shrinks and fades the tiles; the flight moves them, through their clip
// offsets, which that clip leaves alone.
eng::Routine EntryFeedback::Fly(std::vector<Flight> flights) {
    auto& rt = eng::Runtime::current();
    const double from = rt.time();
    for (;;) {
        // Progress follows the clock, so the flight lasts equally long at any frame rate: 0.2 s
        // in, t is 0.5. Capping at 1 makes the last step land exactly on the photo after a late
        // frame.
        const float t = std::min(1.0f, static_cast<float>(rt.time() - from) / kFlightSeconds);
        const float eased = eng::applyEase(eng::Ease::EaseIn, t);
        for (auto& f : flights) {
            f.tile->clip.offsetX = f.by.x * eased;
            f.tile->clip.offsetY = f.by.y * eased;
        }
        // Checked after the offsets are written, so the final position is applied before the
        // routine ends.
        if (t >= 1) co_return;
        co_await eng::NextFrame{};
    }
}

void EntryFeedback::references(eng::References& r) {
    r(fieldAnimator, clearButton, gainText, gainAnimator, coinsBefore, board_, text_, keys_);
}
