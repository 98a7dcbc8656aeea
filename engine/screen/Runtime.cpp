#include "engine/screen/Runtime.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "engine/behaviour/Behaviour.h"
#include "engine/components/Animator.h"
#include "engine/components/BackKeyCatcher.h"
#include "engine/components/Button.h"
#include "engine/components/Label.h"
#include "engine/components/ScrollArea.h"
#include "engine/components/Toggle.h"
#include "engine/log/Log.h"
#include "engine/screen/DrawListBuilder.h"
#include "engine/screen/FrameLists.h"
#include "engine/screen/HitTester.h"
#include "engine/screen/LayoutPass.h"
#include "engine/screen/TreeDump.h"
#include "engine/screen/ViewTransform.h"
#include "engine/view/TreeRevision.h"

namespace eng {
namespace {

Runtime* g_current = nullptr;

std::unique_ptr<View> makeLayer(const char* name) {
    return std::make_unique<View>(name, Rect{0, 0, kDesignWidth, kDesignHeight});
}

// For what a list of shown behaviours or animators holds: listed while the trees had shape
// `listed`, they are all still shown while no tree has changed shape since (an active flag
// is a change of shape), which spares a walk up to the root for each.
bool stillShown(const View& v, std::uint64_t listed) { return TreeRevision::shape == listed || v.activeInHierarchy(); }

bool inTree(const View& root, const View* v) {
    if (&root == v) return true;
    for (auto& ch : root.children())
        if (inTree(*ch, v)) return true;
    return false;
}

void collectPersistent(View& v, std::vector<View*>& out) {
    for (auto& ch : v.children()) {
        if (ch->persistent)
            out.push_back(ch.get());
        else
            collectPersistent(*ch, out);
    }
}

}  // namespace

Runtime::Runtime(Backends backends)
    : backends_(backends),
      previous_(g_current),
      root_(makeLayer("Screen")),
      persistent_(makeLayer("Persistent")),
      overlay_(makeLayer("Overlay")) {
    g_current = this;
}

Runtime::~Runtime() {
    // The trees go first: their components may still reach the runtime as they go.
    root_.reset();
    persistent_.reset();
    overlay_.reset();
    if (g_current == this) g_current = previous_;
}

Runtime& Runtime::current() {
    if (!g_current) {
        std::fputs("quillmere: the engine's runtime was used before one was created\n", stderr);
        std::abort();
    }
    return *g_current;
}

bool Runtime::exists() { return g_current != nullptr; }

void Runtime::registerScreen(int index, ScreenBuilder builder) { screens_[index] = std::move(builder); }

bool Runtime::hasScreen(int index) const { return screens_.count(index) != 0; }

void Runtime::openScreen(int index) {
    if (!hasScreen(index)) {
        Log::error("There is no screen with index " + std::to_string(index));
        return;
    }
    pendingScreen_ = index;
    if (!inStep_ && deferDepth_ == 0) changeScreen();
}

void Runtime::changeScreen() {
    // A builder may itself ask for another screen; outside a step that one follows at once.
    while (pendingScreen_ >= 0) {
        int index = pendingScreen_;
        pendingScreen_ = -1;
        std::vector<View*> keep;
        collectPersistent(*root_, keep);
        for (View* v : keep) makePersistent(*v);
        dragArea_ = nullptr;
        textEntry_ = false;
        root_ = makeLayer("Screen");
        screenIndex_ = index;
        ++deferDepth_;
        screens_.at(index)(*root_);
        --deferDepth_;
        if (inStep_) break;
    }
}

void Runtime::makePersistent(View& view) {
    view.persistent = true;
    if (view.parent() == nullptr || inTree(*persistent_, &view) || inTree(*overlay_, &view)) return;
    Rect onScreen = view.screenRect();
    auto owned = view.detach();
    owned->rect = onScreen;
    persistent_->addChild(std::move(owned));
}

View* Runtime::findView(std::string_view name) const {
    bool isPath = name.find('/') != std::string_view::npos;
    for (View* layer : {root_.get(), persistent_.get(), overlay_.get()})
        if (View* v = isPath ? layer->findPath(name) : layer->find(name)) return v;
    return nullptr;
}

FrameLists& Runtime::lists() {
    lists_.refresh({root_.get(), persistent_.get(), overlay_.get()});
    return lists_;
}

void Runtime::startBecameActive() {
    const auto& shown = lists().shownBehaviours();
    // Most frames start nothing.
    if (std::all_of(shown.begin(), shown.end(), [](Behaviour* b) { return b->started() && b->awoken(); })) return;
    // A copy: an awake() or start() that adds views changes the lists; those start next time.
    startList_ = shown;
    const std::uint64_t listed = TreeRevision::shape;
    for (Behaviour* b : startList_)
        if (!b->awoken() && !b->destroyed() && stillShown(b->view(), listed)) b->runAwake();
    for (Behaviour* b : startList_)
        if (!b->started() && !b->destroyed() && stillShown(b->view(), listed)) b->runStart();
}

bool Runtime::giveBackToCatcher() {
    // Topmost first: the overlay layer is drawn last, and within a layer later views on top.
    for (View* layer : {overlay_.get(), persistent_.get(), root_.get()}) {
        std::vector<BackKeyCatcher*> catchers;
        layer->getAllInChildren(catchers, true);
        for (auto it = catchers.rbegin(); it != catchers.rend(); ++it) {
            BackKeyCatcher* c = *it;
            if (c->destroyed() || c->view().destroyPending() || !c->onBack) continue;
            auto handler = c->onBack;  // it may remove its own view
            handler();
            return true;
        }
    }
    return false;
}

void Runtime::step(float dt) { runStep(dt, true); }

void Runtime::passRestTime(float seconds) {
    if (seconds > 0) runStep(seconds, false);
}

void Runtime::runStep(float dt, bool readInput) {
    inStep_ = true;
    dt_ = dt;
    time_ += static_cast<double>(dt);
    ++frames_;
    backPressed_ = false;
    keysTyped_.clear();

    // The last step ended laid out, as drawn; taps meet what is shown unless views came or
    // went since.
    if (laidOutShape_ != TreeRevision::shape) layout();
    bool inputArrived = false;
    if (backends_.input && readInput)
        for (const InputEvent& e : backends_.input->poll()) {
            handle(e);
            inputArrived = true;
        }
    if (backQueued_ > 0) {
        --backQueued_;
        if (!giveBackToCatcher()) backPressed_ = true;
    }

    startBecameActive();
    // Each phase works on a copy of its list as it stood when the phase began, as the views
    // it touches may change the trees' shape.
    phaseBehaviours_ = lists().shownBehaviours();
    std::uint64_t listed = TreeRevision::shape;
    for (Behaviour* b : phaseBehaviours_)
        if (b->started() && !b->destroyed() && stillShown(b->view(), listed)) b->update(dt);

    // Routines run whether or not their view is shown; they stop only with their behaviour.
    phaseBehaviours_ = lists().allBehaviours();
    for (Behaviour* b : phaseBehaviours_)
        if (!b->destroyed()) b->tickRoutines(time_);

    phaseAnimators_ = lists().animators();
    listed = TreeRevision::shape;
    for (Animator* a : phaseAnimators_)
        if (!a->destroyed() && stillShown(a->view(), listed)) a->advance(dt);

    startBecameActive();

    // Only when something was marked for removal: the sweep visits every view.
    if (const auto removals = TreeRevision::removals; removals != sweptRemovals_) {
        for (View* layer : {root_.get(), persistent_.get(), overlay_.get()}) layer->sweep();
        sweptRemovals_ = removals;
    }
    if (dragArea_ && !holds(dragArea_)) dragArea_ = nullptr;
    if (pendingScreen_ >= 0) {
        changeScreen();
        // The new screen's components start now, so its first drawn frame already shows
        // what they fill in (titles, counters, lists scrolled into place).
        startBecameActive();
    }
    inStep_ = false;

    drew_ = false;
    if (backends_.renderer) {
        // Built over the frame before last, whose buffers it reuses.
        buildDrawList(nextFrame_, true);
        if (redraw_ || nextFrame_ != lastFrame_) {
            std::swap(lastFrame_, nextFrame_);
            if (redraw_) backends_.renderer->drawWholeNext();
            backends_.renderer->draw(lastFrame_);
            drew_ = true;
            redraw_ = false;
        }
    } else {
        layout();
    }
    rest_ = computeRest(inputArrived);
}

double Runtime::computeRest(bool inputArrived) const {
    // Something drawn differently may be moving on its own (a behaviour easing a view each
    // frame): the next frame looks again.
    if (inputArrived || drew_ || redraw_ || backQueued_ > 0 || pendingScreen_ >= 0 || layoutMoving_) return 0;
    double wake = std::numeric_limits<double>::infinity();
    const FrameLists& lists = const_cast<Runtime*>(this)->lists();
    for (Animator* a : lists.animators())
        if (!a->destroyed() && a->isPlaying()) return 0;
    for (Behaviour* b : lists.allBehaviours())
        if (!b->destroyed()) wake = std::min(wake, b->nextRoutineWake());
    // Just listed: the shown behaviours are the live ones.
    for (Behaviour* b : lists.shownBehaviours())
        if (b->started() && !b->destroyed()) wake = std::min(wake, time_ + b->secondsUntilDue());
    return std::max(0.0, wake - time_);
}

bool Runtime::holds(const View* v) const {
    return inTree(*root_, v) || inTree(*persistent_, v) || inTree(*overlay_, v);
}

View* Runtime::scrollTargetAt(Vec2 p) {
    HitTester hits({root_.get(), persistent_.get(), overlay_.get()});
    // What covers the point decides: a window above a list keeps the wheel to itself.
    if (View* v = hits.catcherAt(p)) {
        for (; v; v = v->parent())
            if (v->get<ScrollArea>()) return v;
        return nullptr;
    }
    return hits.scrollAreaAt(p);
}

void Runtime::handle(const InputEvent& e) {
    switch (e.kind) {
        case InputEvent::Kind::Tap: tapAt(e.position); break;
        case InputEvent::Kind::Back: ++backQueued_; break;
        case InputEvent::Kind::Quit: quit(); break;
        case InputEvent::Kind::Wheel:
            if (View* area = scrollTargetAt(e.position)) LayoutPass::wheel(*area, e.amount);
            break;
        case InputEvent::Kind::DragStart:
            dragArea_ = scrollTargetAt(e.position);
            if (dragArea_) LayoutPass::hold(*dragArea_, time_);
            dragLastY_ = e.position.y;
            break;
        case InputEvent::Kind::Drag:
            if (dragArea_ && holds(dragArea_)) LayoutPass::drag(*dragArea_, dragLastY_ - e.position.y, time_);
            dragLastY_ = e.position.y;
            break;
        case InputEvent::Kind::DragEnd:
            if (dragArea_ && holds(dragArea_)) LayoutPass::release(*dragArea_, time_);
            dragArea_ = nullptr;
            break;
        case InputEvent::Kind::Redraw: redraw_ = true; break;
        case InputEvent::Kind::Text:
            // Control characters are keys of their own (Erase), never typed text.
            for (char c : e.text)
                if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) keysTyped_ += c;
            break;
        case InputEvent::Kind::Erase:
            if (textEntry_)
                keysTyped_ += '\b';
            else
                ++backQueued_;
            break;
    }
}

View* Runtime::topViewAt(Vec2 p) {
    return HitTester({root_.get(), persistent_.get(), overlay_.get()}).catcherAt(p);
}

View* Runtime::hitTest(Vec2 p) { return HitTester::controlFor(topViewAt(p)); }

View* Runtime::labelToTap(std::string_view text) {
    layout();
    std::vector<Label*> labels;
    for (View* layer : {&root(), &persistentRoot(), &overlayRoot()}) layer->getAllInChildren(labels, true);
    View* first = nullptr;
    for (Label* l : labels) {
        if (l->text != text || !l->view().activeInHierarchy()) continue;
        View& v = l->view();
        if (!first) first = &v;
        View* control = HitTester::controlFor(&v);
        if (control && hitTest(ViewTransform::drawnCentre(v)) == control) return &v;
    }
    return first;
}

View* Runtime::tapAt(Vec2 p) {
    View* control = hitTest(p);
    if (!control) return nullptr;
    View* took = nullptr;
    ++deferDepth_;
    if (auto* button = control->get<Button>()) {
        if (button->enabled) {
            button->click();
            took = control;
        } else {
            button->refuse();
        }
    } else if (auto* toggle = control->get<Toggle>()) {
        if (toggle->enabled) {
            toggle->tap();
            took = control;
        }
    }
    --deferDepth_;
    if (!inStep_ && deferDepth_ == 0 && pendingScreen_ >= 0) changeScreen();
    return took;
}

void Runtime::layout() {
    layoutMoving_ = lists().layout().run(time_);
    laidOutShape_ = TreeRevision::shape;
}

TextMetrics& Runtime::metrics() { return backends_.metrics ? *backends_.metrics : fallbackMetrics_; }

DrawList Runtime::buildDrawList() {
    DrawList list;
    buildDrawList(list, false);
    return list;
}

void Runtime::buildDrawList(DrawList& into, bool cullClipped) {
    layout();
    DrawListBuilder builder(metrics(), cullClipped);
    for (View* layer : {root_.get(), persistent_.get(), overlay_.get()}) builder.add(*layer, into);
    builder.finish(into);
}

std::string Runtime::dumpTree() const {
    std::string out;
    for (View* layer : {root_.get(), persistent_.get(), overlay_.get()}) TreeDump::append(*layer, out);
    return out;
}

}  // namespace eng
