/*
 * Keeps one queue of picture paths, which want() fills without duplicates and warm() works through
 * in order, passing over files not yet there so that a later call can find them.
 */
#include "platform/web/PictureWarmer.h"

#include <algorithm>
#include <deque>

#include "engine/backend/ContentFetch.h"
#include "engine/files/Files.h"
#include "platform/web/MainLoop.h"

namespace eng::web::PictureWarmer {
namespace {

// About four levels' photographs; older wishes go first.
constexpr size_t kMostQueued = 96;

std::deque<std::string>& queue() {
    static std::deque<std::string> q;
    return q;
}

bool isPicture(const std::string& path) {
    auto endsWith = [&](const char* ext) {
        const std::string e(ext);
        return path.size() > e.size() && path.compare(path.size() - e.size(), e.size(), e) == 0;
    };
    return endsWith(".png") || endsWith(".jpg") || endsWith(".jpeg");
}

}  // namespace

void want(const std::vector<std::string>& files) {
    auto& q = queue();
    for (const auto& f : files) {
        if (!isPicture(f) || std::find(q.begin(), q.end(), f) != q.end()) continue;
        if (q.size() >= kMostQueued) q.pop_front();
        q.push_back(f);
    }
}

void warm(const std::function<void(const std::string&)>& decode, double until) {
    ContentFetch* fetch = ContentFetch::installed();
    auto& q = queue();
    // The clock is read before each entry, not during a decode, so the last picture may run past
    // `until`.
    for (auto it = q.begin(); it != q.end() && nowSeconds() < until;) {
        if (Files::exists(*it)) {
            // Copied because erase destroys the queued string. The entry is gone before decode
            // runs, and decode must not call want(): adding to a deque invalidates `it`.
            const std::string path = *it;
            it = q.erase(it);
            decode(path);
        } else if (fetch && fetch->failed(*it)) {
            it = q.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace eng::web::PictureWarmer
