#pragma once

// The headless front end: the runner (platform/headless/HeadlessRunner.h) and the player
// that drives it in tests (platform/headless/Player.h).
#include "platform/headless/HeadlessRunner.h"
#include "platform/headless/Player.h"
