/*
 * Opens a window and optionally plays a clip on it; a missing window or animator is logged.
 */
#include "ui/WindowsPrefab.h"

#include "engine/components/Animator.h"
#include "engine/log/Log.h"

void WindowsPrefab::ShowWindow(eng::View* obj, const std::string& animName) {
    if (!obj) {
        eng::Log::error("ShowWindow: no window wired");
        return;
    }
    // The window is activated before its clip starts, and stays shown when no clip is played.
    obj->setActive(true);
    if (animName.empty()) return;
    if (auto* animator = obj->getInChildren<eng::Animator>())
        animator->play(animName);
    else
        eng::Log::debug("ShowWindow: \"" + obj->name() + "\" has no animator for \"" + animName + "\"");
}
