/*
 * Gathers frame timings into sums and a histogram of step times, which report() turns into one
 * line of text before clearing them all for the next stretch.
 */
#include "platform/web/FrameMeter.h"

#include <algorithm>
#include <cstdio>

namespace eng::web {

void FrameMeter::add(double stepSeconds, double intervalSeconds, bool drew) {
    span_ += intervalSeconds;
    intervalSum_ += intervalSeconds;
    ++frames_;
    if (!drew) return;  // a frame equal to the last costs nearly nothing: not the budget's case
    ++drawn_;
    double ms = stepSeconds * 1000;
    stepSum_ += ms;
    worst_ = std::max(worst_, ms);
    ++histogram_[std::clamp(static_cast<int>(ms * 4), 0, kBuckets - 1)];
}

std::string FrameMeter::report() {
    double p95 = 0;
    for (int i = 0, seen = 0; i < kBuckets && drawn_ > 0; ++i) {
        seen += histogram_[i];
        // Whole-number test for 95%: of 40 drawn frames, the bucket that reaches 38. Its upper
        // edge is reported, so 16.6 ms, in bucket 66, reads 16.75, and p95 can exceed the worst.
        if (seen * 20 >= drawn_ * 19) {
            p95 = (i + 1) / 4.0;
            break;
        }
    }
    char line[200];
    std::snprintf(line, sizeof line,
                  "frames: %d drawn of %d, step mean %.2f ms, p95 %.2f ms, worst %.2f ms; interval mean %.2f ms",
                  drawn_, frames_, drawn_ ? stepSum_ / drawn_ : 0.0, p95, worst_,
                  frames_ ? intervalSum_ * 1000 / frames_ : 0.0);
    *this = FrameMeter();
    return line;
}

}  // namespace eng::web
