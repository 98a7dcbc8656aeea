#include "menus/AndroidBackButton.h"

#include "ads/AdsManager.h"
#include "data/ScreenIndex.h"
#include "engine/screen/Runtime.h"

void AndroidBackButton::start() { numScene = eng::Runtime::current().currentScreen(); }

void AndroidBackButton::update(float) {
    eng::Runtime& runtime = eng::Runtime::current();
    if (!runtime.backPressed()) return;
    // A screen already on its way out (the language screen moving on to the start screen in
    // its first frame) must not act on a key meant for the screen that follows.
    if (runtime.pendingScreen() >= 0) return;

    if (numScene == ScreenIndex::Start || numScene <= 0) {
        runtime.quit();
        return;
    }
    AdsManager::HideBanner();
    runtime.openScreen(numScene - 1);
}
