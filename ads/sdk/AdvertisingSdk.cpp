#include "ads/sdk/AdvertisingSdk.h"

#include "ads/sdk/OfflineAdvertisingSdk.h"

namespace {
AdvertisingSdk* currentSdk = nullptr;
}

AdvertisingSdk::~AdvertisingSdk() {
    if (currentSdk == this) currentSdk = nullptr;
}

AdvertisingSdk& AdvertisingSdk::current() {
    return currentSdk ? *currentSdk : OfflineAdvertisingSdk::shared();
}

void AdvertisingSdk::setCurrent(AdvertisingSdk* sdk) { currentSdk = sdk; }
