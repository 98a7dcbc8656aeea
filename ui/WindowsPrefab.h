#pragma once
#include <string>

#include "engine/behaviour/Behaviour.h"
#include "engine/view/View.h"

// The board screen's windows, wired by its design.
class WindowsPrefab : public eng::Cloneable<WindowsPrefab, eng::Behaviour> {
public:
    eng::View* winVictory = nullptr;
    eng::View* RateWindow = nullptr;
    eng::View* BIGImageWindow = nullptr;
    eng::View* reglamentwindow = nullptr;

    // Shows `obj` and, unless `animName` is empty, plays that clip on the first animator on
    // `obj` or below it.
    static void ShowWindow(eng::View* obj, const std::string& animName);

    void references(eng::References& r) override {
        r(winVictory, RateWindow, BIGImageWindow, reglamentwindow);
    }
};
