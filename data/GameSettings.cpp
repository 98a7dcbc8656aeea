/*
 * Keeps one settings object, built on first use, and registers a Setup action that puts every
 * field back to its default.
 */
#include "data/GameSettings.h"

#include "engine/process/ProcessValues.h"

GameSettings& GameSettings::get() {
    static GameSettings settings;
    return settings;
}

namespace {
[[maybe_unused]] const bool kRegistered = eng::ProcessValues::add("GameSettings", [] { GameSettings::get() = {}; },
                                                                   eng::ProcessValues::Kind::Setup);
}  // namespace
