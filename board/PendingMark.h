#pragma once
#include <string>

#include "engine/behaviour/Behaviour.h"
#include "engine/view/Color.h"

namespace eng {
class Animator;
class Image;
class Label;
class View;
}  // namespace eng
class KeyboardSpelling;

// Shows in the input field what the keyboard holds back: a typed letter that only begins a
// slice is drawn dimmed and underlined right after the selected slices (the two centred
// together), so the key is not taken for lost and Backspace visibly takes it away. A letter
// that continues nothing gets an answer: the waiting letter shakes, or, with none waiting,
// the refused letter itself flashes, shakes and fades. Drawing only: the field's text stays
// the selected slices, and nothing here is saved.
class PendingMark : public eng::Cloneable<PendingMark, eng::Behaviour> {
public:
    static constexpr const char* kShakeClip = "PendingShake";
    static constexpr const char* kRefusedClip = "PendingRefused";
    static constexpr float kRefusedSeconds = 0.4f;

    eng::Label* field = nullptr;       // the input field, shifted to keep both centred
    eng::View* mark = nullptr;         // a sibling of the field holding `text` and `underline`
    eng::Label* text = nullptr;
    eng::View* underline = nullptr;
    eng::Animator* animator = nullptr;  // on `mark`
    eng::Color pendingColor;
    eng::Color refusedColor;

    // After the keys and the word check, so a solved word's field is already empty.
    PendingMark() { executionOrder = 5; }
    void start() override;
    void update(float dt) override;
    double secondsUntilDue() const override;
    void references(eng::References& r) override;

private:
    void place(const std::string& shown);
    void settle();

    KeyboardSpelling* keys_ = nullptr;
    int refusalsSeen_ = 0;
    std::string flash_;  // a refused letter being shown, with nothing waiting
    float flashLeft_ = 0;
};
