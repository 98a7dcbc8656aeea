#include "ads/AdsManager.h"

AdsManager* AdsManager::instance = nullptr;

void AdsManager::ShowVideoAd() {}
void AdsManager::HideBanner() {}
eng::Routine AdsManager::BannerCor() { co_return; }
