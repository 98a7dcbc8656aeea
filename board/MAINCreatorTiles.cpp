/*
 * Sets up the board from the saved progress, then credits words as they are spelt. StartCreate
 * must run after start has looked up the sibling components, because it drives the two builders
 * and reads the word list. From then on update serves the hint and photo flags and ends in
 * CheckWords, which passes a match to solveWord, and that calls completeLevel when the saved count
 * is full. An entry's position in Lname, a tile's indexbutton and the saved solved index are the
 * same number, so entries of Lname are overwritten but not removed.
 */
#include "board/MAINCreatorTiles.h"

#include "ads/AdsManager.h"
#include "board/CreateImageTile.h"
#include "board/CreateTextTile.h"
#include "board/GetHints.h"
#include "board/PrefabComponentTiles.h"
#include "data/LangList.h"
#include "data/PlayerChoices.h"
#include "data/TextCase.h"
#include "data/TranslateVariableText.h"
#include "engine/components/Animator.h"
#include "engine/components/Button.h"
#include "engine/components/GridLayout.h"
#include "engine/components/Image.h"
#include "engine/components/Label.h"
#include "engine/log/Log.h"
#include "engine/process/ProcessValues.h"
#include "engine/random/Random.h"
#include "engine/view/View.h"
#include "save/SavesXMLLogic.h"
#include "ui/SoundClass.h"
#include "ui/WindowsPrefab.h"

int MAINCreatorTiles::colorIndex = 0;

namespace {
// The constant exists only so that its initialiser registers the reset: colorIndex is static and
// outlives any one board.
[[maybe_unused]] const bool kColorRegistered =
    eng::ProcessValues::add("MAINCreatorTiles", [] { MAINCreatorTiles::colorIndex = 0; });
}  // namespace

namespace {

using T = TranslateVariableText;

size_t lang() { return static_cast<size_t>(LangList::translate); }
size_t level() { return static_cast<size_t>(PlayerChoices::indexT); }

// The upper bound is exclusive, so the draw is a valid index into the colours: five of them would
// give 0 to 4.
int drawColorIndex() { return eng::Random::range(0, static_cast<int>(T::color.size())); }

void playFirstAnimation(eng::View& view, const std::string& clip) {
    if (clip.empty()) return;
    if (auto* animator = view.getInChildren<eng::Animator>()) animator->play(clip);
}

}  // namespace

void MAINCreatorTiles::start() {
    get = view().get<GetHints>();
    sou = view().get<SoundClass>();
    createText = view().get<CreateTextTile>();
    createImage = view().get<CreateImageTile>();
    windowsPrefab = view().get<WindowsPrefab>();
    StartCreate();
    if (PlayerChoices::indexT == 0 && windowsPrefab)
        WindowsPrefab::ShowWindow(windowsPrefab->reglamentwindow, "reglamentwindow_anim");
    if (AdsManager* ads = AdsManager::instance) ads->startRoutine(ads->BannerCor());
}

void MAINCreatorTiles::StartCreate() {
    if (auto* grid = scroll ? scroll->getInChildren<eng::GridLayout>() : nullptr) {
        const bool big = PlayerChoices::sizeTiles == 1;
        // Both layouts span the same width before any spacing: 4 x 240 and 6 x 160 are each 960.
        grid->cellSize = big ? eng::Vec2{240, 240} : eng::Vec2{160, 160};
        grid->columns = big ? 4 : 6;
    }
    newsaves.LoadSave();
    AC = static_cast<int>(newsaves.indexSolvedWords[lang()].size());
    // Emptied before the builders run, since addTile only appends and tiles of an earlier build
    // would stay listed.
    TilesContainer.clear();
    colorIndex = drawColorIndex();
    if (createText) createText->TEXTCreator();
    if (createImage) createImage->IMAGECreator();

    // An empty list stands in when there is no text builder, so the steps below need no null
    // checks of their own.
    std::vector<std::string> none;
    auto& Lname = createText ? createText->Lname : none;
    if (Lname.size() != static_cast<size_t>(T::wordsInLevel[level()]) && !Lname.empty())
        eng::Log::error("Level " + std::to_string(PlayerChoices::indexT) + " has " +
                        std::to_string(Lname.size()) + " words in \"" + T::fileName[lang()] +
                        "\"; it needs " + std::to_string(T::wordsInLevel[level()]));

    // Replays earlier visits: with 2 saved, the tiles of word 2 are hidden and Lname[2] becomes
    // the marker, while word 3 keeps its index. An index outside the list is logged and skipped,
    // yet it still counts in AC.
    for (int s : newsaves.indexSolvedWords[lang()]) {
        for (auto* tile : TilesContainer)
            if (tile->indexbutton == s) tile->view().setActive(false);
        if (s >= 0 && static_cast<size_t>(s) < Lname.size())
            Lname[static_cast<size_t>(s)] = kSolvedMarker;
        else
            eng::Log::error("Saved solved word " + std::to_string(s) + " is not a word of level " +
                            std::to_string(PlayerChoices::indexT));
    }
    ContentShuffle();
    LINEProgress();
    if (CoinsCount) CoinsCount->text = newsaves.LoadSaveCoins();
    if (LevelName) LevelName->text = TextCase::upper(PlayerChoices::translateTextLevel);
    // The hint button wears the colour the next selection will take, from the start on.
    if (get && get->butHint) get->butHint->color = T::color[static_cast<size_t>(colorIndex)];
    // A process ended between the save of the last word and the one that closes the level
    // leaves every word solved: close it now, as that word would have. Its coins were
    // credited with it.
    const size_t words = static_cast<size_t>(T::wordsInLevel[level()]);
    if (words > 0 && newsaves.indexSolvedWords[lang()].size() >= words) {
        eng::Log::error("Level " + std::to_string(PlayerChoices::indexT) +
                        " was saved with every word solved; it is closed now");
        completeLevel();
    }
}

void MAINCreatorTiles::ContentShuffle() {
    if (!scroll) return;
    // One target is drawn per child before anything moves. Only the view's children change order;
    // TilesContainer keeps the order of creation.
    const int n = static_cast<int>(scroll->childCount());
    // Each tile in turn moves to a drawn position. The last position is never a target, so
    // this is not a uniform permutation.
    std::vector<int> targets(static_cast<size_t>(n));
    for (int& t : targets) t = eng::Random::range(0, n - 1);
    scroll->moveChildren(targets);
}

void MAINCreatorTiles::StartAnimationTile() {
    for (auto* tile : TilesContainer) playFirstAnimation(tile->view(), tile->animListName[0]);
}

void MAINCreatorTiles::addTile(PrefabComponentTiles& tile) {
    TilesContainer.push_back(&tile);
    playFirstAnimation(tile.view(), tile.animListName[0]);
}

void MAINCreatorTiles::LINEProgress() {
    if (!lineProgress) return;
    // The total is the length of the word list, which solving does not shorten because the marker
    // takes the word's place.
    const size_t words = createText ? createText->Lname.size() : 0;
    lineProgress->text = T::m_solved[lang()] + " " + std::to_string(AC) + " " + T::m_of[lang()] +
                         " " + std::to_string(words);
}

void MAINCreatorTiles::update(float) {
    // The flag is used up here, so the coin label is read from the save again only after a hint
    // was bought.
    if (get && get->buyHint) {
        if (CoinsCount) CoinsCount->text = newsaves.LoadSaveCoins();
        get->buyHint = false;
    }
    if (createImage) {
        if (createImage->imageClickStart) createImage->ImageMoveStart();
        if (createImage->imageClickEnd) createImage->ImageMoveEnd();
    }
    CheckWords();
}

void MAINCreatorTiles::CheckWords() {
    // Once the level is closed in the save file nothing more may be credited: a word list
    // longer than the level would otherwise write into the next level's progress.
    if (finished_ || !createText || !createText->field) return;
    auto& Lname = createText->Lname;
    // solveWord empties the field, so a second listing of the same word further on is not credited
    // for one spelling.
    for (size_t i = 0; i < Lname.size() && !finished_; ++i)
        if (Lname[i] == createText->field->text) solveWord(i);
}

void MAINCreatorTiles::solveWord(size_t matched) {
    auto& Lname = createText->Lname;
    const std::string entered = createText->field->text;
    // A word revealed by a hint (or a tapped photo with bought slices) takes the credit only
    // when it is the word that was spelt, so a word listed twice goes to the revealed entry;
    // otherwise the entry that matched is solved.
    size_t k = matched;
    if (createImage && createImage->usedHint) {
        const int r = createImage->returnIndexButton;
        if (r >= 0 && static_cast<size_t>(r) < Lname.size() && Lname[static_cast<size_t>(r)] == entered)
            k = static_cast<size_t>(r);
    }
    const int solved = static_cast<int>(k);

    colorIndex = drawColorIndex();
    // Reloaded first, so the coins and the solved index are added to what the save holds now, not
    // to this object's older copy.
    newsaves.LoadSave();
    newsaves.ChangeCoins(T::getCoinc[level()]);
    newsaves.indexSolvedWords[lang()].push_back(solved);
    AC += 1;
    LINEProgress();
    // AC already includes this word and those of earlier visits: with three solved before, the
    // first word solved today makes it 4 and shows the ad.
    if (AC == 4 || AC == 8 || AC == 12 || AC == 16)
        if (AdsManager::instance) AdsManager::instance->ShowVideoAd();
    SavesXMLLogic::SavesValues(newsaves);
    if (CoinsCount) CoinsCount->text = newsaves.LoadSaveCoins();

    for (auto* tile : TilesContainer) {
        if (tile->indexbutton != solved) continue;
        // Disabled at once, because the tile stays on screen until its retire clip ends;
        // KeyboardSpelling also passes over tiles with a disabled button.
        if (auto* button = tile->view().getInChildren<eng::Button>()) button->enabled = false;
        playFirstAnimation(tile->view(), tile->animListName[1]);
    }
    // Every tile is reset, not just the word's own, since the word may have been spelt with slices
    // belonging to other words.
    for (auto* tile : TilesContainer) {
        if (tile->tileText) tile->tileText->color = eng::Color::black();
        if (tile->imBorder) tile->imBorder->color = T::grayBorder;
        if (tile->image) tile->image->color = eng::Color::white();
        tile->clickButton = false;
    }
    Lname[k] = kSolvedMarker;

    if (createImage) createImage->usedHint = false;
    if (get && get->butHint) get->butHint->color = T::color[static_cast<size_t>(colorIndex)];
    createText->Tpreslice.clear();
    createText->field->text.clear();
    CreateImageTile::imIndex = -1;
    if (get) {
        if (get->hintText) get->hintText->text.clear();
        get->smalwhatWord = -1;
        get->manySlice = 0;
    }
    if (onWordSolved) onWordSolved(solved, T::getCoinc[level()]);

    // The count comes from the save read back, not from AC. Each solve adds one entry, so equality
    // is met exactly at the last word; a board that opens with the count already reached is closed
    // by StartCreate.
    newsaves.LoadSave();
    if (newsaves.indexSolvedWords[lang()].size() == static_cast<size_t>(T::wordsInLevel[level()]))
        completeLevel();
}

// Reached from solveWord and from StartCreate, and credits no coins itself. finished_ is set
// first, which stops CheckWords from matching any further word on this board. Both callers have
// just loaded newsaves, so the sound and rate choices tested here are the saved ones.
void MAINCreatorTiles::completeLevel() {
    finished_ = true;
    if (newsaves.sound && sou) sou->ClickSound();
    if (windowsPrefab) {
        if (!newsaves.rate) WindowsPrefab::ShowWindow(windowsPrefab->RateWindow, "ratewindow_anim");
        WindowsPrefab::ShowWindow(windowsPrefab->winVictory, "");
    }
    newsaves.DeleteProgress();
    AdsManager::HideBanner();
    startRoutine(EndFalseBlockAnim());
}

eng::Routine MAINCreatorTiles::EndFalseBlockAnim() {
    co_await eng::WaitSeconds{1.0f};
    // Tested after the wait, as the grid is used only then. Inactive children, such as hidden
    // tiles of solved words, are passed over.
    if (!scroll) co_return;
    for (const auto& child : scroll->children())
        if (child->activeInHierarchy()) playFirstAnimation(*child, "TextTile4");
}

bool MAINCreatorTiles::invoke(std::string_view operation) {
    if (operation == "ContentShuffle") {
        ContentShuffle();
    } else if (operation == "LINEProgress") {
        LINEProgress();
    } else {
        // An unknown name changes nothing and is reported to the caller as not handled.
        return false;
    }
    return true;
}

void MAINCreatorTiles::references(eng::References& r) {
    r(get, sou, createText, createImage, windowsPrefab, TilesContainer, lineProgress, LevelName, CoinsCount,
      scroll);
}
