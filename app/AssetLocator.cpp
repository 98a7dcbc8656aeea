/*
 * Turns an optional folder name and the program's path into a checked folder or an error text. A
 * named folder is final: if it fails the check, no other is tried. Otherwise the candidates are
 * tried in order and the first that exists decides the result, whether it passes or not.
 */
#include "app/AssetLocator.h"

#include <filesystem>
#include <system_error>

#include "platform/sdl/FontFile.h"

namespace fs = std::filesystem;

namespace {

bool isFolder(const std::string& p) {
    // The error_code overload makes a path that cannot be examined count as absent instead of
    // throwing.
    std::error_code ec;
    return fs::is_directory(p, ec);
}

bool isFile(const std::string& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

// Checks a folder that is meant to be the assets: it must exist and hold the font.
std::string problemWith(const std::string& folder) {
    if (!isFolder(folder)) return "the assets folder " + folder + " does not exist";
    std::string font = folder + "/" + eng::sdl::kFontFile;
    if (!isFile(font)) return "the font " + font + " is missing";
    return {};
}

}  // namespace

std::vector<std::string> AssetLocator::candidates(const std::string& programPath) {
    std::vector<std::string> out;
    std::error_code ec;
    fs::path dir = fs::path(programPath).parent_path();
    // A bare name such as "quillmere" has no parent folder and adds nothing here;
    // "/opt/q/bin/quillmere" gives /opt/q/bin/assets and /opt/q/share/quillmere/assets.
    if (!dir.empty()) {
        out.push_back((dir / "assets").lexically_normal().string());
        out.push_back((dir / ".." / "share" / "quillmere" / "assets").lexically_normal().string());
    }
#ifdef QUILLMERE_SOURCE_ASSETS
    out.push_back(QUILLMERE_SOURCE_ASSETS);
#endif
#ifdef QUILLMERE_INSTALLED_ASSETS
    out.push_back(QUILLMERE_INSTALLED_ASSETS);
#endif
    return out;
}

AssetLocator::Found AssetLocator::find(const std::string& explicitFolder, const std::string& programPath) {
    if (!explicitFolder.empty()) {
        // Trailing slashes are dropped, "data//" becoming "data", but a lone "/" stays.
        std::string folder = explicitFolder;
        while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
        std::string problem = problemWith(folder);
        if (!problem.empty()) return {{}, problem};
        return {folder, {}};
    }
    std::string tried;
    for (const std::string& folder : candidates(programPath)) {
        // A folder that exists but lacks the font is a broken installation: say so rather
        // than quietly taking another copy.
        if (!isFolder(folder)) {
            tried += "\n  " + folder;
            continue;
        }
        std::string problem = problemWith(folder);
        if (!problem.empty()) return {{}, problem};
        return {folder, {}};
    }
    return {{}, "cannot find the game's assets folder; looked in:" + tried + "\n(name it with --assets DIR)"};
}

std::string AssetLocator::programPath(const char* argv0) {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    // Without that link the result may be a bare name, or empty for a null argv0; candidates
    // accepts both.
    if (!ec && !self.empty()) return self.string();
    return argv0 ? argv0 : "";
}
