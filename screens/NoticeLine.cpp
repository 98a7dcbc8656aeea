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
// At the foot of the screen, below the menus' buttons; on the board it covers the banner.
constexpr eng::Rect kPill{90, 1794, eng::kDesignWidth - 180, 112};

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
    pill.add<eng::Image>(Style::ink, kPill.h / 2).raycastTarget = false;
    auto& label = pill.addChild("Text", {kPill.h / 2 + 10, 14, kPill.w - kPill.h - 20, kPill.h - 28})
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
