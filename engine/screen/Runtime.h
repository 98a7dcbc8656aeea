#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/backend/Backends.h"
#include "engine/backend/DrawList.h"
#include "engine/clip/Clip.h"
#include "engine/screen/FrameLists.h"
#include "engine/text/ApproximateTextMetrics.h"
#include "engine/view/View.h"

namespace eng {

// The running game: screens by index, the live view tree, the frame loop.
//
// One Runtime exists at a time; game code reaches it through Runtime::current(), as it
// would reach a game engine's static API.
//
// Frame order, step(dt):
//   1. layout (grids, scroll areas) if views came or went since the last, then input: taps are hit-tested to the topmost enabled
//      button, the back key is "pressed" for this frame only (one Back event = one frame;
//      two that arrive together press it in two frames running); a shown BackKeyCatcher
//      takes the press instead,
//      wheel and drags scroll the scroll area under the point
//   2. awake/start of behaviours that became active, then update() of active behaviours
//   3. routines, 4. clips (their events run here)
//   5. awake/start of behaviours that became active during 2-4
//   6. removed views and components go; a pending screen change takes effect and the new
//      screen's behaviours awake and start, so its first drawn frame is complete
//   7. layout and drawing; a frame equal to the last one drawn is not drawn again
//
// At rest (nothing drawn differently from the frame before, no input, no clip playing, no
// layout motion under way, no routine due) restFor() tells the front end how long it may sleep before the next frame has
// anything to do; passRestTime() then hands it the game time that went by.
class Runtime {
public:
    using ScreenBuilder = std::function<void(View& root)>;

    explicit Runtime(Backends backends = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& current();
    static bool exists();

    // ---- screens
    void registerScreen(int index, ScreenBuilder builder);
    bool hasScreen(int index) const;
    // A request: the change takes effect when the current frame step ends, so the rest of
    // the step still runs on the old screen. Outside a step it takes effect at once.
    void openScreen(int index);
    int currentScreen() const { return screenIndex_; }
    int pendingScreen() const { return pendingScreen_; }
    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    // A front end that cannot close (a browser tab) takes the request back and runs on.
    void cancelQuit() { quitRequested_ = false; }

    // ---- the tree
    View& root() { return *root_; }
    // Views that survive screen changes (DontDestroy); drawn after the screen.
    View& persistentRoot() { return *persistent_; }
    // Full-screen layers above everything (the ad overlays); persistent too.
    View& overlayRoot() { return *overlay_; }
    // Moves `view` into the persistent layer (keeping its place on screen).
    void makePersistent(View& view);
    // Searches the screen, the persistent layer and the overlay, depth first. A name with
    // "/" in it is a path of child names from a layer's top ("Board/Grid/Tile3").
    View* findView(std::string_view name) const;

    // ---- frames
    void step(float dt);
    double time() const { return time_; }
    float deltaTime() const { return dt_; }
    long frameCount() const { return frames_; }

    // ---- rest
    // Game seconds the game may sleep before its next frame has anything to do, as the last
    // step left it: 0 when the next frame must follow at once (input arrived, the frame drawn
    // changed, a clip plays, a routine waits for the next frame, a screen change or a back
    // press is pending), +infinity when only input can change what is shown. Without a
    // renderer nothing drawn is compared.
    double restFor() const { return rest_; }
    // Whether the last step handed its frame to the renderer.
    bool drewLastStep() const { return drew_; }
    // Draws the next frame even if it equals the last (the front end lost it).
    void redraw() { redraw_ = true; }
    // Game time that went by while the game rested: one step of that length that reads no
    // input, so what fell due in it happens before the next step reads what woke the game.
    void passRestTime(float seconds);

    // ---- input, this frame
    bool backPressed() const { return backPressed_; }
    // The keys of this frame's input phase in order of arrival: typed text as UTF-8, and a
    // '\b' for each Backspace (only while the screen accepts text entry).
    const std::string& keysTyped() const { return keysTyped_; }
    // A screen that spells with the keyboard takes Backspace for itself; on every other
    // screen it goes back. Cleared when the screen changes.
    void acceptTextEntry() { textEntry_ = true; }
    bool textEntry() const { return textEntry_; }
    // Hit-tests a point in design units and clicks what a tap there would click.
    // Returns the view of the button or toggle that took the tap, or null.
    View* tapAt(Vec2 designPoint);
    // The view whose button or toggle a tap at `p` would reach (null when none or covered);
    // it may be disabled, in which case the tap is swallowed.
    View* hitTest(Vec2 designPoint);
    // The topmost view under the point that catches taps (button, toggle or raycast image).
    View* topViewAt(Vec2 designPoint);
    // The view of the first shown label that reads exactly `text`, preferring one whose
    // control a tap at its centre reaches: what a player means by tapping a caption.
    View* labelToTap(std::string_view text);
    // Places grids and scroll areas now (step() does it at its start and before drawing).
    void layout();

    // ---- services
    ClipLibrary& clips() { return clips_; }
    const Backends& backends() const { return backends_; }
    TextMetrics& metrics();
    const DrawList& lastFrame() const { return lastFrame_; }
    // Lays out and builds the draw list of the current tree (what step() draws).
    DrawList buildDrawList();
    // The same into `into`, over what it holds; with `cullClipped`, without the items that
    // lie far outside their scroll area (what step() draws).
    void buildDrawList(DrawList& into, bool cullClipped);

    // Lines "name [active|inactive] x,y wxh Components..." indented by depth.
    std::string dumpTree() const;

private:
    void runStep(float dt, bool readInput);
    FrameLists& lists();
    double computeRest(bool inputArrived) const;
    void changeScreen();
    void handle(const InputEvent& e);
    View* scrollTargetAt(Vec2 p);
    bool holds(const View* v) const;
    void startBecameActive();
    Backends backends_;
    Runtime* previous_ = nullptr;
    ApproximateTextMetrics fallbackMetrics_;
    int deferDepth_ = 0;
    int backQueued_ = 0;  // presses that arrived together act on consecutive frames  // > 0 while a tap outside a step runs: screen changes wait for it
    View* dragArea_ = nullptr;
    float dragLastY_ = 0;
    std::map<int, ScreenBuilder> screens_;
    std::unique_ptr<View> root_, persistent_, overlay_;
    int screenIndex_ = -1;
    int pendingScreen_ = -1;
    bool quitRequested_ = false;
    bool backPressed_ = false;
    bool textEntry_ = false;
    std::string keysTyped_;
    // Hands a press of the back key to the topmost shown BackKeyCatcher; false when none.
    bool giveBackToCatcher();
    bool inStep_ = false;
    double time_ = 0;
    float dt_ = 0;
    long frames_ = 0;
    ClipLibrary clips_;
    DrawList lastFrame_, nextFrame_;
    FrameLists lists_;
    std::vector<Behaviour*> startList_, phaseBehaviours_;  // kept for their capacity
    std::vector<Animator*> phaseAnimators_;
    std::uint64_t sweptRemovals_ = 0;
    std::uint64_t laidOutShape_ = ~std::uint64_t{0};
    double rest_ = 0;
    bool layoutMoving_ = false;  // the last layout left a glide or a scroll settling under way
    bool drew_ = false;
    bool redraw_ = true;  // the first frame is always drawn
};

}  // namespace eng
