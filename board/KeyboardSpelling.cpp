/*
 * Turns the characters typed in a frame into taps on grid tiles. On every frame update first drops
 * matching state that a changed field has made stale, then hands the characters one by one to key,
 * which erases or looks for a tile through letter and findTile. A half-finished match is carried
 * between keys in pending_, a letter no tile has taken yet, or in provisional_, a tile already
 * tapped; letter never leaves both set.
 */
#include "board/KeyboardSpelling.h"

#include "board/CreateTextTile.h"
#include "board/MAINCreatorTiles.h"
#include "board/PrefabComponentTiles.h"
#include "data/TextCase.h"
#include "engine/components/Button.h"
#include "engine/components/Label.h"
#include "engine/components/ScrollArea.h"
#include "engine/screen/Runtime.h"
#include "engine/view/View.h"

namespace {

bool within(const eng::View* v, const eng::View& ancestor) {
    for (; v; v = v->parent())
        if (v == &ancestor) return true;
    return false;
}

std::string sliceOf(const PrefabComponentTiles& tile) {
    return tile.tileText ? TextCase::upper(tile.tileText->text) : std::string();
}

}  // namespace

void KeyboardSpelling::start() {
    board_ = view().get<MAINCreatorTiles>();
    text_ = view().get<CreateTextTile>();
    eng::Runtime::current().acceptTextEntry();
}

void KeyboardSpelling::update(float) {
    // Runs on frames without keys too: a tile tapped on and off between two keys leaves the field
    // as it was, so only a look in between can notice it.
    forgetWhenFieldChanged();
    const std::string& keys = eng::Runtime::current().keysTyped();
    if (keys.empty() || !board_ || !text_ || !text_->field || !board_->scroll) return;
    if (gridCovered()) return;
    for (const auto& cp : TextCase::codePoints(keys)) key(cp);
}

void KeyboardSpelling::forgetWhenFieldChanged() {
    if (!text_ || !text_->field || text_->field->text == fieldAfterLastKey_) return;
    pending_.clear();
    provisional_ = nullptr;
    fieldAfterLastKey_ = text_->field->text;
}

void KeyboardSpelling::key(std::string_view utf8) {
    if (!text_ || !text_->field) return;
    forgetWhenFieldChanged();
    // Enter, Tab and the like spell nothing and are not letters to refuse.
    if (utf8.size() == 1 && static_cast<unsigned char>(utf8[0]) < 0x20 && utf8 != "\b") return;
    if (utf8 == "\b")
        erase();
    else
        letter(TextCase::upper(utf8));
    // Must come before the next line, since it compares the field with the text the last key left.
    // Storing the new text afterwards keeps this key's own taps from passing for an outside
    // change.
    revealLastSelected();
    fieldAfterLastKey_ = text_->field->text;
}

void KeyboardSpelling::revealLastSelected() const {
    // A typed letter may light a tile scrolled out of the grid's view: bring it in, so the
    // player sees which tile the key took.
    if (text_->field->text == fieldAfterLastKey_) return;
    auto* area = board_->scroll->get<eng::ScrollArea>();
    const auto selected = text_->selectedTiles();
    if (area && !selected.empty()) area->reveal(selected.back()->view().rect);
}

void KeyboardSpelling::erase() {
    provisional_ = nullptr;
    if (!pending_.empty()) {
        pending_.clear();
        return;
    }
    auto selected = text_->selectedTiles();
    if (!selected.empty()) CreateTextTile::tapTile(*selected.back());
}

void KeyboardSpelling::letter(const std::string& upper) {
    if (provisional_ && provisional_->clickButton) {
        // With "A" selected and "B" typed, a free "AB" tile wins: "A" is tapped off first, so "AB"
        // takes its place at the end of the word. Without such a tile, "B" is matched on its own
        // below.
        if (auto* pair = findTile(sliceOf(*provisional_) + upper, false)) {
            CreateTextTile::tapTile(*provisional_);
            CreateTextTile::tapTile(*pair);
            provisional_ = nullptr;
            return;
        }
    }
    provisional_ = nullptr;
    const std::string want = pending_ + upper;
    if (!pending_.empty()) {
        // A waiting letter and this one: the two-letter slice, or nothing.
        if (auto* tile = findTile(want, false)) {
            CreateTextTile::tapTile(*tile);
            pending_.clear();
        } else {
            refuse(upper);  // the waiting letter keeps waiting
        }
        return;
    }
    if (auto* single = findTile(want, false)) {
        if (CreateTextTile::tapTile(*single)) provisional_ = single;
    } else if (findTile(want, true)) {
        pending_ = want;
    } else {
        refuse(upper);
    }
}

void KeyboardSpelling::refuse(const std::string& upper) {
    ++refusals_;
    lastRefused_ = upper;
}

PrefabComponentTiles* KeyboardSpelling::findTile(const std::string& slice, bool prefix) const {
    for (const auto& child : board_->scroll->children()) {
        if (!child->activeInHierarchy()) continue;
        auto* tile = child->get<PrefabComponentTiles>();
        if (!tile || tile->clickButton) continue;
        auto* button = child->getInChildren<eng::Button>();
        if (!button || !button->enabled) continue;
        const std::string s = sliceOf(*tile);
        if (s.empty()) continue;  // a photo tile
        // The prefix must be strictly shorter than the slice, so a one-letter tile never makes a
        // letter wait.
        if (prefix ? s.size() > slice.size() && s.compare(0, slice.size(), slice) == 0 : s == slice)
            return tile;
    }
    return nullptr;
}

// Looks at the topmost view over the grid's centre, after a layout pass; finding no view there
// also counts as covered.
bool KeyboardSpelling::gridCovered() const {
    auto& rt = eng::Runtime::current();
    rt.layout();
    const eng::View* top = rt.topViewAt(board_->scroll->screenRect().centre());
    return !within(top, *board_->scroll);
}

void KeyboardSpelling::references(eng::References& r) { r(board_, text_, provisional_); }
