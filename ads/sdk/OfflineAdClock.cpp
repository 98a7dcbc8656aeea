/*
 * Passes frame time and due-time queries to its SDK, and reports its destruction so pointers get
 * dropped.
 */
#include "ads/sdk/OfflineAdClock.h"

#include "ads/sdk/OfflineAdvertisingSdk.h"

OfflineAdClock::~OfflineAdClock() {
    if (sdk) sdk->clockGone(this);
}

double OfflineAdClock::secondsUntilDue() const {
    return sdk ? sdk->secondsUntilDue() : eng::Behaviour::secondsUntilDue();
}

void OfflineAdClock::update(float dt) {
    if (sdk) sdk->tick(dt);
}
