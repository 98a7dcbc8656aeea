/*
 * Keeps one process-wide ContentFetch pointer, not owned here: null until install() sets it, and
 * null again when the reset registered with ProcessValues runs.
 */
#include "engine/backend/ContentFetch.h"

#include "engine/process/ProcessValues.h"

namespace eng {
namespace {
ContentFetch*& current() {
    static ContentFetch* fetch = nullptr;
    return fetch;
}

[[maybe_unused]] const bool kRegistered =
    ProcessValues::add("ContentFetch", [] { current() = nullptr; }, ProcessValues::Kind::Setup);
}  // namespace

ContentFetch* ContentFetch::installed() { return current(); }
void ContentFetch::install(ContentFetch* fetch) { current() = fetch; }

}  // namespace eng
