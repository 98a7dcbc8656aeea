// cmake --install into a new prefix, as a packager or a desktop user would, then the game run
// from there: it finds its own assets, and a desktop finds its entry and icon.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "tests/stress/Process.h"
#include "tests/stress/TempFolder.h"

namespace fs = std::filesystem;

namespace {

bool executable(const fs::path& p) {
    struct stat st{};
    return ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & S_IXOTH);
}

// Width and height from a PNG's header.
std::pair<int, int> pngSize(const std::string& bytes) {
    if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || bytes.compare(12, 4, "IHDR") != 0)
        return {0, 0};
    auto be = [&](size_t at) {
        return (static_cast<unsigned char>(bytes[at]) << 24) | (static_cast<unsigned char>(bytes[at + 1]) << 16) |
               (static_cast<unsigned char>(bytes[at + 2]) << 8) | static_cast<unsigned char>(bytes[at + 3]);
    };
    return {be(16), be(20)};
}

}  // namespace

TEST(Install, PutsEverythingInItsPlaceAndTheInstalledGameFindsItsAssets) {
    TempFolder scratch;
    const fs::path prefix = scratch / "prefix";
    Process install = Process::run({QUILLMERE_CMAKE, "--install", QUILLMERE_BINARY_DIR, "--prefix", prefix.string()},
                                   scratch.path());
    ASSERT_EQ(install.status, 0) << install.out << install.err;

    const fs::path share = prefix / "share";
    EXPECT_TRUE(executable(prefix / "bin" / "quillmere"));
    EXPECT_TRUE(fs::is_regular_file(share / "quillmere" / "assets" / "fonts" / "Nunito-ExtraBold.ttf"));
    EXPECT_TRUE(fs::is_directory(share / "quillmere" / "assets" / "levels" / "level_49" / "image"));
    EXPECT_EQ(pngSize(Process::slurp(share / "icons" / "hicolor" / "256x256" / "apps" / "quillmere.png")),
              (std::pair<int, int>{256, 256}));
    EXPECT_NE(Process::slurp(share / "icons" / "hicolor" / "scalable" / "apps" / "quillmere.svg").find("<svg"),
              std::string::npos);

    // The menu entry starts the installed program by name and shows the installed icon.
    const fs::path entry = share / "applications" / "com.brenholt.quillmere.desktop";
    const std::string desktop = Process::slurp(entry);
    EXPECT_NE(desktop.find("\nExec=quillmere\n"), std::string::npos) << desktop;
    EXPECT_NE(desktop.find("\nIcon=quillmere\n"), std::string::npos) << desktop;
    for (const char* validator : {"/usr/bin/desktop-file-validate", "/usr/local/bin/desktop-file-validate"}) {
        if (!fs::exists(validator)) continue;
        Process check = Process::run({validator, entry.string()}, scratch.path());
        EXPECT_EQ(check.status, 0) << check.out << check.err;
        EXPECT_EQ(check.out + check.err, "");
        break;
    }

    // Without --assets the installed game plays every level from the installed content.
    const std::string game = (prefix / "bin" / "quillmere").string();
    const std::string data = (scratch / "data").string();
    Process played = Process::run({game, "--headless", "--autoplay", "--data-dir", data}, scratch.path());
    EXPECT_EQ(played.status, 0) << played.err;

    // And it is the installed copy it reads: without its font it says which one is missing.
    fs::remove(share / "quillmere" / "assets" / "fonts" / "Nunito-ExtraBold.ttf");
    Process broken = Process::run({game, "--headless", "--frames", "1", "--data-dir", data}, scratch.path());
    EXPECT_EQ(broken.status, 1);
    EXPECT_NE(broken.err.find((share / "quillmere" / "assets" / "fonts" / "Nunito-ExtraBold.ttf").string()),
              std::string::npos)
        << broken.err;
}
