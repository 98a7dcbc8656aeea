#pragma once
#include "engine/behaviour/Behaviour.h"

class OfflineAdvertisingSdk;

// Hands the frame time to the offline SDK, so its ads load and count down in game time. It
// sits on the SDK's view in the runtime's overlay layer and tells the SDK when it goes.
class OfflineAdClock : public eng::Cloneable<OfflineAdClock, eng::Behaviour> {
public:
    explicit OfflineAdClock(OfflineAdvertisingSdk* owner = nullptr) : sdk(owner) {}
    OfflineAdClock(const OfflineAdClock& o) : Cloneable(o) {}  // a copy drives nothing
    ~OfflineAdClock() override;

    void update(float dt) override;
    double secondsUntilDue() const override;

    OfflineAdvertisingSdk* sdk = nullptr;
};
