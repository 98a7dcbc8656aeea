/*
 * Lets the sound event be raised by name, through "ClickSound".
 */
#include "ui/SoundClass.h"

bool SoundClass::invoke(std::string_view operation) {
    if (operation != "ClickSound") return false;
    ClickSound();
    return true;
}
