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

void addPlayMark(View& button, Rect r) {
    auto& play = button.addChild("Play", r);
    play.add<eng::Image>(eng::Color{0.13f, 0.55f, 0.29f, 1}, r.w / 2).raycastTarget = false;
    auto& mark = play.addChild("Mark", {r.w * 0.28f, r.h * 0.25f, r.w * 0.5f, r.h * 0.5f});
    auto& image = mark.add<eng::Image>();
    image.picture = eng::Resources::file("ui/video.png");
    image.raycastTarget = false;
}

void addCoin(View& button, Rect r) {
    auto& coin = button.addChild("Coin", r);
    coin.add<eng::Image>(Style::coinDark, r.w / 2).raycastTarget = false;
    const float inset = r.w * 0.12f;
    coin.addChild("Face", {inset, inset, r.w - 2 * inset, r.h - 2 * inset})
        .add<eng::Image>(Style::coin, r.w / 2 - inset)
        .raycastTarget = false;
}

void addText(View& button, const std::string& name, Rect r, const std::string& text, float size,
             eng::TextAlign align, eng::Color color = Style::white) {
    Style::onFace(button.addChild(name, r).add<eng::Label>(text, size, color)).align = align;
}

}  // namespace

eng::View& addRewardButton(eng::View& parent, eng::Rect rect) {
    auto& button = Style::addButton(parent, "RewardButton", rect, "", Style::positive);
    button.get<eng::Button>()->addHandler([] {
        if (AdsManager::instance) AdsManager::instance->ShowRewartAd();
    });
    if (auto* caption = button.findPath("Text")) caption->setActive(false);

    const float w = rect.w, h = rect.h;
    const std::string& video = HouseAds::text(HouseAds::Text::Video);
    const eng::Color soft{1, 1, 1, 0.9f};
    if (w >= 2 * h) {
        // Wide: the play mark on the left, "+10" and the coin over the caption on the right.
        const float pad = h * 0.14f;
        const float icon = h - 2 * pad;
        addPlayMark(button, {pad, pad, icon, icon});
        const float x = pad + icon + pad * 0.6f;
        const float coin = h * 0.34f;
        const float textW = std::max(10.0f, w - x - coin - pad * 1.6f);
        addText(button, "Reward", {x, pad * 0.6f, textW, h * 0.5f}, "+10", h * 0.42f,
                eng::TextAlign::Right);
        addCoin(button, {x + textW + pad * 0.4f, pad * 0.6f + (h * 0.5f - coin) / 2, coin, coin});
        addText(button, "Caption", {x, h * 0.55f, w - x - pad, h * 0.3f}, video, h * 0.22f,
                eng::TextAlign::Centre, soft);
    } else {
        // Compact: "+10" and the coin above, the play mark and the caption below.
        const float pad = std::min(w, h) * 0.1f;
        const float coin = h * 0.28f;
        const float split = w * 0.64f;
        addText(button, "Reward", {pad, pad * 0.6f, split - pad, h * 0.5f}, "+10", h * 0.36f,
                eng::TextAlign::Right);
        addCoin(button, {split + pad * 0.4f, pad * 0.6f + (h * 0.5f - coin) / 2, coin, coin});
        const float icon = h * 0.3f;
        addPlayMark(button, {pad, h * 0.58f, icon, icon});
        const float x = pad + icon + pad * 0.5f;
        addText(button, "Caption", {x, h * 0.56f, w - x - pad * 0.6f, h * 0.34f}, video, h * 0.2f,
                eng::TextAlign::Centre, soft);
    }

    button.setActive(false);  // until the ad manager has a rewarded video to offer
    return button;
}
