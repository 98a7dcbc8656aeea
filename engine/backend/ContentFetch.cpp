#include "engine/backend/ContentFetch.h"

namespace eng {
namespace {
ContentFetch*& current() {
    static ContentFetch* fetch = nullptr;
    return fetch;
}
}  // namespace

ContentFetch* ContentFetch::installed() { return current(); }
void ContentFetch::install(ContentFetch* fetch) { current() = fetch; }

}  // namespace eng
