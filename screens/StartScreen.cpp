#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "board/CreateTextTile.h"
#include "data/LangList.h"
#include "data/PreviewSyllables.h"
#include "data/ScreenIndex.h"
#include "data/TextCase.h"
#include "data/TranslateVariableText.h"
#include "engine/components/Button.h"
#include "engine/components/Image.h"
#include "engine/components/Label.h"
#include "engine/components/Toggle.h"
#include "level/LevelAssets.h"
#include "engine/backend/ContentFetch.h"
#include "menus/ContentGate.h"
#include "menus/LoadScene.h"
#include "menus/PlayScene.h"
#include "screens/ContentGateLook.h"
#include "screens/MenuLook.h"
#include "screens/SaveFileLook.h"
#include "screens/Screens.h"
#include "screens/SoundView.h"
#include "screens/Style.h"
#include "screens/Windows.h"
#include "ui/Click.h"

namespace {

eng::Label& captionOf(eng::View& button) { return *button.find("Text")->get<eng::Label>(); }

void onTap(eng::View& button, std::function<void()> handler) {
    button.get<eng::Button>()->addHandler(std::move(handler));
}

// A little grid of the board's letter tiles, to show what a tile size looks like.
void addTilePreview(eng::View& parent, eng::Rect area, int columns, int rows, float tile,
                    const std::vector<std::string>& slices) {
    auto& preview = parent.addChild("Preview", area);
    const float gap = 12;  // whole design units keep the tiles crisp
    const float w = columns * tile + (columns - 1) * gap, h = rows * tile + (rows - 1) * gap;
    const float left = std::round((area.w - w) / 2), top = std::round((area.h - h) / 2);
    for (int i = 0; i < columns * rows; ++i) {
        const float x = left + (i % columns) * (tile + gap), y = top + (i / columns) * (tile + gap);
        auto& t = preview.addChild("Tile" + std::to_string(i), {x, y, tile, tile});
        const bool picked = i == 1;  // one tile as the board shows a selected slice
        const eng::Color border = picked ? TranslateVariableText::borderColor[3] : TranslateVariableText::grayBorder;
        const eng::Color face = picked ? TranslateVariableText::color[3] : Style::white;
        t.add<eng::Image>(border, tile * 0.22f).raycastTarget = false;
        const float inset = std::round(tile * 0.07f);
        auto& f = t.addChild("Face", {inset, inset, tile - 2 * inset, tile - 2 * inset});
        f.add<eng::Image>(face, tile * 0.18f).raycastTarget = false;
        // Clear of the face's edge, as on the board.
        auto& text = t.addChild("Text", {inset + 12, inset, tile - 2 * inset - 24, tile - 2 * inset});
        Style::onFace(text.add<eng::Label>(i < static_cast<int>(slices.size()) ? slices[i] : "", tile * 0.42f,
                                           picked ? Style::white : Style::ink));
    }
}

// One tile-size choice: a white card with a preview and its caption; while the toggle is on,
// a blue ring and a check badge (the toggle's graphic) mark it.
eng::Toggle& addSizeToggle(eng::View& parent, const std::string& name, eng::Rect rect, int columns,
                           int rows, float tile, const std::vector<std::string>& slices,
                           eng::Label*& caption) {
    auto& view = parent.addChild(name, rect);
    auto& toggle = view.add<eng::Toggle>();
    auto& face = view.addChild("Face", {0, 0, rect.w, rect.h});
    face.add<eng::Image>(Style::background, Style::radius);
    addTilePreview(view, {0, 20, rect.w, rect.h - 140}, columns, rows, tile, slices);
    auto& text = view.addChild("Text", {20, rect.h - 120, rect.w - 40, 100});
    auto& label = text.add<eng::Label>("", Style::text, Style::ink);
    label.minFontSize = Style::textSmall - 10;
    caption = &label;

    auto& on = view.addChild("On", {0, 0, rect.w, rect.h});
    auto& ring = on.add<eng::Image>(Style::secondary, Style::radius);
    ring.outline = 10;
    ring.raycastTarget = false;
    auto& badge = on.addChild("Badge", {rect.w - 74, -22, 92, 92});
    badge.add<eng::Image>(Style::secondary, 46).raycastTarget = false;
    MenuLook::addCheckMark(badge, "Check", {16, 16, 60, 60}, Style::white);
    toggle.graphic = &on;
    return toggle;
}

// The previews' tiles: the first level's words in the chosen language, cut as the board cuts
// them, the standard preview's from the first words and the big one's from the words after.
// A word with a slice that reads badly on its own is left out: the preview is the first
// thing a player reads, and its second tile is shown selected.
struct PreviewSlices {
    std::vector<std::string> standard, big;
};

PreviewSlices previewSlices(size_t standardCount, size_t bigCount) {
    PreviewSlices out;
    std::vector<std::string>* fill = &out.standard;
    size_t want = standardCount;
    for (const auto& word : LevelAssets::readWordList(0, LangList::translate)) {
        auto slices = CreateTextTile::slicesOf(TextCase::upper(word));
        if (std::any_of(slices.begin(), slices.end(),
                        [](const std::string& s) { return PreviewSyllables::avoid(LangList::translate, s); }))
            continue;
        if (fill->size() >= want) {
            if (fill == &out.big) break;
            fill = &out.big;  // the big preview starts on a word of its own
            want = bigCount;
        }
        for (auto& slice : slices)
            if (fill->size() < want) fill->push_back(std::move(slice));
    }
    return out;
}

}  // namespace

void buildStartScreen(eng::View& root) {
    ensureSoundView(root);
    registerWindowClips(eng::Runtime::current().clips());
    MenuLook::addBackKey(root);
    MenuLook::addBackground(root);

    auto& scene = root.addChild("PlayScene");
    auto& play = scene.add<PlayScene>();
    auto& load = scene.add<LoadScene>();

    addSoundSwitch(root, {910, 50, 130, 130});
    MenuLook::addTitle(root, 250, 100);

    auto& playButton = Style::addButton(root, "Play", {215, 520, 650, 210}, "", Style::primary, Style::title);
    play.playtext = &captionOf(playButton);
    // Where pictures are fetched (the browser), the level list's come while the player is
    // here; Play waits for any still on their way. The gate's panel is built last, on top.
    auto gate = std::make_shared<ContentGate*>(nullptr);
    onTap(playButton, [&load, gate] {
        Click::ClickSou();
        auto go = [&load] { load.Loadingnext(ScreenIndex::LevelSelection); };
        if (*gate) (*gate)->whenPresent(levelListPictures(), go);
        else go();
    });

    // The tile size: a heading over two side-by-side choices.
    const float cardW = 920, cardH = 660;
    auto& card = Style::addCard(root, "SizeCard", {(eng::kDesignWidth - cardW) / 2, 840, cardW, cardH});
    auto& heading = Style::addLabel(card, "Heading", {50, 36, cardW - 100, 140}, "", Style::text, Style::inkSoft);
    auto& headingLabel = *heading.get<eng::Label>();
    headingLabel.wrap = true;
    headingLabel.minFontSize = Style::textSmall - 4;
    play.chooseSize = &headingLabel;

    const float toggleW = 390, toggleH = 420, toggleTop = 200;
    const PreviewSlices slices = previewSlices(3 * 2, 2 * 2);
    play.smallTiles = &addSizeToggle(card, "SmallTiles", {50, toggleTop, toggleW, toggleH}, 3, 2, 76,
                                     slices.standard, play.normalTile);
    play.bigImage = &addSizeToggle(card, "BigTiles", {cardW - 50 - toggleW, toggleTop, toggleW, toggleH}, 2,
                                   2, 112, slices.big, play.bigTile);
    // Both toggles come on by design; the screen's start switches off the one not saved.
    play.smallTiles->onValueChanged.push_back([&play](bool) {
        Click::ClickSou();
        play.TogglesmallTiles();
    });
    play.bigImage->onValueChanged.push_back([&play](bool) {
        Click::ClickSou();
        play.TogglebigImage();
    });

    // The language and the more-games buttons side by side at the bottom.
    const float rowTop = 1620, rowW = 450, rowH = 160;
    auto& language = Style::addButton(root, "Language", {70, rowTop, rowW, rowH}, "", Style::secondary,
                                      Style::textLarge - 8);
    language.find("Text")->rect = {130, 0, rowW - 160, rowH};
    play.langtext = &captionOf(language);
    MenuLook::addGlobe(language, "Globe", {40, rowH / 2 - 40, 80, 80}, Style::white);
    onTap(language, [&load] {
        Click::ClickSou();
        load.LoadingLangScene(ScreenIndex::Language);
    });

    auto& more = addMoreGamesButton(root, {eng::kDesignWidth - 70 - rowW, rowTop, rowW, rowH});
    auto& moreCaption = captionOf(more);
    moreCaption.wrap = true;
    moreCaption.minFontSize = Style::textSmall - 8;

    // Built last, so their windows lie over everything else on the screen.
    addSaveFileMenu(root, [&load] { load.Loadingnext(ScreenIndex::Language); });
    if (eng::ContentFetch::installed()) {
        *gate = addContentGate(root, buildPleaseWaitPanel(root));
        ContentGate::prefetch(levelListPictures());
    }
}
