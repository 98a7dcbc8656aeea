#include "board/PendingMark.h"

#include <algorithm>
#include <cmath>

#include "board/KeyboardSpelling.h"
#include "engine/components/Animator.h"
#include "engine/components/Image.h"
#include "engine/components/Label.h"
#include "engine/screen/Runtime.h"
#include "engine/text/TextFitter.h"
#include "engine/view/View.h"

namespace {

// Between the selected slices and the waiting letter; and how close to its parent's left
// edge a long field may be pushed (its right end stays, clear of the clear control).
constexpr float kGap = 14, kLeftRoom = 24;

}  // namespace

void PendingMark::start() {
    keys_ = view().get<KeyboardSpelling>();
    if (keys_) refusalsSeen_ = keys_->refusals();
    if (mark) mark->setActive(false);
}

void PendingMark::update(float dt) {
    if (!keys_ || !field || !mark || !text) return;
    const std::string& pending = keys_->pending();
    if (keys_->refusals() != refusalsSeen_) {
        refusalsSeen_ = keys_->refusals();
        if (pending.empty()) {
            flash_ = keys_->lastRefused();
            flashLeft_ = kRefusedSeconds;
        } else {
            flash_.clear();
            flashLeft_ = 0;
        }
        if (animator) animator->play(pending.empty() ? kRefusedClip : kShakeClip);
    } else if (!pending.empty() && !flash_.empty()) {
        // A letter that waits, typed while a refused one still fades: it shows at once.
        flash_.clear();
        flashLeft_ = 0;
        settle();
    }
    if (flashLeft_ > 0 && (flashLeft_ -= dt) <= 0) flash_.clear();
    // A refused letter's clip ends faded out; a waiting letter is drawn whole.
    if (!pending.empty() && !(animator && animator->isPlaying())) settle();
    text->color = pending.empty() ? refusedColor : pendingColor;
    if (underline)
        if (auto* line = underline->get<eng::Image>()) line->color = text->color;
    place(pending.empty() ? flash_ : pending);
}

void PendingMark::settle() {
    if (animator) animator->stop();
    mark->clip.alpha = 1;
    mark->clip.offsetX = 0;
}

void PendingMark::place(const std::string& shown) {
    eng::View& fieldView = field->view();
    if (shown.empty()) {
        settle();  // a hidden view's clip stands still: it must not wait there half-faded
        mark->setActive(false);
        fieldView.clip.offsetX = 0;
        return;
    }
    auto& metrics = eng::Runtime::current().metrics();
    const eng::Rect box = fieldView.rect;
    const std::string& typed = field->text;
    const float size = typed.empty() ? field->fontSize
                                     : eng::TextFitter::fit(*field, box.w, box.h, metrics).fontSize;
    const std::string drawnMark = shown == " " ? eng::TextFitter::kVisibleSpace : shown;
    const float typedW = typed.empty() ? 0 : metrics.lineWidth(typed, size);
    const float markW = metrics.lineWidth(drawnMark, size) + 2;
    const float gap = typed.empty() ? 0 : kGap;
    // Both centred on the field's box; a long field moves left rather than under the control.
    const float total = typedW + gap + markW;
    const float left = std::max(kLeftRoom, std::min(box.x + (box.w - total) / 2, box.x + box.w - total));
    fieldView.clip.offsetX = left + typedW / 2 - (box.x + box.w / 2);

    mark->setActive(true);
    mark->rect = {left + typedW + gap, box.y, markW, box.h};
    text->view().rect = {0, 0, markW, box.h};
    text->text = drawnMark;
    text->fontSize = size;
    text->shrinkToFit = false;
    if (underline) {
        // Clear of the descenders (Ц, Щ, Q).
        const float thick = std::max(4.0f, std::round(size * 0.06f));
        underline->rect = {0, std::min(box.h - thick, std::round(box.h / 2 + size * 0.68f)), markW, thick};
    }
}

double PendingMark::secondsUntilDue() const { return flashLeft_ > 0 ? flashLeft_ : Behaviour::secondsUntilDue(); }

void PendingMark::references(eng::References& r) { r(field, mark, text, underline, animator, keys_); }
