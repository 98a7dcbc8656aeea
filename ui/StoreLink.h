#pragma once
#include <string>

// The store's web links, built from GameSettings (store base address and identifiers);
// the identifier is percent-encoded into the query.
class StoreLink {
public:
    // The game's page: <storeBase>/store/apps/details?id=<appId>.
    static std::string appPage(const std::string& appId);
    // The maker's page: <storeBase>/store/apps/dev?id=<developerId>.
    static std::string developerPage(const std::string& developerId);
};
