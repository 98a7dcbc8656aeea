#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/behaviour/Behaviour.h"
#include "engine/components/ProgressBar.h"
#include "engine/view/View.h"

// Holds a step back until the files it needs are at hand. Where the front end fetches
// content (eng::ContentFetch, the browser) it shows the please-wait panel with a bar that
// fills as the files arrive; elsewhere every file is at hand and the step runs at once.
class ContentGate : public eng::Cloneable<ContentGate, eng::Behaviour> {
public:
    eng::View* panel = nullptr;       // shown while files are on their way
    eng::ProgressBar* bar = nullptr;  // filled file by file; its view shown only meanwhile
    // When a file could not be fetched (no connection): the panel is hidden again and the
    // step does not run.
    std::function<void()> onFailed;

    // Runs `then` once every one of `files` can be read, at once when they can now. A later
    // call replaces a step still waiting.
    void whenPresent(std::vector<std::string> files, std::function<void()> then);
    bool waiting() const { return static_cast<bool>(then_); }

    // Asks for files that a later step will want, without waiting for them.
    static void prefetch(const std::vector<std::string>& files);

    void update(float dt) override;
    // Files arrive between frames, outside the game's input.
    double secondsUntilDue() const override;

    void references(eng::References& r) override { r(panel, bar); }

private:
    // How many of the files are at hand; sets `failed` when one of the others failed.
    size_t present(bool& failed) const;
    void show(bool shown);
    std::vector<std::string> files_;
    std::function<void()> then_;
};
