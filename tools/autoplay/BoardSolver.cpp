/*
 * Chooses one input at a time that brings the board closer to a solved word. next() matches the
 * selected slices against the level's words, takes the first word they can still grow into, and
 * gathers the tiles that show its next slice. reach() then turns those tiles into a tap or a
 * scroll, leaving hit-testing and geometry to TapTargets. Nothing is remembered between calls: the
 * target is worked out again from the board, so a selection changed by other taps needs no special
 * handling.
 */
#include "tools/autoplay/BoardSolver.h"

#include "board/CreateTextTile.h"
#include "board/MAINCreatorTiles.h"
#include "board/PrefabComponentTiles.h"
#include "data/TextCase.h"
#include "engine/components/Button.h"
#include "engine/components/Label.h"
#include "engine/screen/Runtime.h"
#include "tools/autoplay/TapTargets.h"

namespace {

bool unsolved(const std::string& word) { return word != MAINCreatorTiles::kSolvedMarker && !word.empty(); }

// Only an upper-case word can be spelled: the tiles show their slices in upper case.
bool spellable(const std::string& word) { return unsolved(word) && TextCase::upper(word) == word; }

// A strict prefix: a selection as long as the word is refused, which lets next() index the word's
// slices at selected.size(). An empty selection begins any word that has slices.
bool isPrefix(const std::vector<std::string>& selected, const std::vector<std::string>& word) {
    if (selected.size() >= word.size()) return false;
    for (size_t i = 0; i < selected.size(); ++i)
        if (selected[i] != word[i]) return false;
    return true;
}

bool usable(const PrefabComponentTiles& tile) {
    if (!tile.view().activeInHierarchy()) return false;
    auto* button = tile.view().get<eng::Button>();
    return button && button->enabled;
}

// Tap the first candidate a tap can reach; else scroll to the first that is out of sight.
BoardSolver::Move reach(eng::Runtime& rt, const std::vector<PrefabComponentTiles*>& candidates) {
    // Taps are tried over the whole list before any scroll, so a later tile in sight wins over an
    // earlier one out of sight. List order decides only among equals.
    for (auto* tile : candidates)
        if (TapTargets::reachable(rt, tile->view()))
            return {BoardSolver::Move::Kind::Tap, TapTargets::tapOn(tile->view()), &tile->view()};
    for (auto* tile : candidates)
        if (auto wheel = TapTargets::scrollIntoView(tile->view()))
            return {BoardSolver::Move::Kind::Scroll, *wheel, &tile->view()};
    return {};
}

}  // namespace

MAINCreatorTiles* BoardSolver::board(eng::Runtime& rt) { return rt.root().getInChildren<MAINCreatorTiles>(); }

std::vector<std::string> BoardSolver::slices(const std::string& word) {
    // Cuts by code points, not bytes, so an accented letter stays whole. Pairs are taken from the
    // front and an odd last letter stands alone: HELLO gives HE, LL, O.
    auto chars = TextCase::codePoints(word);
    std::vector<std::string> out;
    for (size_t at = 0; at < chars.size(); at += 2) out.push_back(at + 1 < chars.size() ? chars[at] + chars[at + 1] : chars[at]);
    return out;
}

bool BoardSolver::hasSolvableWord(const MAINCreatorTiles& main) {
    if (!main.createText) return false;
    for (const auto& w : main.createText->Lname)
        if (spellable(w)) return true;
    return false;
}

BoardSolver::Move BoardSolver::next(eng::Runtime& rt) {
    MAINCreatorTiles* main = board(rt);
    if (!main || !main->createText) return {};
    const CreateTextTile& text = *main->createText;
    const auto& selected = text.Tpreslice;

    int target = -1;
    std::vector<std::string> targetSlices;
    for (size_t i = 0; i < text.Lname.size() && target < 0; ++i) {
        if (!spellable(text.Lname[i])) continue;
        auto s = slices(text.Lname[i]);
        // Words are tried in list order. With HE selected, HOUSE (HO, US, E) fails at its first
        // slice and HELLO becomes the target, with LL wanted next.
        if (isPrefix(selected, s)) {
            target = static_cast<int>(i);
            targetSlices = std::move(s);
        }
    }

    std::vector<PrefabComponentTiles*> candidates;
    if (target < 0) {
        // The selection leads nowhere: take a slice back.
        if (selected.empty()) return {};
        for (auto* tile : main->TilesContainer)
            if (tile && tile->clickButton && usable(*tile)) candidates.push_back(tile);
        return reach(rt, candidates);
    }
    const std::string& want = targetSlices[selected.size()];
    // The word's own tiles first: they retire with it, so the others stay for their words.
    for (int pass = 0; pass < 2; ++pass)
        for (auto* tile : main->TilesContainer) {
            if (!tile || tile->clickButton || !tile->tileText || tile->tileText->text != want || !usable(*tile)) continue;
            // Pass 0 keeps the tiles whose indexbutton is the target and pass 1 the rest, so a
            // matching tile is listed once.
            if ((tile->indexbutton == target) == (pass == 0)) candidates.push_back(tile);
        }
    return reach(rt, candidates);
}
