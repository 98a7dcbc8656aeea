#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/view/Component.h"

namespace eng {

// Base of the game's screen components. The screen calls awake() for every behaviour
// once, then start() once (the first frame the behaviour's view is active in the
// hierarchy), then update() once per frame while it is active. Starts and updates go in
// ascending `executionOrder`, then in tree order. Routines run every frame until they end
// or their behaviour goes, whether or not the view is shown.
class Behaviour : public Component {
public:
    QUILLMERE_COMPONENT_KIND(Behaviour)

    Behaviour() = default;
    Behaviour(const Behaviour& o) : Component(o), executionOrder(o.executionOrder) {}

    virtual void awake() {}
    virtual void start() {}
    virtual void update(float /*dt*/) {}
    // Game seconds until update() has something to do that the screen does not show yet (a
    // countdown whose end changes the screen). The runtime lets a game at rest sleep no longer
    // than that; something drawn differently each frame needs no answer here.
    virtual double secondsUntilDue() const;

    // A named operation, called by clip events and by the screens' wiring ("EndAnimation").
    // Returns false when the behaviour has no operation of that name.
    virtual bool invoke(std::string_view /*operation*/) { return false; }

    int executionOrder = 0;

    // Starts a routine owned by this behaviour: it runs at once up to its first wait.
    void startRoutine(Routine routine);
    // Starts the routine registered under `name`; false when there is none.
    bool startRoutine(std::string_view name);
    void registerRoutine(std::string name, std::function<Routine()> factory);
    // Safe from inside a routine: the running one is dropped once it suspends.
    void stopAllRoutines();
    size_t runningRoutines() const;
    // The earliest Routine::wakeTime of its routines (+infinity with none).
    double nextRoutineWake() const;

    // Engine side.
    bool awoken() const { return awoken_; }
    bool started() const { return started_; }
    void runAwake();
    void runStart();
    void tickRoutines(double now);

private:
    bool awoken_ = false;
    bool started_ = false;
    bool ticking_ = false;
    bool stopRequested_ = false;
    std::vector<Routine> routines_;
    // Made by the first registerRoutine: most behaviours name none, and a board has
    // thousands of behaviours.
    std::unique_ptr<std::map<std::string, std::function<Routine()>, std::less<>>> named_;
};

}  // namespace eng
