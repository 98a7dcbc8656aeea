#pragma once
#include <string>
#include <vector>

// Finds the game's assets folder: the one named on the command line, else the first that
// exists of: assets/ beside the program, ../share/quillmere/assets beside it (a moved
// installation), the source tree's assets/ (a build that was not installed), and the
// installed data folder.
class AssetLocator {
public:
    struct Found {
        std::string folder;  // empty when none was found
        std::string error;   // what went wrong, naming the paths
    };
    static Found find(const std::string& explicitFolder, const std::string& programPath);
    // The candidate folders, in the order they are tried.
    static std::vector<std::string> candidates(const std::string& programPath);
    // The running program's own path (/proc/self/exe), or argv[0] when that is unreadable.
    static std::string programPath(const char* argv0);
};
