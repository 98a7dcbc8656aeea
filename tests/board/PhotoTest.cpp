/*
 * Checks the photo tiles of a board: which ones are built, what a tap on one does to the hint
 * label, the highlights and the save, and how the enlarged picture flies out and back. Tests write
 * the level, and any save or tile size they need, before the board opens, then tap through the
 * player and read the results. The running board is read through image() and hints(), while
 * saved() and saveBytes() show what reached the save file.
 */
#include "BoardFixture.h"
#include "board/ImageSizeAnim.h"

class Photos : public BoardFixture {
protected:
    // Level 12 of kTenWords with 1000 coins to spend on hints.
    void openWithCoins() {
        writeLevel(12, kTenWords);
        SaveValue s;
        s.coins = 1000;
        s.ValueSave();
        openBoard(12);
    }
};

TEST_F(Photos, OneTilePerPictureInLoaderOrderWithItsWordsLetterCount) {
    // The space before DOG is not counted, and ЁЖИК counts as 4 letters although it takes 8 bytes
    // in UTF-8.
    writeLevel(12, "HOUSE, DOG,CAT,ЁЖИК,SUN,MOON,STAR,FISH,BIRD,APPLE");
    openBoard(12);
    const auto& photos = image().oneColorforImTile;
    ASSERT_EQ(photos.size(), 10u);
    const char* counts[] = {"5", "4", "3", "4", "3", "4", "4", "4", "4", "5"};
    for (int k = 0; k < 10; ++k) {
        SCOPED_TRACE(k);
        auto* tile = photo(k);
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(photos[static_cast<size_t>(k)], &tile->view());
        EXPECT_EQ(tile->view().findPath("ImageInside/countWords")->get<eng::Label>()->text, counts[k]);
        char file[16];
        std::snprintf(file, sizeof file, "/%02d.png", k);
        EXPECT_TRUE(tile->image->picture.ends_with(file)) << tile->image->picture;
    }
    // Letter tiles and decoys first, then the photo tiles in word order.
    const auto& all = board().TilesContainer;
    const size_t firstPhoto = all.size() - 10;
    // The equality works both ways: a photo tile among the letters fails, and so does a letter
    // tile among the last ten.
    for (size_t i = 0; i < all.size(); ++i) EXPECT_EQ(all[i]->view().name().rfind("Photo", 0) == 0, i >= firstPhoto);
}

struct PictureCountCase {
    // Pictures written for a level of ten words; the tiles expected are the smaller of the two
    // numbers, 12 giving 10 and 7 giving 7.
    int pictures;
    size_t tiles;
};

class PictureCount : public BoardFixture, public ::testing::WithParamInterface<PictureCountCase> {};

TEST_P(PictureCount, AMismatchIsLoggedNamingTheLevelAndExtraPicturesAreLeftOut) {
    writeLevel(12, kTenWords, "en", GetParam().pictures);
    openBoard(12);
    EXPECT_EQ(image().oneColorforImTile.size(), GetParam().tiles);
    bool named = false;
    // The message must begin with the level's zero-based index, 12 here, where the board's title
    // would say 13; the text between the two fragments is left free.
    for (const auto& line : log.lines())
        named |= line.level == eng::LogLevel::Error && line.text.find("Level 12 has") == 0 &&
                 line.text.find("pictures for 10 words") != std::string::npos;
    EXPECT_TRUE(named);
    spell(0);
    EXPECT_EQ(progress(), "solved 1 of 10");
}

INSTANTIATE_TEST_SUITE_P(Board, PictureCount,
                         ::testing::Values(PictureCountCase{12, 10}, PictureCountCase{7, 7}),
                         [](const auto& info) { return std::to_string(info.param.pictures) + "Pictures"; });

TEST_F(Photos, BigTilesComeFromTheBigTemplate) {
    writeLevel(12, kTenWords);
    PlayScene::sizeTiles = 1;
    openBoard(12);
    for (auto* v : image().oneColorforImTile) EXPECT_EQ(v->rect.w, 240);
}

TEST_F(Photos, APhotoWithoutBoughtSlicesIsSelectedAndHighlightedAlone) {
    writeLevel(12, kTenWords);
    openBoard(12);
    tapTile(*photo(3));
    EXPECT_EQ(CreateImageTile::imIndex, 3);
    EXPECT_FALSE(image().usedHint);
    EXPECT_TRUE(log.contains(eng::LogLevel::Debug, "us - False"));
    EXPECT_EQ(hintLabel(), "");
    EXPECT_TRUE(player->view("Board/BIGImageWindow")->activeSelf());
    EXPECT_EQ(photo(3)->view().get<eng::Animator>()->playCount("ImageTile1"), 1);
    EXPECT_EQ(image().BIGImageWindow->picture, photo(3)->image->picture);
    for (auto* t : board().TilesContainer) EXPECT_EQ(highlighted(*t), t == photo(3)) << t->view().name();
}

TEST_F(Photos, BoughtSlicesAreShownAgainFreeAfterLeavingAndComingBack) {
    openWithCoins();
    viewPhoto(0);
    takeOffer(0);
    takeOffer(0);
    ASSERT_EQ(hintLabel(), "HOUS");
    ASSERT_EQ(saved().coins, 1000 - 2 * 180);
    player->tap("Board/Header/BackButton");

    openBoard(12);
    // Taken after the reopening and before the tap, so a difference can come only from the replay.
    // The log is emptied for the same reason: lines of the first visit must not answer the search
    // below.
    const std::string bytes = saveBytes();
    log.clear();
    tapTile(*photo(0));
    EXPECT_EQ(hintLabel(), "HOUS");
    EXPECT_TRUE(image().usedHint);
    EXPECT_EQ(image().returnIndexButton, 0);
    EXPECT_TRUE(log.contains(eng::LogLevel::Debug, "us - True"));
    EXPECT_EQ(saveBytes(), bytes) << "a replay charges nothing";
    const auto house = letterTiles(0);
    EXPECT_TRUE(highlighted(*house[0]));
    EXPECT_TRUE(highlighted(*house[1]));
    EXPECT_FALSE(highlighted(*house[2]));
    EXPECT_TRUE(highlighted(*photo(0)));
    EXPECT_EQ(hints().smalwhatWord, 0);
    EXPECT_EQ(hints().manySlice, 2);  // the next small hint adds "E"
}

// Another photo ends what the last one started: its replay, the slice run and the letters
// in the hint label. The next slice comes from the new photo's word.
TEST_F(Photos, AnotherPhotoEndsTheSliceRunAndTheReplayOfTheLast) {
    openWithCoins();
    viewPhoto(0);
    takeOffer(0);
    // Viewing the same photo again replays the bought slice, which sets usedHint; the next photo
    // must clear it.
    viewPhoto(0);
    ASSERT_EQ(hintLabel(), "HO");
    ASSERT_TRUE(image().usedHint);

    viewPhoto(1);
    EXPECT_EQ(hintLabel(), "");
    EXPECT_FALSE(image().usedHint);
    EXPECT_EQ(hints().smalwhatWord, -1);
    takeOffer(0);
    EXPECT_EQ(hintLabel(), "TR");
    // The two lists are read in pairs, position by position: word 0 with slice 0, then word 1 with
    // slice 0.
    EXPECT_EQ(saved().indexTakeHintSmall[0], (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(saved().iTHS[0], (std::vector<int32_t>{0, 0}));
}

// A word shown whole: by small hints its last slice index is its slice count less one, by
// a big hint its slice count.
struct WholeCase {
    const char* name;
    // HOUSE splits into HO, US and E, slices 0 to 2, so small hints end at 2 and a big hint stores
    // 3.
    int lastSlice;
    bool runEnds;
};

class WholeWordPhoto : public BoardFixture, public ::testing::WithParamInterface<WholeCase> {};

TEST_P(WholeWordPhoto, TheReplayShowsTheWholeWord) {
    const auto c = GetParam();
    writeLevel(12, kTenWords);
    SaveValue s;
    s.indexTakeHintSmall[0] = {0};
    s.iTHS[0] = {c.lastSlice};
    s.indexTakeHint[0] = {0};
    s.ValueSave();
    openBoard(12);
    tapTile(*photo(0));
    EXPECT_EQ(hintLabel(), "HOUSE");
    for (auto* t : letterTiles(0)) EXPECT_TRUE(highlighted(*t));
    EXPECT_TRUE(image().usedHint);
    if (c.runEnds) {
        // The replay showed the last slice again: the word is recorded once more, and no
        // photo stays selected.
        EXPECT_EQ(saved().indexTakeHint[0], (std::vector<int32_t>{0, 0}));
        EXPECT_EQ(CreateImageTile::imIndex, -1);
        EXPECT_EQ(hints().smalwhatWord, -1);
    } else {
        EXPECT_EQ(saved().indexTakeHint[0], (std::vector<int32_t>{0}));
        // The next slice follows the saved one, 3 + 1 = 4, which lies past HOUSE's last index 2,
        // so the run has nothing left to show.
        EXPECT_EQ(hints().manySlice, 4);
        // Further small hints show and charge nothing while that run lasts.
        player->tap("Board/BIGImageWindow");
        player->stepSeconds(1.5f);
        takeOffer(0);
        // The save set no coins, so the player has the starting 180, exactly one small hint's
        // price; a charge would show as 0.
        EXPECT_EQ(saved().coins, 180);
        EXPECT_EQ(hintLabel(), "");
    }
}

INSTANTIATE_TEST_SUITE_P(Board, WholeWordPhoto,
                         ::testing::Values(WholeCase{"BySmallHints", 2, true}, WholeCase{"ByABigHint", 3, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Photos, ThePictureFliesToItsRestingPointFollowingItAndBackToTheTile) {
    writeLevel(12, kTenWords);
    openBoard(12);
    // The farthest tile gives the longest flight, so the picture is still under way after the
    // three frames below.
    PrefabComponentTiles& photoTile = farthestPhoto();
    auto& tile = photoTile.view();
    player->tapView(tile);
    eng::View& picture = image().BIGImageWindow->view();
    eng::View& pod = image().podImage->view();
    const eng::Vec2 tileAt = tile.worldPosition();
    EXPECT_EQ(image().position, tileAt);
    EXPECT_TRUE(image().imageClickStart);

    player->stepFrames(3);
    const float left = (pod.worldPosition() - picture.worldPosition()).length();
    EXPECT_LT(left, (pod.worldPosition() - tileAt).length());
    pod.rect.x += 150;  // the resting point moves: the picture follows it
    int frames = 0;
    // The cap keeps a flight that never arrives from hanging the test; the limit of 120 frames is
    // checked afterwards.
    while (image().imageClickStart && frames < 600) {
        player->stepFrames(1);
        ++frames;
    }
    EXPECT_FALSE(image().imageClickStart);
    EXPECT_LT(frames, 120) << "the flight takes about a second";
    EXPECT_LT((picture.worldPosition() - pod.worldPosition()).length(), 1e-3f);
    EXPECT_NEAR(picture.clip.scale, 1.0f, 1e-4f);

    player->tap("Board/BIGImageWindow");
    EXPECT_TRUE(image().imageClickEnd);
    player->stepSeconds(1.5f);
    EXPECT_FALSE(image().imageClickEnd);
    EXPECT_LT((picture.worldPosition() - tileAt).length(), 1e-3f);
    // A count above ten shows that the clip is started repeatedly on the way back, not once.
    EXPECT_GT(tile.get<eng::Animator>()->playCount("ImageTile5"), 10);
    EXPECT_FALSE(player->view("Board/BIGImageWindow")->activeSelf());

    // A second tap does it all again, from the tile.
    tapTile(photoTile);
    EXPECT_EQ(tile.get<eng::Animator>()->playCount("ImageTile1"), 2);
    EXPECT_TRUE(image().imageClickStart);
    // The tap's own frame has already moved it one step.
    EXPECT_LT((picture.worldPosition() - tile.worldPosition()).length(),
              CreateImageTile::kFlightSpeed * runner->frameTime() + 1e-3f);
}

TEST_F(Photos, SendingThePictureBackWhileItIsStillFlyingInBringsItHome) {
    writeLevel(12, kTenWords);
    openBoard(12);
    tapTile(*photo(0));
    // Two frames leave the picture in the air, so the closing tap meets a flight still in
    // progress; both flags must end up false.
    player->stepFrames(2);
    player->tap("Board/BIGImageWindow");
    player->stepSeconds(2.0f);
    EXPECT_FALSE(image().imageClickStart);
    EXPECT_FALSE(image().imageClickEnd);
    EXPECT_FALSE(player->view("Board/BIGImageWindow")->activeSelf());
    // Letter tiles must take taps again once the window is hidden.
    spell(1);
    EXPECT_EQ(progress(), "solved 1 of 10");
}
