/*
 * Builds both store addresses through one helper, so they differ only in path and identifier.
 */
#include "ui/StoreLink.h"

#include "data/GameSettings.h"
#include "engine/links/Links.h"

namespace {

std::string link(const std::string& path, const std::string& id) {
    // Works on a copy; trailing slashes go because `path` brings its own, so "host//" becomes
    // "host".
    std::string base = GameSettings::get().storeBase;
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + path + "?id=" + eng::Links::percentEncode(id);
}

}  // namespace

std::string StoreLink::appPage(const std::string& appId) { return link("/store/apps/details", appId); }

std::string StoreLink::developerPage(const std::string& developerId) {
    return link("/store/apps/dev", developerId);
}
