/*
 * Asks the runtime to keep this view, unless it is already persistent.
 */
#include "ui/DontDestroySound.h"

#include "engine/screen/Runtime.h"

void DontDestroySound::start() {
    if (!view().persistent) eng::Runtime::current().makePersistent(view());
}
