/*
 * Turns the command line into one of three outcomes: text printed and exit 0, a complaint on
 * stderr with exit 2 for bad arguments or 1 for no assets folder, or the game run with its own
 * exit code.
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/AssetLocator.h"
#include "app/CommandLine.h"
#include "app/GameApp.h"

int main(int argc, char** argv) {
    // With argc 0 the offset is 0, giving an empty list; argv + 1 would start past the end.
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    CommandLine::Result parsed = CommandLine::parse(args);
    switch (parsed.action) {
        case CommandLine::Action::Help: std::cout << CommandLine::usage(); return 0;
        case CommandLine::Action::Version: std::cout << "quillmere " QUILLMERE_VERSION "\n"; return 0;
        case CommandLine::Action::Error:
            std::cerr << "quillmere: " << parsed.error << "\n\n" << CommandLine::usage();
            return 2;
        case CommandLine::Action::Run: break;
    }
    AppOptions& options = parsed.options;
    AssetLocator::Found assets =
        AssetLocator::find(options.assetsDir.value_or(""), AssetLocator::programPath(argc > 0 ? argv[0] : nullptr));
    if (assets.folder.empty()) {
        std::cerr << "quillmere: " << assets.error << '\n';
        return 1;
    }
    // The options are given away here, so the assets lookup has to read assetsDir first.
    return GameApp(std::move(options), assets.folder).run();
}
