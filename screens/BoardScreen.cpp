#include <algorithm>

#include "ads/AdsManager.h"
#include "board/CreateImageTile.h"
#include "board/CreateTextTile.h"
#include "board/EntryFeedback.h"
#include "board/GetHints.h"
#include "board/ImageSizeAnim.h"
#include "board/KeyboardSpelling.h"
#include "board/MAINCreatorTiles.h"
#include "board/PendingMark.h"
#include "data/BoardNoticeTexts.h"
#include "data/LangList.h"
#include "data/ScreenIndex.h"
#include "data/TextCase.h"
#include "data/TranslateVariableText.h"
#include "engine/components/Animator.h"
#include "engine/components/Button.h"
#include "engine/components/GridLayout.h"
#include "engine/components/Image.h"
#include "engine/components/Label.h"
#include "engine/components/ScrollArea.h"
#include "engine/screen/Runtime.h"
#include "screens/BoardParts.h"
#include "screens/BoardTiles.h"
#include "screens/NoticeLine.h"
#include "screens/RewardButton.h"
#include "screens/ScrollIndicator.h"
#include "screens/Screens.h"
#include "screens/SoundView.h"
#include "screens/Style.h"
#include "screens/Windows.h"
#include "ui/Click.h"
#include "ui/SoundClass.h"
#include "ui/WindowsPrefab.h"

// The board, top to bottom in 1080 x 1920: the header (back, level title, coins, progress),
// the input field, the scrolling tile grid, the bar with the hint button, the revealed
// letters and room for the reward button, and the bottom 140 units left to the banner.
namespace {

constexpr float W = eng::kDesignWidth;
constexpr eng::Rect kGrid{35, 560, 1010, 1010};
constexpr float kBarTop = 1596;
constexpr float kGlideSeconds = 0.25f;
constexpr eng::Color kCoinPill{0.27f, 0.19f, 0.62f, 1};
constexpr eng::Color kHintLabelFace{0.96f, 0.94f, 0.99f, 1};
constexpr eng::Color kWrongFlash{0.93f, 0.27f, 0.32f, 0.30f};
constexpr eng::Color kPendingInk = Style::inkSoft;
constexpr eng::Color kRefusedInk{0.82f, 0.16f, 0.22f, 1};
constexpr const char* kRewardNudgeClip = "RewardButtonNudge";
// A line told to the player lies over the progress line, under the coin pill it is mostly
// about: the one place that holds no control (the foot holds the bar and the banner).
constexpr eng::Rect kNoticePlace{60, 190, 960, 136};

eng::Label& addText(eng::View& parent, const char* name, eng::Rect rect, float size, eng::Color color) {
    auto& label = parent.addChild(name, rect).add<eng::Label>("", size, color);
    label.minFontSize = size * 0.5f;
    return label;
}

void registerBoardClips(eng::ClipLibrary& clips) {
    using eng::Clip;
    using eng::Ease;
    using P = Clip::Property;
    BoardTiles::registerClips(clips);
    clips.add(Clip{BoardParts::kHintsPanelClip, 0.45f,
                   {{"", P::Alpha, {{0, 0, Ease::EaseOut}, {0.18f, 1}}},
                    {"Card", P::OffsetY, {{0, 500, Ease::BackOut}, {0.45f, 0}}}},
                   {}});
    // A wrong entry: the field shakes its head and flushes red.
    clips.add(Clip{EntryFeedback::kWrongClip, 0.4f,
                   {{"", P::OffsetX,
                     {{0, 0}, {0.05f, -30}, {0.11f, 26}, {0.17f, -20}, {0.24f, 14}, {0.31f, -6}, {0.4f, 0}}},
                    {"Body/Flash", P::Alpha, {{0, 0, Ease::EaseOut}, {0.06f, 1, Ease::EaseIn}, {0.4f, 0}}}},
                   {}});
    // A typed letter that continues no slice: the waiting letter shakes; a refused letter
    // with none waiting shakes and fades.
    const Clip::Track pendingShake{"", P::OffsetX, {{0, 0}, {0.05f, -16}, {0.11f, 13}, {0.17f, -9}, {0.24f, 5}, {0.3f, 0}}};
    clips.add(Clip{PendingMark::kShakeClip, 0.3f, {pendingShake, {"", P::Alpha, {{0, 1}}}}, {}});
    clips.add(Clip{PendingMark::kRefusedClip, PendingMark::kRefusedSeconds,
                   {pendingShake, {"", P::Alpha, {{0, 1}, {0.22f, 1, Ease::EaseIn}, {PendingMark::kRefusedSeconds, 0}}}},
                   {}});
    // The rewarded video, pointed at when a hint is refused for coins.
    clips.add(Clip{kRewardNudgeClip, 0.45f,
                   {{"", P::Scale, {{0, 1, Ease::EaseOut}, {0.12f, 1.18f, Ease::EaseInOut}, {0.24f, 0.96f}, {0.45f, 1}}},
                    {"", P::Rotation, {{0, 0}, {0.08f, -6}, {0.16f, 6}, {0.24f, -4}, {0.32f, 2}, {0.45f, 0}}}},
                   {}});
    // A right word: "+N" rises beside the progress line to just under the coin pill, clear of
    // its number; when it arrives it melts away, the pill pulses and only then shows the new
    // balance (the old one stands in until then).
    constexpr float arrive = EntryFeedback::kGainArrivalSeconds;
    clips.add(Clip{EntryFeedback::kGainClip, 0.46f,
                   {{"CoinsGain", P::OffsetY, {{0, 80, Ease::EaseOut}, {arrive, 0}}},
                    {"CoinsGain", P::Alpha, {{0, 0, Ease::EaseOut}, {0.06f, 1}, {arrive, 1, Ease::EaseIn}, {0.38f, 0}}},
                    {"CoinsGain", P::Scale, {{0, 0.7f, Ease::BackOut}, {0.2f, 1.08f}, {arrive, 1}}},
                    {"Coins/CoinsBefore", P::Alpha, {{0, 1, Ease::Step}, {arrive, 0}}},
                    {"Coins/CoinsCount", P::Alpha, {{0, 0, Ease::Step}, {arrive, 1}}},
                    {"Coins", P::Scale, {{0, 1}, {arrive, 1, Ease::EaseOut}, {0.36f, 1.1f, Ease::EaseIn}, {0.46f, 1}}}},
                   {}});
}

// A "<" drawn from two bars.
void addBackArrow(eng::View& button, float size) {
    const float len = size * 0.36f, thick = size * 0.11f;
    const float cx = size * 0.46f, tip = size * 0.13f;
    for (float dir : {1.0f, -1.0f}) {
        auto& bar = button.addChild(dir > 0 ? "ArrowUp" : "ArrowDown",
                                    {cx - len / 2, size / 2 - dir * tip - thick / 2, len, thick});
        bar.clip.rotation = 45 * dir;
        bar.add<eng::Image>(Style::white, thick / 2).raycastTarget = false;
    }
}

void buildHeader(eng::View& board, MAINCreatorTiles& main, EntryFeedback& feedback) {
    auto& header = board.addChild("Header", {0, 0, W, 340});
    header.addChild("Band", {0, -80, W, 420}).add<eng::Image>(Style::backgroundTop, 80);

    auto& back = header.addChild("BackButton", {30, 58, 120, 120});
    back.add<eng::Image>(eng::Color{1, 1, 1, 0.18f}, 60);
    back.add<eng::Button>().addHandler([] {
        Click::ClickSou();
        AdsManager::HideBanner();
        eng::Runtime::current().openScreen(ScreenIndex::LevelSelection);
    });
    addBackArrow(back, 120);

    main.LevelName = &addText(header, "LevelName", {165, 50, 500, 136}, Style::textLarge + 6, Style::white);

    auto& coins = header.addChild("Coins", {672, 64, 378, 112});
    coins.add<eng::Image>(kCoinPill, 56).raycastTarget = false;
    BoardParts::addCoinIcon(coins, {8, 6, 100, 100});
    constexpr eng::Rect number{116, 0, 246, 112};
    // The balance before a right word's coins arrive, drawn in the number's place meanwhile.
    auto& before = addText(coins, "CoinsBefore", number, Style::textLarge + 4, Style::white);
    before.view().clip.alpha = 0;
    feedback.coinsBefore = &before;
    main.CoinsCount = &addText(coins, "CoinsCount", number, Style::textLarge + 4, Style::white);

    auto& progress = header.addChild("Progress", {240, 212, 600, 92});
    progress.add<eng::Image>(eng::Color{1, 1, 1, 0.16f}, 46).raycastTarget = false;
    // The pill lightens the band under it below what white text reads on alone.
    main.lineProgress =
        &Style::onFace(addText(progress, "lineProgress", {24, 0, 552, 92}, Style::text - 4, Style::white));

    // Beside the progress line, under the pill's number: hidden until a right word's coins
    // rise. Kept clear of the pill even while it pulses.
    auto& gain = header.addChild("CoinsGain", {852, 196, 198, 96});
    gain.clip.alpha = 0;
    feedback.gainText = &Style::onFace(addText(gain, "Text", {0, 0, 198, 96}, Style::textLarge - 4, Style::coin));
    feedback.gainAnimator = &header.add<eng::Animator>();
}

void buildField(eng::View& board, CreateTextTile& text, EntryFeedback& feedback) {
    auto& box = Style::addCard(board, "FieldBox", {50, 378, 980, 150}, Style::white, 46);
    feedback.fieldAnimator = &box.parent()->add<eng::Animator>();
    auto& flash = box.addChild("Flash", {0, 0, 980, 150});
    flash.clip.alpha = 0;
    flash.add<eng::Image>(kWrongFlash, 46).raycastTarget = false;
    box.addChild("Ring", {0, 0, 980, 150}).add<eng::Image>(Style::quiet, 46).outline = 4;
    // Centred between the box's left edge and the clear control.
    text.field = &addText(box, "field", {140, 0, 700, 150}, Style::title - 8, Style::ink);

    // A typed letter waiting for its partner, after the selected slices.
    auto& pending = board.add<PendingMark>();
    auto& mark = box.addChild("Pending", {0, 0, 0, 150});
    pending.field = text.field;
    pending.mark = &mark;
    pending.text = &mark.addChild("Text", {0, 0, 0, 150}).add<eng::Label>("", Style::title - 8, kPendingInk);
    pending.underline = &mark.addChild("Underline", {0, 0, 0, 6});
    pending.underline->add<eng::Image>(kPendingInk, 3).raycastTarget = false;
    pending.animator = &mark.add<eng::Animator>();
    pending.pendingColor = kPendingInk;
    pending.refusedColor = kRefusedInk;

    // Deselects every selected tile, as tapping each again would, and drops a typed letter
    // that waits; shown while there is either.
    auto& clear = box.addChild("ClearButton", {980 - 132, 19, 112, 112});
    clear.add<eng::Image>(Style::quiet, 56);
    clear.add<eng::Button>().addHandler([&text] {
        if (auto* keys = text.view().get<KeyboardSpelling>()) keys->dropPending();
        text.ClearSelection();
    });
    BoardParts::addCross(clear, {0, 0, 112, 112}, Style::white);
    clear.setActive(false);
    feedback.clearButton = &clear;
}

eng::View& buildGrid(eng::View& board) {
    board.addChild("GridBack", {kGrid.x - 15, kGrid.y - 14, kGrid.w + 30, kGrid.h + 28})
        .add<eng::Image>(eng::Color{1, 1, 1, 0.55f}, Style::radiusLarge)
        .raycastTarget = false;
    // The tiles are the grid's direct children: the shuffles reorder them there.
    auto& grid = board.addChild("Grid", kGrid);
    grid.add<eng::ScrollArea>();
    // Catches the wheel and drags between the tiles too.
    grid.add<eng::Image>(eng::Color::clear());
    auto& layout = grid.add<eng::GridLayout>();
    layout.spacing = {10, 10};
    // Both tile sizes fill the grid's height with whole rows (6 of 160 with no padding,
    // 4 of 240 with 10 above and below, as on the sides), so no row is cut at rest.
    layout.wholeRows = true;
    // When a word's tiles retire, the rest slide up into the gaps instead of jumping.
    layout.glideSeconds = kGlideSeconds;

    // The track stays active so its indicator keeps running while the thumb is hidden.
    auto& track = board.addChild("ScrollTrack", {0, 0, W, eng::kDesignHeight});
    auto& thumb = track.addChild("ScrollThumb", {kGrid.x + kGrid.w + 3, kGrid.y, 9, 100});
    thumb.add<eng::Image>(eng::Color{Style::inkSoft.r, Style::inkSoft.g, Style::inkSoft.b, 0.45f}, 4.5f)
        .raycastTarget = false;
    auto& indicator = track.add<ScrollIndicator>();
    indicator.area = &grid;
    indicator.thumb = &thumb;
    return grid;
}

// Returns the hint button.
eng::View& buildBottomBar(eng::View& board, GetHints& hints) {
    auto& bar = board.addChild("BottomBar", {0, kBarTop, W, 176});
    Style::addCard(bar, "Back", {20, 0, W - 40, 170}, Style::white, 52);

    constexpr float bw = 400, bh = 138;
    auto& button = bar.addChild("HintButton", {44, 16, bw, bh});
    button.addChild("Shadow", {0, 9, bw, bh}).add<eng::Image>(Style::shadow, 44).raycastTarget = false;
    hints.butHint = &button.addChild("Face", {0, 0, bw, bh}).add<eng::Image>(Style::primary, 44);
    auto& bulb = button.addChild("Bulb", {20, 34, 70, 70});
    bulb.add<eng::Image>(eng::Color{1, 1, 1, 0.95f}, 35).raycastTarget = false;
    bulb.addChild("Glow", {19, 19, 32, 32}).add<eng::Image>(Style::coin, 16).raycastTarget = false;
    // Clear of the bulb and of the face's rounded end.
    auto& caption = Style::onFace(addText(button, "Text", {106, 0, bw - 106 - 30, bh}, Style::text + 2, Style::white));
    caption.text = TextCase::upper(TranslateVariableText::m_help[static_cast<size_t>(LangList::translate)]);
    button.add<eng::Button>();

    auto& letters = bar.addChild("HintLabel", {464, 16, 390, 138});
    letters.add<eng::Image>(kHintLabelFace, 44).raycastTarget = false;
    hints.hintText = &addText(letters, "hintText", {18, 0, 354, 138}, Style::textLarge, Style::ink);

    // Hidden until the ad manager has a rewarded video to offer.
    addRewardButton(bar, {870, 16, 166, 138});
    return button;
}

}  // namespace

void buildBoardScreen(eng::View& root) {
    if (eng::Runtime::exists()) registerBoardClips(eng::Runtime::current().clips());
    ensureSoundView(root);
    root.addChild("Background", {0, 0, W, eng::kDesignHeight})
        .add<eng::Image>(Style::background)
        .raycastTarget = false;

    auto& board = root.addChild("Board", {0, 0, W, eng::kDesignHeight});
    auto& text = board.add<CreateTextTile>();
    auto& image = board.add<CreateImageTile>();
    auto& main = board.add<MAINCreatorTiles>();
    auto& hints = board.add<GetHints>();
    auto& windows = board.add<WindowsPrefab>();
    auto& sound = board.add<SoundClass>();
    auto& zoom = board.add<ImageSizeAnim>();
    auto& ads = board.add<AdsManager>();
    board.add<KeyboardSpelling>();
    auto& feedback = board.add<EntryFeedback>();
    // The tile builders pick their templates before the controller builds the board.
    text.executionOrder = -20;
    image.executionOrder = -20;
    main.executionOrder = -10;
    addLevelCompleteSound(sound);

    buildHeader(board, main, feedback);
    buildField(board, text, feedback);
    auto& grid = buildGrid(board);
    main.scroll = &grid;
    text.ParentTextTransform = &grid;
    image.ParentImageTransform = &grid;
    hints.transformChild = &grid;
    text.TileText = BoardTiles::letterTile(BoardTiles::kStandard);
    text.TileTextBIG = BoardTiles::letterTile(BoardTiles::kBig);
    image.TileImage = BoardTiles::photoTile(BoardTiles::kStandard);
    image.TileImageBIG = BoardTiles::photoTile(BoardTiles::kBig);

    auto& hintButton = buildBottomBar(board, hints);
    eng::View* reward = board.findPath("BottomBar/RewardButton");
    ads.VIDEOButtons = {reward};
    // A refused hint says why, and points at the rewarded video when one is on offer.
    hints.onTooFewCoins = [reward] {
        const bool offer = reward && reward->activeInHierarchy();
        const auto& lines = offer ? BoardNoticeTexts::notEnoughCoinsWatchVideo : BoardNoticeTexts::notEnoughCoins;
        showNoticeLine(lines[static_cast<size_t>(std::clamp(LangList::translate, 0, 6))], kNoticePlace);
        if (offer)
            if (auto* animator = reward->get<eng::Animator>()) animator->play(kRewardNudgeClip);
    };
    if (reward) reward->add<eng::Animator>();
    // A right word's coins rise where the line lies; by then it is old news.
    feedback.onCoinsRise = hideNoticeLine;
    ads.findCreatorTiles = [](eng::View& v) { return v.get<MAINCreatorTiles>(); };
    ads.coinsLabel = [](MAINCreatorTiles& m) { return m.CoinsCount; };
    ads.onRewardCredited = [&feedback](int coins) { feedback.coinsRise(coins); };

    // Windows last, so they lie above the board.
    auto& panel = BoardParts::buildHintsPanel(board, hints, *main.CoinsCount);
    hintButton.get<eng::Button>()->addHandler([&panel] {
        Click::ClickSou();
        WindowsPrefab::ShowWindow(&panel, BoardParts::kHintsPanelClip);
    });
    auto& photo = BoardParts::buildPhotoWindow(board, zoom);
    windows.BIGImageWindow = &photo;
    image.BIGImageWindow = photo.find("Picture")->get<eng::Image>();
    image.podImage = photo.find("podImage")->get<eng::Image>();
    // The victory window before the rate window: both open together and the rate window
    // lies on top.
    windows.winVictory = &buildVictoryWindow(board, [] {
        AdsManager::HideBanner();
        eng::Runtime::current().openScreen(ScreenIndex::LevelSelection);
    });
    windows.RateWindow = &buildRateWindow(board);
    windows.reglamentwindow = &buildRulesWindow(board);
}
