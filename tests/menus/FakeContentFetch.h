/*
 * Keeps three sets of file names, requested, arrived and failing, and answers the game's questions
 * from them; a test plays the network by calling arrive() or inserting into failing.
 */
#pragma once
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/backend/ContentFetch.h"

// A front end that fetches pictures, as the browser does: nothing listed is at hand until
// a test lets it arrive.
class FakeContentFetch : public eng::ContentFetch {
public:
    FakeContentFetch() { install(this); }
    ~FakeContentFetch() override { install(nullptr); }
    // The destructor of a copy would uninstall the original as well, so copying is ruled out.
    FakeContentFetch(const FakeContentFetch&) = delete;
    FakeContentFetch& operator=(const FakeContentFetch&) = delete;

    // Asking again clears an earlier failure, so a retry starts afresh.
    void request(const std::vector<std::string>& files) override {
        for (const auto& f : files) {
            requested.insert(f);
            failing.erase(f);
        }
    }
    bool present(const std::string& file) override { return arrived.count(file) > 0; }
    bool failed(const std::string& file) override { return failing.count(file) > 0; }
    // Takes the first count files, so 30 and then 50 of the same list leaves all 50 in; a count
    // past the end is cut to the list's size.
    void arrive(const std::vector<std::string>& files, size_t count) {
        for (size_t i = 0; i < std::min(count, files.size()); ++i) arrived.insert(files[i]);
    }
    bool asked(const std::vector<std::string>& files) const {
        return std::all_of(files.begin(), files.end(), [&](const std::string& f) { return requested.count(f) > 0; });
    }

    std::set<std::string> requested, arrived, failing;
};
