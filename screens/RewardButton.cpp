#include "screens/RewardButton.h"

#include <algorithm>

#include "ads/AdsManager.h"
#include "ads/sdk/HouseAds.h"
#include "engine/components/Button.h"
#include "engine/components/Image.h"
#include "engine/components/Label.h"
#include "engine/resources/Resources.h"
#include "screens/Style.h"

namespace {

using eng::Rect;
using eng::View;

constexpr eng::Color kPlayGreen{0.13f, 0.55f, 0.29f, 1};
constexpr eng::Color kSlotFace{0.93f, 0.92f, 0.96f, 1};
constexpr eng::Color kSlotCoin{0.80f, 0.78f, 0.86f, 1};

void addPlayMark(View& button, Rect r, eng::Color colour) {
    auto& play = button.addChild("Play", r);
    play.add<eng::Image>(colour, r.w / 2).raycastTarget = false;
    auto& mark = play.addChild("Mark", {r.w * 0.28f, r.h * 0.25f, r.w * 0.5f, r.h * 0.5f});
    auto& image = mark.add<eng::Image>();
    image.picture = eng::Resources::file("ui/video.png");
    image.raycastTarget = false;
}

void addCoin(View& button, Rect r, eng::Color rim, eng::Color face) {
    auto& coin = button.addChild("Coin", r);
    coin.add<eng::Image>(rim, r.w / 2).raycastTarget = false;
    const float inset = r.w * 0.12f;
    coin.addChild("Face", {inset, inset, r.w - 2 * inset, r.h - 2 * inset})
        .add<eng::Image>(face, r.w / 2 - inset)
        .raycastTarget = false;
}

void addText(View& button, const std::string& name, Rect r, const std::string& text, float size,
             eng::TextAlign align, eng::Color color) {
    auto& label = button.addChild(name, r).add<eng::Label>(text, size, color);
    label.align = align;
    // Only the white text of the live button sits on a coloured face.
    if (color.r > 0.9f && color.g > 0.9f && color.b > 0.9f) Style::onFace(label);
}

// The pieces of the reward's look on `button`, lively while a video is offered, else in the
// calm colours of a slot at rest.
struct RewardColours {
    eng::Color text, caption, play, coinDark, coin;
};

void addRewardPieces(View& button, float w, float h, const RewardColours& c) {
    const std::string& video = HouseAds::text(HouseAds::Text::Video);
    if (w >= 2 * h) {
        // Wide: the play mark on the left, "+10" and the coin over the caption on the right.
        const float pad = h * 0.14f;
        const float icon = h - 2 * pad;
        addPlayMark(button, {pad, pad, icon, icon}, c.play);
        const float x = pad + icon + pad * 0.6f;
        const float coin = h * 0.34f;
        const float textW = std::max(10.0f, w - x - coin - pad * 1.6f);
        addText(button, "Reward", {x, pad * 0.6f, textW, h * 0.5f}, "+10", h * 0.42f,
                eng::TextAlign::Right, c.text);
        addCoin(button, {x + textW + pad * 0.4f, pad * 0.6f + (h * 0.5f - coin) / 2, coin, coin}, c.coinDark, c.coin);
        addText(button, "Caption", {x, h * 0.55f, w - x - pad, h * 0.3f}, video, h * 0.22f,
                eng::TextAlign::Centre, c.caption);
    } else {
        // Compact: "+10" and the coin above, the play mark and the caption below.
        const float pad = std::min(w, h) * 0.1f;
        const float coin = h * 0.28f;
        const float split = w * 0.64f;
        addText(button, "Reward", {pad, pad * 0.6f, split - pad, h * 0.5f}, "+10", h * 0.36f,
                eng::TextAlign::Right, c.text);
        addCoin(button, {split + pad * 0.4f, pad * 0.6f + (h * 0.5f - coin) / 2, coin, coin}, c.coinDark, c.coin);
        const float icon = h * 0.3f;
        addPlayMark(button, {pad, h * 0.58f, icon, icon}, c.play);
        const float x = pad + icon + pad * 0.5f;
        addText(button, "Caption", {x, h * 0.56f, w - x - pad * 0.6f, h * 0.34f}, video, h * 0.2f,
                eng::TextAlign::Centre, c.caption);
    }
}

}  // namespace

eng::View& addRewardButton(eng::View& parent, eng::Rect rect) {
    // At rest under the button: what the slot offers, greyed, while no video is ready.
    auto& slot = parent.addChild("RewardSlot", rect);
    slot.add<eng::Image>(kSlotFace, Style::radius).raycastTarget = false;
    addRewardPieces(slot, rect.w, rect.h, {Style::quiet, Style::quiet, Style::quiet, kSlotCoin, kSlotFace});

    auto& button = Style::addButton(parent, "RewardButton", rect, "", Style::positive);
    button.get<eng::Button>()->addHandler([] {
        if (AdsManager::instance) AdsManager::instance->ShowRewartAd();
    });
    if (auto* caption = button.findPath("Text")) caption->setActive(false);
    addRewardPieces(button, rect.w, rect.h,
                    {Style::white, eng::Color{1, 1, 1, 0.9f}, kPlayGreen, Style::coinDark, Style::coin});

    button.setActive(false);  // until the ad manager has a rewarded video to offer
    return button;
}
