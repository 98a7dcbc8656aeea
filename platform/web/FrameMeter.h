#pragma once
#include <string>

namespace eng::web {

// Of a frame drawn in software, the seconds its step spent drawing the frame in memory and
// in the browser's put of what changed on the canvas.
struct FrameParts {
    double drawing = 0, putting = 0;
};

// Frame-time figures over a stretch of frames: how long a drawn frame took (the game's step
// and, while measuring, the GPU finishing its drawing) and how far apart the browser's
// frames came (16.7 ms at 60 Hz when no frame is missed).
class FrameMeter {
public:
    // One frame: the step's duration and the time since the previous frame, in seconds.
    void add(double stepSeconds, double intervalSeconds, bool drew);
    // Whether `seconds` have gone by in added frames since the last report.
    bool due(double seconds) const { return span_ >= seconds; }
    // "frames: N drawn of M, step mean A ms, p95 B ms, worst C ms; interval mean D ms" and
    // starts a new stretch.
    std::string report();

private:
    static constexpr int kBuckets = 800;  // 0.25 ms each, up to 200 ms; the last holds the rest
    int frames_ = 0, drawn_ = 0;
    double stepSum_ = 0, worst_ = 0, intervalSum_ = 0, span_ = 0;
    int histogram_[kBuckets] = {};
};

}  // namespace eng::web
