#include "engine/resources/Resources.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <string_view>
#include <system_error>

#include "engine/files/Files.h"
#include "engine/process/ProcessValues.h"

namespace fs = std::filesystem;

namespace eng {
namespace {

std::string& rootPath() {
    static std::string root = "assets";
    return root;
}

// Folder below the root -> file names in it, for the files listed before they are there.
std::map<std::string, std::vector<std::string>>& catalogue() {
    static std::map<std::string, std::vector<std::string>> folders;
    return folders;
}

// Folder on disk -> the regular files in it when it was last read, and the folder's time
// of change then. A level list shows 50 levels' pictures on every build: their folders are
// read once, and again only once they have changed.
struct Listing {
    fs::file_time_type changed;
    std::vector<std::string> names;
};
std::map<std::string, Listing>& listings() {
    static std::map<std::string, Listing> folders;
    return folders;
}

[[maybe_unused]] const bool kSetupRegistered = ProcessValues::add(
    "Resources",
    [] {
        rootPath() = "assets";
        catalogue().clear();
    },
    ProcessValues::Kind::Setup);
[[maybe_unused]] const bool kPlayRegistered = ProcessValues::add("Resources", [] { listings().clear(); });

// The regular files directly in `folder` by name, byte by byte (none when it cannot be read).
const std::vector<std::string>& filesIn(const std::string& folder) {
    std::error_code ec;
    const auto changed = fs::last_write_time(folder, ec);
    auto& listing = listings()[folder];
    // A folder's time of change is kept in coarse ticks: one changed within the last
    // seconds may change again under the same time, so it is read every time.
    const bool settled = !ec && changed < fs::file_time_type::clock::now() - std::chrono::seconds(2);
    if (settled && listing.changed == changed && !listing.names.empty()) return listing.names;
    listing.names.clear();
    listing.changed = settled ? changed : fs::file_time_type::min();
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code fe;
        if (it->is_regular_file(fe)) listing.names.push_back(it->path().filename().string());
    }
    std::sort(listing.names.begin(), listing.names.end());
    return listing.names;
}

std::string join(const std::string& a, const std::string& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    // One allocation: a folder's every file is joined on each listing.
    std::string out;
    out.reserve(a.size() + 1 + b.size());
    out += a;
    if (a.back() != '/') out += '/';
    out += b;
    return out;
}

// Whether the file name's extension, as std::filesystem reads it (none for ".hidden"), is
// one of `exts` (given in lower case), whatever its case.
bool hasExtension(std::string_view name, std::initializer_list<const char*> exts) {
    const size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || dot == 0) return false;
    const std::string_view ext = name.substr(dot);
    return std::any_of(exts.begin(), exts.end(), [ext](std::string_view e) {
        return e.size() == ext.size() && std::equal(ext.begin(), ext.end(), e.begin(), [](char a, char b) {
                   return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b;
               });
    });
}

// Regular files directly in the folder whose extension is one of `exts`, by file name
// byte by byte (the order the level content relies on: pictures in word order).
std::vector<std::string> listFiles(const std::string& path, std::initializer_list<const char*> exts) {
    const std::string folder = join(rootPath(), path);
    const auto listed = catalogue().find(path);
    const std::vector<std::string>& names = listed != catalogue().end() ? listed->second : filesIn(folder);
    std::vector<std::string> out;
    out.reserve(names.size());
    for (const auto& name : names)
        if (hasExtension(name, exts)) out.push_back(join(folder, name));
    return out;
}

}  // namespace

void Resources::setRoot(std::string root) { rootPath() = std::move(root); }
const std::string& Resources::root() { return rootPath(); }

std::optional<std::string> Resources::loadText(const std::string& path) {
    return Files::readAll(join(rootPath(), path) + ".txt");
}

std::vector<std::string> Resources::loadAllPictures(const std::string& path) {
    return listFiles(path, {".png", ".jpg", ".jpeg"});
}

std::vector<std::pair<std::string, std::string>> Resources::loadAllTexts(const std::string& path) {
    std::vector<std::pair<std::string, std::string>> out;
    for (auto& file : listFiles(path, {".txt"}))
        if (auto text = Files::readAll(file)) out.emplace_back(file, std::move(*text));
    return out;
}

std::string Resources::file(const std::string& relative) { return join(rootPath(), relative); }

bool Resources::folderExists(const std::string& path) {
    if (catalogue().count(path)) return true;
    std::error_code ec;
    return fs::is_directory(join(rootPath(), path), ec);
}

void Resources::setCatalogue(const std::vector<std::string>& files) {
    catalogue().clear();
    for (const auto& file : files) {
        const fs::path p(file);
        if (p.has_filename()) catalogue()[p.parent_path().generic_string()].push_back(p.filename().string());
    }
    for (auto& [folder, names] : catalogue()) std::sort(names.begin(), names.end());
}

}  // namespace eng
