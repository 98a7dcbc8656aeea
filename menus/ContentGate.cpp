/*
 * Holds at most one pending step in then_ and polls the fetcher until the step's files are there.
 * whenPresent runs the step at once or stores it, requests the files and shows the panel. From
 * then on update counts the files until all are present or one has failed; either end empties
 * then_, which is what marks the gate as waiting.
 */
#include "menus/ContentGate.h"

#include "engine/backend/ContentFetch.h"
#include "engine/log/Log.h"

void ContentGate::prefetch(const std::vector<std::string>& files) {
    if (auto* fetch = eng::ContentFetch::installed(); fetch && !files.empty()) fetch->request(files);
}

void ContentGate::whenPresent(std::vector<std::string> files, std::function<void()> then) {
    eng::ContentFetch* fetch = eng::ContentFetch::installed();
    files_ = std::move(files);
    bool failed = false;
    // The null test must come first, because present() uses the fetcher unchecked. An empty list
    // gives 0 == 0 and runs the step at once.
    if (!fetch || present(failed) == files_.size()) {
        then_ = nullptr;
        then();
        return;
    }
    then_ = std::move(then);
    fetch->request(files_);
    show(true);
    update(0);
}

size_t ContentGate::present(bool& failed) const {
    eng::ContentFetch* fetch = eng::ContentFetch::installed();
    size_t count = 0;
    for (const auto& file : files_) {
        if (fetch->present(file)) ++count;
        else if (fetch->failed(file)) failed = true;
    }
    return count;
}

void ContentGate::update(float) {
    if (!then_) return;
    if (!eng::ContentFetch::installed()) return;
    bool failed = false;
    const size_t count = present(failed);
    if (bar) {
        bar->maxValue = static_cast<float>(files_.size());
        bar->value = static_cast<float>(count);
    }
    if (count == files_.size()) {
        // Emptied before the call, so a step that calls whenPresent again does not have its new
        // step wiped.
        auto then = std::move(then_);
        then_ = nullptr;
        then();  // opens the next screen: the panel goes with this one
        return;
    }
    // One failed file ends the wait even if others are still coming; with 3 of 5 present the log
    // says 2 are missing.
    if (failed) {
        eng::Log::error("content could not be fetched: " + std::to_string(files_.size() - count) + " of " +
                        std::to_string(files_.size()) + " files are missing");
        then_ = nullptr;
        show(false);
        if (onFailed) onFailed();
    }
}

double ContentGate::secondsUntilDue() const { return then_ ? 0.05 : Behaviour::secondsUntilDue(); }

void ContentGate::show(bool shown) {
    if (panel) panel->setActive(shown);
    if (bar) bar->view().setActive(shown);
}
