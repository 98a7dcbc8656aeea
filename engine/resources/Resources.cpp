#include "engine/resources/Resources.h"

#include <algorithm>
#include <filesystem>
#include <map>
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

[[maybe_unused]] const bool kRegistered = ProcessValues::add("Resources", [] {
    rootPath() = "assets";
    catalogue().clear();
});

std::string join(const std::string& a, const std::string& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    return a.back() == '/' ? a + b : a + "/" + b;
}

std::string lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// Regular files directly in the folder whose extension is one of `exts`, by file name
// byte by byte (the order the level content relies on: pictures in word order).
std::vector<std::string> listFiles(const std::string& path, std::initializer_list<const char*> exts) {
    std::vector<std::string> names;
    auto wanted = [&](const fs::path& file) {
        std::string ext = lower(file.extension().string());
        return std::find_if(exts.begin(), exts.end(), [&](const char* e) { return ext == e; }) != exts.end();
    };
    if (auto listed = catalogue().find(path); listed != catalogue().end()) {
        for (const auto& name : listed->second)
            if (wanted(name)) names.push_back(name);
    } else {
        std::error_code ec;
        fs::directory_iterator it(join(rootPath(), path), ec), end;
        for (; !ec && it != end; it.increment(ec)) {
            std::error_code fe;
            if (it->is_regular_file(fe) && wanted(it->path())) names.push_back(it->path().filename().string());
        }
    }
    std::sort(names.begin(), names.end());
    std::vector<std::string> out;
    out.reserve(names.size());
    for (auto& n : names) out.push_back(join(join(rootPath(), path), n));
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
}

}  // namespace eng
