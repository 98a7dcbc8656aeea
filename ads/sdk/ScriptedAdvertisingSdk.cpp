/*
 * Each call the game makes is appended to one list before any other state changes, so the list
 * keeps their order. Answers come from what the test has set: a video shown with a callback ends
 * inside the call when an outcome is set, otherwise its callback waits for finishVideo.
 */
#include "ads/sdk/ScriptedAdvertisingSdk.h"

#include <algorithm>

void ScriptedAdvertisingSdk::record(std::string operation, std::string argument) {
    calls.push_back({std::move(operation), std::move(argument)});
}

int ScriptedAdvertisingSdk::count(const std::string& operation, const std::string& argument) const {
    return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const Call& c) {
        // An empty argument matches any, so count("isReady") covers all placements.
        return c.operation == operation && (argument.empty() || c.argument == argument);
    }));
}

void ScriptedAdvertisingSdk::initialize(const std::string& id, bool test) {
    record("initialize", id);
    gameId = id;
    testMode = test;
}

bool ScriptedAdvertisingSdk::isReady(const std::string& placement) {
    record("isReady", placement);
    auto it = readiness.find(placement);
    return it != readiness.end() && it->second;
}

void ScriptedAdvertisingSdk::show(const std::string& placement) { record("show", placement); }

void ScriptedAdvertisingSdk::show(const std::string& placement, ResultCallback callback) {
    record("showWithResult", placement);
    if (outcome) {
        if (callback) callback(*outcome);
        return;
    }
    // This replaces a callback still waiting from an earlier show.
    pending_ = std::move(callback);
}

bool ScriptedAdvertisingSdk::finishVideo(ShowResult result) {
    if (!pending_) return false;
    // Emptied before the call, so a callback that shows another video can leave a new one pending.
    auto callback = std::move(pending_);
    pending_ = nullptr;
    callback(result);
    return true;
}

void ScriptedAdvertisingSdk::setBannerPosition(BannerPosition position) {
    record("setBannerPosition");
    bannerPosition = position;
}

void ScriptedAdvertisingSdk::showBanner(const std::string& placement) {
    record("showBanner", placement);
    bannerShown = true;
    bannerPlacement = placement;
}

void ScriptedAdvertisingSdk::hideBanner() {
    record("hideBanner");
    bannerShown = false;
}
