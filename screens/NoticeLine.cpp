/*
 * Shows one notice at a time on the runtime's overlay root, outside the views of the current
 * screen. showNoticeLine first retires the previous pill, then builds a new one whose NoticeFade
 * component counts its own time and removes it. The link failure handler feeds the same path with
 * a text in the player's language.
 */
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

// Fades the line out at the end of its time, then removes it.
class NoticeFade : public eng::Cloneable<NoticeFade, eng::Behaviour> {
public:
    void update(float dt) override {
        age_ += dt;
        // Alpha stays clamped at 1 until 2.6 seconds have passed, then falls: at 2.8 seconds, 0.2
        // / 0.4 gives one half.
        const float left = kShownSeconds - age_;
        view().clip.alpha = std::clamp(left / kFadeSeconds, 0.0f, 1.0f);
        if (left <= 0 && !view().destroyPending()) view().destroyLater();
    }

private:
    float age_ = 0;
};

}  // namespace

void showNoticeLine(const std::string& text, const eng::Rect& place) {
    hideNoticeLine();
    eng::View& overlay = eng::Runtime::current().overlayRoot();
    auto& pill = overlay.addChild("NoticeLine", place);
    // The default place is 112 high, so the radius is 56 and the text gets 900 - 112 - 20 = 768
    // units of width.
    const float round = std::min(place.h / 2, 56.0f);
    pill.add<eng::Image>(Style::ink, round).raycastTarget = false;
    // Clear of the rounded ends.
    auto& label = pill.addChild("Text", {round + 10, 10, place.w - 2 * round - 20, place.h - 20})
                      .add<eng::Label>(text, Style::text, Style::white);
    label.wrap = true;
    label.minFontSize = Style::textSmall - 10;
    pill.add<NoticeFade>();
}

void hideNoticeLine() {
    if (!eng::Runtime::exists()) return;
    if (eng::View* old = eng::Runtime::current().overlayRoot().find("NoticeLine")) old->destroyLater();
}

void tellPlayerWhenALinkFails() {
    eng::Links::setFailureHandler([](const std::string& url) {
        eng::Log::debug("The link " + url + " could not be opened; the player is told.");
        if (!eng::Runtime::exists()) return;
        // The clamp keeps the index within 0 to 6, so the table must hold seven texts.
        showNoticeLine(MenuNoticeTexts::linkNotOpened[static_cast<size_t>(std::clamp(LangList::translate, 0, 6))]);
    });
}
