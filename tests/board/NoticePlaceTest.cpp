#include <string>

#include "board/GetHints.h"
#include "data/BoardNoticeTexts.h"
#include "data/GameCounts.h"
#include "save/SaveValue.h"
#include "tests/support/TextFitCheck.h"
#include "BoardLookFixture.h"

// A hint the player cannot pay is refused with a line that covers nothing a player taps
// (the hint button, the reward button, the grid, the banner at the foot) and fits its pill,
// in every language, the long offer of a video included, at the window's default size and
// at one pixel per design unit.
namespace {

constexpr float kBannerStrip = 140;  // the foot of the board, left to the banner

class NoticePlace : public BoardLookFixture, public ::testing::WithParamInterface<int> {};

}  // namespace

TEST_P(NoticePlace, TheRefusalLineCoversNoControlAndFitsInEveryLanguage) {
    start(GetParam());
    for (int language = 0; language < GameCounts::kLanguages; ++language) {
        for (bool offer : {false, true}) {
            const std::string where = "language " + std::to_string(language) + (offer ? ", video on offer" : "");
            SCOPED_TRACE(where);
            LangList::translate = language;
            SaveValue poor;
            poor.coins = 20;
            poor.ValueSave();
            open(1, 0);
            runtime->root().findPath("Board/BottomBar/RewardButton")->setActive(offer);
            board().get->ForBigHint(1);
            steps(30);  // the reward button's nudge is over; the line stays for seconds

            eng::View* line = runtime->overlayRoot().find("NoticeLine");
            ASSERT_NE(line, nullptr);
            const auto& texts = offer ? BoardNoticeTexts::notEnoughCoinsWatchVideo : BoardNoticeTexts::notEnoughCoins;
            EXPECT_EQ(line->find("Text")->get<eng::Label>()->text, texts[static_cast<size_t>(language)]);
            const eng::Rect r = line->screenRect();
            EXPECT_LE(r.y + r.h, eng::kDesignHeight - kBannerStrip) << "over the banner";
            runtime->layout();
            for (float y = r.y; y <= r.y + r.h; y += 8)
                for (float x = r.x; x <= r.x + r.w; x += 8)
                    if (eng::View* under = runtime->hitTest({x, y})) {
                        ADD_FAILURE() << "the line covers " << under->name() << " at " << x << "," << y;
                        y = r.y + r.h + 1;  // one failure per case is enough
                        break;
                    }
            expectTextsFit(runtime->buildDrawList(), canvas->ink(), where);
            if (offer) shoot("notice-" + std::to_string(GetParam()) + "-" + std::to_string(language));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Board, NoticePlace, ::testing::Values(540, 1080),
                         [](const auto& info) { return "Canvas" + std::to_string(info.param); });
