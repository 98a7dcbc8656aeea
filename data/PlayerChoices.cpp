/*
 * Defines the choices shared between screens and registers a callback that restores their starting
 * values: 0, an empty caption and 1.
 */
#include "data/PlayerChoices.h"

#include "engine/process/ProcessValues.h"

int PlayerChoices::indexT = 0;
std::string PlayerChoices::translateTextLevel;
int PlayerChoices::sizeTiles = 1;

namespace {
[[maybe_unused]] const bool kRegistered = eng::ProcessValues::add("PlayerChoices", [] {
    PlayerChoices::indexT = 0;
    PlayerChoices::translateTextLevel.clear();
    PlayerChoices::sizeTiles = 1;
});
}  // namespace
