#pragma once
#include <functional>

namespace eng::web {

// The browser calls the game once per display frame (requestAnimationFrame); a loop that
// blocked would freeze the tab. `frame` gets the seconds since the last call (the first
// call gets `firstDt`) and returns false to stop being called. Returns at once: the page
// keeps running the frames after main() has returned.
void runFrames(std::function<bool(float dt)> frame, float firstDt);

// Seconds on the page's monotonic clock.
double nowSeconds();

}  // namespace eng::web
