/*
 * Draws house advertisements as trees of named views for the SDK, which calls back through the
 * presenter set by install. A video is built once, with its buttons wired to the handlers in the
 * controls, and from then on refreshVideo alone moves it to each new state. The two methods share
 * no fields: they meet through the view names, so a name changed in one must change in the other.
 * The banner has no state to refresh and is built in one go.
 */
#include "screens/AdOverlay.h"

#include <algorithm>
#include <cmath>

#include "ads/sdk/HouseAds.h"
#include "ads/sdk/OfflineAdvertisingSdk.h"
#include "engine/components/Button.h"
#include "engine/components/Image.h"
#include "engine/components/Label.h"
#include "engine/components/ProgressBar.h"
#include "screens/Style.h"

namespace {

using eng::Rect;
using eng::View;

constexpr float W = eng::kDesignWidth;
constexpr float H = eng::kDesignHeight;

// Scales the colour channels only; alpha stays, so an opaque colour remains opaque.
eng::Color darker(eng::Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

// Shapes let taps through unless asked otherwise, so decoration doesn't take them from what lies
// beneath.
View& addRect(View& parent, const std::string& name, Rect rect, eng::Color color,
              float radius = 0, bool catchesTaps = false) {
    auto& v = parent.addChild(name, rect);
    v.add<eng::Image>(color, radius).raycastTarget = catchesTaps;
    return v;
}

eng::Label& addText(View& parent, const std::string& name, Rect rect, const std::string& text,
                    float size, eng::Color color, bool wrap = false) {
    auto* label = Style::addLabel(parent, name, rect, text, size, color).get<eng::Label>();
    label->wrap = wrap;
    return *label;
}

// The small "AD" mark every advertisement carries.
void addAdTag(View& parent, Rect rect, eng::Color back, eng::Color ink) {
    auto& tag = addRect(parent, "AdTag", rect, back, rect.h / 2);
    addText(tag, "Text", {8, 0, rect.w - 16, rect.h}, HouseAds::text(HouseAds::Text::AdTag),
            rect.h * 0.6f, ink);
}

// The ad's picture: its slices as the game's letter tiles, in a centred row.
void addSlices(View& parent, const HouseAd& ad, Rect area, float maxTile) {
    // At least one, so an ad without slices doesn't divide by zero below; the loop then draws
    // nothing.
    const float n = static_cast<float>(std::max<size_t>(ad.slices.size(), 1));
    const float gap = 18;
    // The smallest of three limits: the caller's maximum, the area's height and an equal share of
    // its width after the gaps. In an 800 by 240 area with a maximum of 220, three slices stay at
    // 220, while four shrink to 186.5 and fill the row.
    const float tile = std::min({maxTile, area.h, (area.w - gap * (n - 1)) / n});
    float x = area.x + (area.w - (tile * n + gap * (n - 1))) / 2;
    for (size_t i = 0; i < ad.slices.size(); ++i, x += tile + gap) {
        auto& holder = parent.addChild("Slice" + std::to_string(i), {x, area.y, tile, tile});
        addRect(holder, "Border", {0, 0, tile, tile}, darker(ad.accent, 0.75f), tile * 0.2f);
        // Inset by 5 at the top and sides but 9 at the bottom, so the darker border shows as a
        // thicker lower edge.
        addRect(holder, "Face", {5, 5, tile - 10, tile - 14}, ad.accent, tile * 0.18f);
        Style::onFace(addText(holder, "Text", {0, 0, tile, tile - 8}, ad.slices[i], tile * 0.45f, Style::white));
    }
}

std::string countdownText(const VideoAdState& s) {
    // Rounded up, so 4.2 seconds reads 5 and the last fraction still reads 1; zero appears only
    // when no time is left.
    const int seconds = static_cast<int>(std::ceil(s.secondsLeft));
    return HouseAds::format(s.rewarded ? HouseAds::Text::RewardIn : HouseAds::Text::CloseIn,
                            seconds);
}

// Built together with the video but kept inactive; refreshVideo shows it while the state is
// confirming, so opening and closing it never rebuilds views.
void buildConfirm(View& overlay, const VideoAdControls& controls) {
    auto& confirm = overlay.addChild("Confirm", {0, 0, W, H});
    Style::addDimmer(confirm);
    auto& card = Style::addCard(confirm, "Card", {110, 640, 860, 600});
    addText(card, "Title", {40, 50, 780, 100}, HouseAds::text(HouseAds::Text::ConfirmTitle),
            Style::textLarge, Style::ink);
    addText(card, "Body", {40, 160, 780, 110}, HouseAds::text(HouseAds::Text::ConfirmBody),
            Style::text, Style::inkSoft, true);
    auto& keep = Style::addButton(card, "KeepWatching", {90, 300, 680, 130},
                                  HouseAds::text(HouseAds::Text::KeepWatching), Style::positive);
    keep.get<eng::Button>()->addHandler(controls.keepWatching);
    auto& quit = Style::addButton(card, "CloseVideo", {190, 460, 480, 100},
                                  HouseAds::text(HouseAds::Text::CloseVideo), Style::card,
                                  Style::textSmall, Style::inkSoft);
    quit.get<eng::Button>()->addHandler(controls.confirmClose);
    confirm.setActive(false);
}

}  // namespace

void AdOverlay::install() {
    // The SDK receives a pointer, so the object must outlive this call; a static does, and
    // repeated calls hand over the same one.
    static AdOverlay overlay;
    OfflineAdvertisingSdk::shared().setPresenter(&overlay);
}

void AdOverlay::buildBanner(View& banner, const HouseAd& ad) {
    const Rect r = banner.rect;
    // The strip swallows taps, as a real banner would take them.
    addRect(banner, "Back", {0, 0, r.w, r.h}, Style::card, 0, true);
    addRect(banner, "Edge", {0, 0, r.w, 6}, ad.accent);
    // Everything follows from the strip's height: at 140 the icon is 100 wide, with 22 above and
    // 18 below, and the text starts at 148.
    const float tile = r.h - 40;
    auto& icon = banner.addChild("Icon", {24, 22, tile, tile});
    addRect(icon, "Face", {0, 0, tile, tile}, ad.accent, Style::radiusSmall);
    Style::onFace(addText(icon, "Text", {0, 0, tile, tile}, ad.slices.empty() ? "" : ad.slices.front(),
                          tile * 0.45f, Style::white));
    const float textX = 24 + tile + 24;
    const float tagW = 170;
    // Stops 210 short of the right edge, leaving 16 before the tag that starts at 194. The body
    // below has no such neighbour and runs almost to the edge.
    addText(banner, "Headline", {textX, 14, r.w - textX - tagW - 40, r.h * 0.5f},
            HouseAds::headline(ad), Style::textSmall, Style::ink)
        .align = eng::TextAlign::Left;
    addText(banner, "Body", {textX, 14 + r.h * 0.45f, r.w - textX - 24, r.h * 0.42f},
            HouseAds::body(ad), 28, Style::inkSoft)
        .align = eng::TextAlign::Left;
    addAdTag(banner, {r.w - tagW - 24, 18, tagW, 40}, Style::background, Style::inkSoft);
}

void AdOverlay::buildVideo(View& overlay, const VideoAdState& state,
                           const VideoAdControls& controls) {
    // The state must carry an ad; it is read here without a check.
    const HouseAd& ad = *state.ad;
    // Opaque, and catching every tap: the board waits underneath.
    addRect(overlay, "Backdrop", {0, 0, W, H}, darker(Style::backgroundTop, 0.55f), 0, true);
    const eng::Color bubble{ad.accent.r, ad.accent.g, ad.accent.b, 0.28f};
    // Each radius is half the side, which turns the squares into circles.
    addRect(overlay, "Bubble1", {-200, 220, 560, 560}, bubble, 280);
    addRect(overlay, "Bubble2", {780, 1260, 520, 520}, bubble, 260);
    addRect(overlay, "Bubble3", {860, 250, 160, 160}, bubble, 80);
    addRect(overlay, "Bubble4", {60, 1560, 120, 120}, bubble, 60);

    addAdTag(overlay, {40, 56, 240, 64}, eng::Color{1, 1, 1, 0.22f}, Style::white);
    auto& pill = addRect(overlay, "CountdownPill", {300, 56, 560, 64}, {0, 0, 0, 0.25f}, 32);
    addText(pill, "Countdown", {16, 0, 528, 64}, countdownText(state), 38, Style::white);
    auto& close = Style::addButton(overlay, "Close", {920, 36, 120, 120}, "×",
                                   eng::Color{1, 1, 1, 0.92f}, 84, Style::ink);
    close.get<eng::Button>()->addHandler(controls.close);

    auto& card = Style::addCard(overlay, "Card", {90, 470, 900, 880});
    addSlices(card, ad, {50, 80, 800, 240}, 220);
    addText(card, "Headline", {50, 360, 800, 170}, HouseAds::headline(ad), Style::textLarge,
            Style::ink, true);
    addText(card, "Body", {60, 540, 780, 280}, HouseAds::body(ad), Style::text, Style::inkSoft,
            true);

    auto& progress = overlay.addChild("Progress", {90, 1440, 900, 28});
    auto& bar = progress.add<eng::ProgressBar>();
    bar.backColor = {1, 1, 1, 0.25f};
    bar.fillColor = state.rewarded ? Style::coin : Style::white;
    bar.cornerRadius = 14;
    // Keeps the bar's maximum above zero even for a video of no length.
    bar.maxValue = std::max(state.length, 0.001f);

    // An unrewarded video gets no such view, which is why refreshVideo looks it up before using
    // it.
    if (state.rewarded) buildConfirm(overlay, controls);
    // Comes last because it finds the finished views by name; it sets the first visibility and
    // progress by the same rules as every later update.
    refreshVideo(overlay, state);
}

void AdOverlay::refreshVideo(View& overlay, const VideoAdState& state) {
    const bool countingDown = state.secondsLeft > 0;
    if (auto* pill = overlay.findPath("CountdownPill")) {
        pill->setActive(countingDown);
        if (auto* label = pill->find("Countdown")->get<eng::Label>())
            label->text = countdownText(state);
    }
    // Hidden while the question is open, leaving the answer to the two buttons in the card.
    if (auto* close = overlay.findPath("Close")) close->setActive(state.closable && !state.confirming);
    // The bar shows time played: 30 seconds with 12 left gives 18.
    if (auto* progress = overlay.findPath("Progress"))
        progress->get<eng::ProgressBar>()->value = state.length - state.secondsLeft;
    if (auto* confirm = overlay.findPath("Confirm")) confirm->setActive(state.confirming);
}
