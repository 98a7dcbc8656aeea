#include "screens/RewardButton.h"

#include <algorithm>

#include "ads/AdsManager.h"
#include "ads/sdk/HouseAds.h"
#include "engine/components/Button.h"
#include "engine/components/Image.h"
#include "engine/components/Label.h"
#include "engine/resources/Resources.h"
#include "screens/Style.h"

eng::View& addRewardButton(eng::View& parent, eng::Rect rect) {
    auto& button = Style::addButton(parent, "RewardButton", rect, "", Style::positive);
    button.get<eng::Button>()->addHandler([] {
        if (AdsManager::instance) AdsManager::instance->ShowRewartAd();
    });
    if (auto* caption = button.findPath("Text")) caption->setActive(false);

    const float h = rect.h;
    const float pad = h * 0.14f;
    const float icon = h - 2 * pad;
    auto& play = button.addChild("Play", {pad, pad, icon, icon});
    play.add<eng::Image>(eng::Color{0.13f, 0.55f, 0.29f, 1}, icon / 2).raycastTarget = false;
    auto& mark = play.addChild("Mark", {icon * 0.3f, icon * 0.25f, icon * 0.5f, icon * 0.5f});
    mark.add<eng::Image>().picture = eng::Resources::file("ui/video.png");
    mark.get<eng::Image>()->raycastTarget = false;

    const float textX = pad + icon + pad * 0.6f;
    const float coin = h * 0.34f;
    const float textW = std::max(10.0f, rect.w - textX - coin - pad * 1.6f);
    auto& reward = button.addChild("Reward", {textX, pad * 0.6f, textW, h * 0.5f});
    reward.add<eng::Label>("+10", h * 0.42f, Style::white).align = eng::TextAlign::Right;
    auto& coinView = button.addChild("Coin", {textX + textW + pad * 0.4f, pad * 0.6f +
                                                 (h * 0.5f - coin) / 2, coin, coin});
    coinView.add<eng::Image>(Style::coinDark, coin / 2).raycastTarget = false;
    const float inset = coin * 0.12f;
    auto& face = coinView.addChild("Face", {inset, inset, coin - 2 * inset, coin - 2 * inset});
    face.add<eng::Image>(Style::coin, coin / 2 - inset).raycastTarget = false;
    auto& video = button.addChild("Caption", {textX, h * 0.55f, rect.w - textX - pad, h * 0.3f});
    video.add<eng::Label>(HouseAds::text(HouseAds::Text::Video), h * 0.22f,
                          eng::Color{1, 1, 1, 0.9f});

    button.setActive(false);
    return button;
}
