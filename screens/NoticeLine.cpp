#include "screens/NoticeLine.h"

#include <algorithm>

#include "data/LangList.h"
#include "data/MenuNoticeTexts.h"
#include "engine/behaviour/Behaviour.h"
#include "engine/components/Image.h"
#include "engine/components/Label.h"
#include "engine/links/Links.h"
#include "engine/log/Log.h"
#include "engine/screen/Runtime.h"
#include "screens/Style.h"

namespace {

constexpr float kShownSeconds = 3.0f, kFadeSeconds = 0.4f;
constexpr eng::Rect kPill{90, 1580, eng::kDesignWidth - 180, 150};

// Fades the line out at the end of its time, then removes it.
class NoticeFade : public eng::Cloneable<NoticeFade, eng::Behaviour> {
public:
    void update(float dt) override {
        age_ += dt;
        const float left = kShownSeconds - age_;
        view().clip.alpha = std::clamp(left / kFadeSeconds, 0.0f, 1.0f);
        if (left <= 0 && !view().destroyPending()) view().destroyLater();
    }

private:
    float age_ = 0;
};

}  // namespace

void showNoticeLine(const std::string& text) {
    eng::View& overlay = eng::Runtime::current().overlayRoot();
    if (eng::View* old = overlay.find("NoticeLine")) old->destroyLater();
    auto& pill = overlay.addChild("NoticeLine", kPill);
    pill.add<eng::Image>(eng::Color{Style::ink.r, Style::ink.g, Style::ink.b, 0.92f}, kPill.h / 2).raycastTarget = false;
    auto& label = pill.addChild("Text", {60, 20, kPill.w - 120, kPill.h - 40})
                      .add<eng::Label>(text, Style::text, Style::white);
    label.minFontSize = Style::textSmall - 8;
    pill.add<NoticeFade>();
}

void tellPlayerWhenALinkFails() {
    eng::Links::setFailureHandler([](const std::string& url) {
        eng::Log::debug("The link " + url + " could not be opened; the player is told.");
        if (!eng::Runtime::exists()) return;
        showNoticeLine(MenuNoticeTexts::linkNotOpened[static_cast<size_t>(std::clamp(LangList::translate, 0, 6))]);
    });
}
