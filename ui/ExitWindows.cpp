/*
 * Shows or hides the window by switching `game` active or inactive, and maps operation names onto
 * those calls; while `game` is null they do nothing.
 */
#include "ui/ExitWindows.h"

#include "engine/components/Animator.h"

void ExitWindows::Show() {
    if (game) game->setActive(true);
}

void ExitWindows::Close() {
    if (game) game->setActive(false);
}

void ExitWindows::ExitAnim(const std::string& nameAnim) {
    if (!game) return;
    if (auto* animator = game->getInChildren<eng::Animator>())
        animator->play(nameAnim);
    else
        Close();  // nothing to animate: a close button must still close
}

bool ExitWindows::invoke(std::string_view operation) {
    constexpr std::string_view exitAnim = "ExitAnim:";
    if (operation == "Show") {
        Show();
    } else if (operation == "Close") {
        Close();
    } else if (operation.starts_with(exitAnim)) {
        // What follows the nine-character prefix is the clip name, so "ExitAnim:fade" plays
        // "fade"; a bare "ExitAnim:" passes an empty name.
        ExitAnim(std::string(operation.substr(exitAnim.size())));
    } else {
        return false;
    }
    return true;
}
