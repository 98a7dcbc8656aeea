/*
 * Keeps one borrowed pointer to the SDK in use and falls back to the shared offline SDK while that
 * pointer is null, as it is after a process reset or the borrowed SDK's destruction.
 */
#include "ads/sdk/AdvertisingSdk.h"

#include "ads/sdk/OfflineAdvertisingSdk.h"
#include "engine/process/ProcessValues.h"

namespace {
AdvertisingSdk* currentSdk = nullptr;

[[maybe_unused]] const bool kRegistered = eng::ProcessValues::add("AdvertisingSdk", [] { currentSdk = nullptr; },
                                                                     eng::ProcessValues::Kind::Setup);
}  // namespace

AdvertisingSdk::~AdvertisingSdk() {
    if (currentSdk == this) currentSdk = nullptr;
}

AdvertisingSdk& AdvertisingSdk::current() {
    return currentSdk ? *currentSdk : OfflineAdvertisingSdk::shared();
}

void AdvertisingSdk::setCurrent(AdvertisingSdk* sdk) { currentSdk = sdk; }
