#pragma once
#include <string>

namespace eng::web {

// What the game tells the page, through optional functions the page may set on Module
// (a missing one does nothing): see the web build's contract in platform/web/page/.
struct PageHooks {
    // A file in the data folder was written (the save file): the page persists the folder.
    static void fileWritten(const std::string& path);
    // The first frame is on the screen: the page hides its loading bar.
    static void firstFrameShown();
    // A line of frame-time figures, for the page to show or the test to read.
    static void frameReport(const std::string& text);
    // What the page's address asks of frame times: "?frames" reports them, and
    // "?frames=redraw" also draws every frame, even one equal to the last, so that the
    // report shows what a whole frame of the current screen costs.
    enum class FrameReports { None, Report, RedrawAndReport };
    static FrameReports frameReports();
    // Starts the page's sound at the player's taps and keys: a browser lets sound start only
    // in the handler of one that ends (a touch's end, a click, a key), and suspends it again
    // at times (a tab hidden on a phone), so each of them resumes it while it is not running.
    static void resumeSoundOnInput();
    // Whether the page can draw with WebGL; without it the game draws in software.
    static bool webglAvailable();
    // The game draws in software at the canvas's full pixel size, unless the page's address
    // asks for "?draw=webgl" (SDL's WebGL renderer, slower on a still screen and while tiles
    // move alike on a dense phone screen; kept to compare the two ways' frame times).
    static bool webglWanted();
    // Waits until the GPU has drawn what the frame sent it, so that a measured frame holds
    // the drawing too (only while measuring: it costs the overlap of game and GPU).
    static void finishDrawing();
};

}  // namespace eng::web
