#pragma once
#include <string>
#include <vector>

namespace eng {

// Brings resource files into reach that are not there from the start: the browser fetches a
// level's pictures when the level is about to open rather than all of them before the first
// screen. A desktop front end installs none, and every file is then at hand.
class ContentFetch {
public:
    virtual ~ContentFetch() = default;
    // Starts fetching those of `files` (full paths, as Resources gives them) that are
    // neither at hand nor on their way. Returns at once.
    virtual void request(const std::vector<std::string>& files) = 0;
    // Whether `file` can be read now.
    virtual bool present(const std::string& file) = 0;
    // Whether the last fetch of `file` failed (a new request tries again).
    virtual bool failed(const std::string& file) = 0;

    // The front end's, or null when it has none. The front end keeps it alive.
    static ContentFetch* installed();
    static void install(ContentFetch* fetch);
};

}  // namespace eng
