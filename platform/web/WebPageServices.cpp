#include "platform/web/WebPageServices.h"

#include <emscripten.h>

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/backend/ContentFetch.h"
#include "engine/backend/FileTransfer.h"
#include "engine/files/Files.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "platform/web/PictureWarmer.h"
#include "platform/web/WebProbe.h"

// The page's side of these lives in platform/web/page/loader.js, on Module.
// clang-format off
EM_JS(int, quillmere_page_offer_file, (const char* name, const char* bytes, int size), {
    if (!Module.quillmereOfferFile) return 0;
    return Module.quillmereOfferFile(UTF8ToString(name), HEAPU8.slice(bytes, bytes + size)) ? 1 : 0;
});
EM_JS(void, quillmere_page_pick_file, (), {
    if (Module.quillmerePickFile) Module.quillmerePickFile();
});
// The size of the file the player picked, -1 when none is waiting.
EM_JS(int, quillmere_page_picked_size, (), {
    return Module.quillmerePicked ? Module.quillmerePicked.length : -1;
});
// Copies at most `size` bytes of the picked file to `into` and lets the file go.
EM_JS(void, quillmere_page_take_picked, (char* into, int size), {
    HEAPU8.set(Module.quillmerePicked.subarray(0, size), into);
    Module.quillmerePicked = null;
});
EM_JS(void, quillmere_page_fetch, (const char* paths), {
    if (Module.quillmereFetch) Module.quillmereFetch(UTF8ToString(paths).split("\n"));
});
EM_JS(int, quillmere_page_fetch_failed, (const char* path), {
    return Module.quillmereFetchFailed && Module.quillmereFetchFailed(UTF8ToString(path)) ? 1 : 0;
});
// clang-format on

namespace eng::web {
namespace {

// Far above any save: a larger pick is cut here, and the save reader refuses it for its size.
constexpr int kMaxPicked = 8 << 20;

class PageFileTransfer : public FileTransfer {
public:
    bool offer(const std::string& fileName, const std::string& bytes) override {
        return quillmere_page_offer_file(fileName.c_str(), bytes.data(), static_cast<int>(bytes.size())) != 0;
    }
    void pick() override { quillmere_page_pick_file(); }
    std::optional<std::string> takePicked() override {
        int size = quillmere_page_picked_size();
        if (size < 0) return std::nullopt;
        std::string bytes(static_cast<size_t>(std::min(size, kMaxPicked + 1)), '\0');
        quillmere_page_take_picked(bytes.data(), static_cast<int>(bytes.size()));
        return bytes;
    }
};

class PageContentFetch : public ContentFetch {
public:
    void request(const std::vector<std::string>& files) override {
        PictureWarmer::want(files);
        std::string list;
        for (const auto& f : files) {
            if (f.empty() || Files::exists(f)) continue;
            if (!list.empty()) list += '\n';
            list += f;
        }
        if (!list.empty()) quillmere_page_fetch(list.c_str());
    }
    bool present(const std::string& file) override { return Files::exists(file); }
    bool failed(const std::string& file) override { return quillmere_page_fetch_failed(file.c_str()) != 0; }
};

// "pictures.txt" in the assets: one picture path below the assets root per line.
void readCatalogue() {
    const std::string path = Resources::file("pictures.txt");
    auto text = Files::readAll(path);
    if (!text) {
        Log::error("no picture catalogue at " + path + ": levels list only the pictures that are there");
        return;
    }
    std::vector<std::string> files;
    std::istringstream lines(*text);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty()) files.push_back(line);
    Resources::setCatalogue(files);
}

}  // namespace

void installWebPageServices() {
    static PageFileTransfer transfer;
    static PageContentFetch fetch;
    FileTransfer::install(&transfer);
    ContentFetch::install(&fetch);
    readCatalogue();
    linkWebProbe();
}

}  // namespace eng::web
