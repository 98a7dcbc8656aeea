/*
 * Lists pictures and texts from a small asset tree that the fixture writes before each test, then
 * checks how links are encoded and opened. Resources are asked for by paths relative to the asset
 * folder, while listings come back with that folder in front, which is what at() builds for the
 * comparisons. The catalogue and the link opener are set through static calls and outlast the test
 * that sets them, so each test that changes one puts it back to empty or null.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "engine/files/Files.h"
#include "tests/support/TestEnvironment.h"
#include "engine/links/Links.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"

namespace fs = std::filesystem;

namespace {

struct ResourceFixture : ::testing::Test {
    TestEnvironment env;
    const fs::path dir = env.assets();
    void SetUp() override {
        fs::create_directories(dir / "level_0" / "image");
        fs::create_directories(dir / "level_0" / "text");
        // The names cover an upper-case extension, which still counts as a picture, a text file,
        // which does not, and a first letter outside ASCII.
        for (const char* n : {"10-pear.png", "02-apple.PNG", "b.jpg", "Z.png", "notes.txt", "é.png"})
            eng::Files::writeAtomically((dir / "level_0" / "image" / n).string(), "x");
        // A folder named like a picture, which must not turn up in the listing.
        fs::create_directories(dir / "level_0" / "image" / "sub.png");
        eng::Files::writeAtomically((dir / "level_0" / "text" / "en.txt").string(), "apple,pear");
        eng::Files::writeAtomically((dir / "level_0" / "text" / "a.txt").string(), "A");
    }
    std::string at(const std::string& rel) const { return (dir / rel).string(); }
};

}  // namespace

TEST_F(ResourceFixture, PicturesAreListedByFileNameByteByByte) {
    auto pics = eng::Resources::loadAllPictures("level_0/image");
    // Byte order puts digits before capitals and capitals before small letters, so Z comes before
    // b; é starts with a byte above the ASCII range in UTF-8 and goes last.
    EXPECT_EQ(pics, (std::vector<std::string>{at("level_0/image/02-apple.PNG"), at("level_0/image/10-pear.png"),
                                              at("level_0/image/Z.png"), at("level_0/image/b.jpg"),
                                              at("level_0/image/é.png")}));
}

// A folder is read once and then again only after it changed: pictures added or taken away
// between builds of a list are seen, whether the folder changed long ago or just now.
TEST_F(ResourceFixture, AFolderReadBeforeIsReadAgainOnceItChanges) {
    const fs::path folder = dir / "level_0" / "image";
    auto names = [&] {
        std::vector<std::string> out;
        for (auto& p : eng::Resources::loadAllPictures("level_0/image")) out.push_back(fs::path(p).filename().string());
        return out;
    };
    // Dated an hour back so that the folder looks long settled when it is first read.
    const auto longAgo = fs::file_time_type::clock::now() - std::chrono::hours(1);
    fs::last_write_time(folder, longAgo);
    const auto before = names();
    EXPECT_EQ(names(), before);
    eng::Files::writeAtomically((folder / "05-fig.png").string(), "x");  // the folder changes now
    auto added = before;
    // "05" sorts between "02" and "10", hence index 1.
    added.insert(added.begin() + 1, "05-fig.png");
    EXPECT_EQ(names(), added);
    // The stamp lies in the past again but differs from the one of the first reading, so the old
    // list must not come back.
    fs::last_write_time(folder, longAgo + std::chrono::seconds(1));  // and settles again
    EXPECT_EQ(names(), added);
    fs::remove(folder / "05-fig.png");
    // Another new stamp in the past: the removal has to be noticed although the folder does not
    // look recently changed.
    fs::last_write_time(folder, longAgo + std::chrono::seconds(2));
    EXPECT_EQ(names(), before);
}

TEST_F(ResourceFixture, TextsLoadByPathWithoutExtension) {
    EXPECT_EQ(eng::Resources::loadText("level_0/text/en"), "apple,pear");
    // A text that is not there gives an empty optional, which differs from a text with nothing in
    // it.
    EXPECT_FALSE(eng::Resources::loadText("level_0/text/fr").has_value());
    auto texts = eng::Resources::loadAllTexts("level_0/text");
    ASSERT_EQ(texts.size(), 2u);
    // Each entry pairs a path with its content; a.txt sorts before en.txt, so its content is
    // first.
    EXPECT_EQ(texts[0].second, "A");
    EXPECT_EQ(texts[1].first, at("level_0/text/en.txt"));
}

TEST_F(ResourceFixture, AMissingFolderListsNothing) {
    EXPECT_TRUE(eng::Resources::loadAllPictures("level_49/image").empty());
    EXPECT_TRUE(eng::Resources::loadAllTexts("nowhere").empty());
    EXPECT_FALSE(eng::Resources::folderExists("nowhere"));
    EXPECT_TRUE(eng::Resources::folderExists("level_0"));
}

// Pictures a front end fetches later are listed from its catalogue, in the same order a
// folder listing gives, with nothing on disk; folders it does not name are still read.
TEST_F(ResourceFixture, ACatalogueListsItsFoldersWithoutReadingThem) {
    eng::Resources::setCatalogue({"level_1/image/10-pear.png", "level_1/image/02-apple.png", "level_1/image/words.txt",
                                  "level_2/image/00-cat.jpg"});
    EXPECT_EQ(eng::Resources::loadAllPictures("level_1/image"),
              (std::vector<std::string>{at("level_1/image/02-apple.png"), at("level_1/image/10-pear.png")}));
    EXPECT_TRUE(eng::Resources::folderExists("level_2/image"));
    // The catalogue does not name level_0, so the fixture's five pictures are found on disk.
    EXPECT_EQ(eng::Resources::loadAllPictures("level_0/image").size(), 5u) << "read from the folder";
    EXPECT_TRUE(eng::Resources::loadAllPictures("level_3/image").empty());
    // An empty catalogue makes the folders known only through it vanish again.
    eng::Resources::setCatalogue({});
    EXPECT_TRUE(eng::Resources::loadAllPictures("level_1/image").empty());
    EXPECT_FALSE(eng::Resources::folderExists("level_2/image"));
}

TEST(Links, PercentEncodeKeepsOnlyUnreservedCharacters) {
    struct Case {
        const char* in;
        // Text is escaped byte by byte: ё is two bytes in UTF-8 and so becomes two escapes.
        const char* out;
    } cases[] = {{"aZ09-._~", "aZ09-._~"}, {"a b&c=d/e?", "a%20b%26c%3Dd%2Fe%3F"}, {"ё", "%D1%91"}, {"", ""}};
    for (auto& c : cases) EXPECT_EQ(eng::Links::percentEncode(c.in), c.out) << c.in;
}

TEST(Links, GoToTheInstalledOpenerAndRefuseWhatIsNotAWebLink) {
    eng::LogCapture log;
    eng::RecordingLinkOpener rec;
    eng::Links::setOpener(&rec);
    EXPECT_TRUE(eng::Links::openUrl("https://example.org/game?id=1"));
    // Refused in turn: empty text, something that reads as a command-line option, a scheme other
    // than the web's, and a web link with a line break inside.
    for (const char* bad : {"", "--help", "file:///etc/passwd", "https://x.org/\nrm"})
        EXPECT_FALSE(eng::Links::openUrl(bad)) << bad;
    // The opener is a local of this test, so the pointer to it must be taken back before the test
    // ends.
    eng::Links::setOpener(nullptr);
    // The refused links never reached the opener.
    EXPECT_EQ(rec.opened, std::vector<std::string>{"https://example.org/game?id=1"});
    EXPECT_TRUE(log.contains(eng::LogLevel::Error, "Refused to open the link \"--help\""));
}
