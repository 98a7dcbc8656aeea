#include <gtest/gtest.h>

#include "ads/sdk/HouseAds.h"
#include "data/LangList.h"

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

}  // namespace
