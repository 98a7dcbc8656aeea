#include "ads/sdk/OfflineAdClock.h"

#include "ads/sdk/OfflineAdvertisingSdk.h"

OfflineAdClock::~OfflineAdClock() {
    if (sdk) sdk->clockGone(this);
}

void OfflineAdClock::update(float dt) {
    if (sdk) sdk->tick(dt);
}
