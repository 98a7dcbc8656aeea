#include <gtest/gtest.h>

#include <set>

#include "ads/sdk/HouseAds.h"
#include "data/LangList.h"
#include "data/PlayerChoices.h"

namespace {

// Every advertisement and caption reads in every language: a missing translation would show
// an empty card, and a countdown without its number would freeze on screen.
TEST(HouseAds, EveryTextExistsInEveryLanguage) {
    const int saved = LangList::translate;
    for (int lang = 0; lang < 7; ++lang) {
        SCOPED_TRACE(lang);
        LangList::translate = lang;
        for (const auto& ad : HouseAds::all()) {
            EXPECT_FALSE(HouseAds::headline(ad).empty());
            EXPECT_FALSE(HouseAds::body(ad).empty());
            EXPECT_FALSE(ad.slices.empty());
        }
        for (auto key : {HouseAds::Text::AdTag, HouseAds::Text::ConfirmTitle,
                         HouseAds::Text::ConfirmBody, HouseAds::Text::KeepWatching,
                         HouseAds::Text::CloseVideo, HouseAds::Text::Video})
            EXPECT_FALSE(HouseAds::text(key).empty());
        for (auto key : {HouseAds::Text::RewardIn, HouseAds::Text::CloseIn}) {
            const std::string s = HouseAds::format(key, 37);
            EXPECT_NE(s.find("37"), std::string::npos) << s;
            EXPECT_EQ(s.find("{}"), std::string::npos) << s;
        }
    }
    LangList::translate = saved;
}

// With big tiles on, no advertisement in the rotation suggests them; with standard tiles
// every advertisement takes its turn.
TEST(HouseAds, NoneSuggestsBigTilesWhileTheyAreOn) {
    const int saved = PlayerChoices::sizeTiles;
    for (int size : {0, 1}) {
        SCOPED_TRACE(size);
        PlayerChoices::sizeTiles = size;
        std::set<const HouseAd*> shown;
        size_t next = 0;
        for (size_t turn = 0; turn < 2 * HouseAds::all().size(); ++turn) {
            next = HouseAds::offeredFrom(next);
            shown.insert(&HouseAds::at(next++));
        }
        for (const auto& ad : HouseAds::all())
            EXPECT_EQ(shown.count(&ad), size == 1 && ad.headline[0] == "Try the big tiles!" ? 0u : 1u)
                << ad.headline[0];
    }
    PlayerChoices::sizeTiles = saved;
}

}  // namespace
