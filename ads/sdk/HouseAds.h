#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/view/Color.h"

// One of the game's own advertisements: texts in the seven languages (LangList::translate
// order) and the letter slices its picture shows.
struct HouseAd {
    std::array<std::string, 7> headline;
    std::array<std::string, 7> body;
    std::vector<std::string> slices;
    eng::Color accent;
    // Suggests switching on big tiles: not offered while they are on.
    bool suggestsBigTiles = false;
};

// The house advertisements the offline SDK serves, and the captions of its overlays, in the
// current language.
class HouseAds {
public:
    enum class Text {
        AdTag,         // the small "AD" mark on every advertisement
        RewardIn,      // rewarded video countdown, "{}" is the seconds left
        CloseIn,       // interstitial countdown
        ConfirmTitle,  // asked when a rewarded video is closed early
        ConfirmBody,
        KeepWatching,
        CloseVideo,
        Video,         // the reward button's caption
    };

    static const std::vector<HouseAd>& all();
    // `index` wraps around, so a running counter picks them in turn.
    static const HouseAd& at(size_t index);
    // The first advertisement from `index` on (wrapping) worth showing now: none suggests a
    // setting the player already has. Returns its index, which at() takes.
    static size_t offeredFrom(size_t index);
    static const std::string& headline(const HouseAd& ad);
    static const std::string& body(const HouseAd& ad);
    static const std::string& text(Text key);
    // `text(key)` with "{}" replaced by `number`.
    static std::string format(Text key, int number);
};
