#include <filesystem>
#include <memory>
#include <string>

#include "FakeFileTransfer.h"
#include "MenuFixture.h"
#include "data/MenuNoticeTexts.h"
#include "data/ScreenIndex.h"
#include "save/SaveCodec.h"
#include "save/SaveFileExchange.h"
#include "save/SavesValuesData.h"

namespace {

class SaveFileMenuTest : public MenuFixture {
protected:
    void openStart(int language) {
        SaveValue s;
        s.languageCount = language;
        s.coins = 250;
        s.progress_ended_levels[static_cast<size_t>(language)] = 1;
        s.ValueSave();
        LangList::translate = language;
        open(ScreenIndex::Start);
    }
    std::string status() { return view("SaveFileWindow/Card/Body/Status").get<eng::Label>()->text; }
    // The player picks `bytes` in the browser's file chooser.
    void bringIn(const std::string& bytes) {
        player->tap("SaveFileButton");
        player->stepSeconds(0.5f);
        player->tap("LoadButton");
        ASSERT_EQ(transfer->picks, 1);
        transfer->picked = bytes;
        player->stepFrames(3);
    }
    static std::string fileOf(const SaveValue& s) { return SaveCodec::encode(SavesValuesData(s)); }
    // A new process on the same folders: its front end installs its transfer again.
    void restartWithTransfer() {
        restart();
        eng::FileTransfer::install(transfer.get());
    }

    std::unique_ptr<FakeFileTransfer> transfer = std::make_unique<FakeFileTransfer>();
};

}  // namespace

TEST_F(SaveFileMenuTest, NoMenuWhereFilesCannotBeMoved) {
    transfer.reset();  // the desktop: no transfer installed
    openStart(0);
    EXPECT_EQ(player->view("SaveFileButton"), nullptr);
    EXPECT_EQ(player->view("SaveFileWindow"), nullptr);
}

TEST_F(SaveFileMenuTest, DownloadOffersTheSaveFileAsItIs) {
    for (int language : {0, 5}) {
        SCOPED_TRACE(language);
        restartWithTransfer();
        transfer->offered.clear();
        openStart(language);
        player->tap("SaveFileButton");
        player->stepSeconds(0.5f);
        EXPECT_TRUE(shown("SaveFileWindow"));
        EXPECT_EQ(view("SaveFileWindow/Card/Body/Header/Title").get<eng::Label>()->text,
                  MenuNoticeTexts::saveFileTitle[language]);
        player->tap("DownloadButton");
        ASSERT_EQ(transfer->offered.size(), 1u);
        EXPECT_EQ(transfer->offered[0].name, "quillmere.brenholt");
        EXPECT_EQ(transfer->offered[0].bytes, saveBytes());
        EXPECT_EQ(status(), MenuNoticeTexts::saveFileDownloaded[language]);
    }
}

// Whatever the player brings that is no save of this game, the save stays byte for byte
// and the window says why nothing happened, in the player's language.
TEST_F(SaveFileMenuTest, AFileThatIsNoSaveIsRefusedAndNothingChanges) {
    std::string good = fileOf(SaveValue{});
    std::string foreign = good;
    foreign.replace(foreign.find("SavesValuesData"), 15, "SavesValuesDatX");
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"text", "{\"coins\": 9999}\n"},
        {"cut short", good.substr(0, good.size() / 2)},
        {"another class at its root", foreign},
        {"larger than any save", good + std::string(SaveCodec::kMaxFileSize, '\0')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        restartWithTransfer();
        transfer->picks = 0;
        openStart(2);
        const std::string before = saveBytes();
        bringIn(c.bytes);
        EXPECT_EQ(saveBytes(), before);
        EXPECT_FALSE(std::filesystem::exists(SaveFileExchange::backupPath()));
        EXPECT_EQ(status(), MenuNoticeTexts::saveFileRefused[2]);
        EXPECT_TRUE(shown("SaveFileWindow")) << "the window stays, saying why";
        EXPECT_EQ(screen(), ScreenIndex::Start);
    }
}

// A save from another device replaces this one, the old one is kept beside it, and the game
// goes on from the new one: its language, its coins, its level.
TEST_F(SaveFileMenuTest, ASaveFromElsewhereReplacesThisOneAndKeepsItAsBackup) {
    openStart(0);
    const std::string before = saveBytes();
    SaveValue brought;
    brought.languageCount = 2;
    brought.coins = 999;
    brought.sizeTiles = 1;
    brought.progress_ended_levels[2] = 7;
    brought.indexSolvedWords[2] = {1, 4};
    const std::string bytes = fileOf(brought);
    bringIn(bytes);
    player->stepSeconds(1);

    EXPECT_EQ(saveBytes(), bytes);
    EXPECT_EQ(eng::Files::readAll(SaveFileExchange::backupPath()).value_or(""), before);
    EXPECT_EQ(screen(), ScreenIndex::Start) << "through the language screen, which finds Russian chosen";
    EXPECT_EQ(LangList::translate, 2);
    EXPECT_EQ(PlayScene::sizeTiles, 1);
    EXPECT_EQ(saved(), brought);
    eng::View* line = runtime().overlayRoot().find("NoticeLine");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->find("Text")->get<eng::Label>()->text, MenuNoticeTexts::saveFileLoaded[2]);
    EXPECT_FALSE(shown("SaveFileWindow"));
}

// The old save cannot be kept (its backup's place is taken by a folder): nothing is
// replaced, and the player is told.
TEST_F(SaveFileMenuTest, NothingIsReplacedWhenTheOldSaveCannotBeKept) {
    openStart(0);
    const std::string before = saveBytes();
    std::filesystem::create_directories(SaveFileExchange::backupPath() + "/taken");
    SaveValue brought;
    brought.languageCount = 1;
    bringIn(fileOf(brought));
    EXPECT_EQ(saveBytes(), before);
    EXPECT_EQ(status(), MenuNoticeTexts::saveFileNotWritten[0]);
    EXPECT_EQ(LangList::translate, 0);
}
