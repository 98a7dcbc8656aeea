#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ads/sdk/AdvertisingSdk.h"

// An advertising SDK for tests: the test sets which placements are ready and how shown
// videos end, and reads back every call the game made.
class ScriptedAdvertisingSdk : public AdvertisingSdk {
public:
    struct Call {
        std::string operation;  // "initialize", "isReady", "show", "showWithResult",
                                // "setBannerPosition", "showBanner", "hideBanner"
        std::string argument;   // the placement or game identifier, empty for the others
        bool operator==(const Call&) const = default;
    };

    void initialize(const std::string& gameId, bool testMode) override;
    bool isReady(const std::string& placement) override;
    void show(const std::string& placement) override;
    void show(const std::string& placement, ResultCallback callback) override;
    void setBannerPosition(BannerPosition position) override;
    void showBanner(const std::string& placement) override;
    void hideBanner() override;

    // ---- the script
    void setReady(const std::string& placement, bool ready) { readiness[placement] = ready; }
    std::map<std::string, bool> readiness;  // placements not listed are not ready
    // The outcome reported from inside show(placement, callback); none keeps the callback
    // pending until finishVideo().
    std::optional<ShowResult> outcome = ShowResult::Finished;
    // Reports `result` to the pending callback; false when none is pending.
    bool finishVideo(ShowResult result);

    // ---- what happened
    std::vector<Call> calls;
    int count(const std::string& operation, const std::string& argument = {}) const;
    std::string gameId;
    bool testMode = false;
    std::optional<BannerPosition> bannerPosition;
    bool bannerShown = false;
    std::string bannerPlacement;

private:
    void record(std::string operation, std::string argument = {});
    ResultCallback pending_;
};
