/*
 * Plays or stops the sound source under the "soundgame" view, as told by a flag: ClickSou uses the
 * one shared by all Click objects, ClickSou2 the one in the save.
 */
#include "ui/Click.h"

#include "engine/components/AudioSource.h"
#include "engine/log/Log.h"
#include "engine/process/ProcessValues.h"
#include "engine/screen/Runtime.h"

bool Click::souStatus = false;

namespace {
bool toldNoSource = false;

[[maybe_unused]] const bool kRegistered = eng::ProcessValues::add("Click", [] {
    Click::souStatus = false;
    toldNoSource = false;
});
}  // namespace

// Each start overwrites the shared flag for every Click.
void Click::start() {
    newsaves.LoadSave();
    souStatus = newsaves.sound;
}

void Click::ClickSou() { playOrStop(souStatus); }

// Reads the save at each press, so it follows a change saved since start, and leaves souStatus as
// it is.
void Click::ClickSou2() {
    newsaves.LoadSave();
    playOrStop(newsaves.sound);
}

bool Click::invoke(std::string_view operation) {
    if (operation == "ClickSou") {
        ClickSou();
    } else if (operation == "ClickSou2") {
        ClickSou2();
    } else {
        return false;
    }
    return true;
}

void Click::playOrStop(bool on) {
    if (!eng::Runtime::exists()) return;
    // Looked up anew at each call, so no pointer to a view is held between presses.
    eng::View* holder = eng::Runtime::current().findView("soundgame");
    eng::AudioSource* source = holder ? holder->getInChildren<eng::AudioSource>() : nullptr;
    if (!source) {
        // A screen built without ensureSoundView(): silence, but say so (once, not per tap).
        if (!toldNoSource) eng::Log::debug("Click: no audio source on \"soundgame\"");
        toldNoSource = true;
        return;
    }
    if (on)
        source->play();
    else
        source->stop();
}
