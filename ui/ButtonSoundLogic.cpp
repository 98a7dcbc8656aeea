/*
 * Keeps the switch's two views and the saved sound flag in step with soundFlags.
 */
#include "ui/ButtonSoundLogic.h"

void ButtonSoundLogic::start() {
    newsaves.LoadSave();
    soundFlags = newsaves.sound;
    showState();
}

void ButtonSoundLogic::IftrueOrfalse() {
    // Reloaded so that saving does not put back old values of the other members. The flip uses
    // soundFlags, the state on show, not the value just loaded.
    newsaves.LoadSave();
    soundFlags = !soundFlags;
    showState();
    newsaves.sound = soundFlags;
    newsaves.ValueSave();
}

bool ButtonSoundLogic::invoke(std::string_view operation) {
    if (operation != "IftrueOrfalse") return false;
    IftrueOrfalse();
    return true;
}

void ButtonSoundLogic::showState() {
    if (iftrue) iftrue->setActive(soundFlags);
    if (ifalse) ifalse->setActive(!soundFlags);
}
