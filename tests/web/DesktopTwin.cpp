// The desktop game, headless, driven by the same tap script as the page in the browser
// test, so that the two save files can be compared record for record.
//
//   quillmere_web_twin --data-dir DIR --seed N --script FILE
//
// Script lines (blank lines and "#" comments are skipped):
//   label TEXT        tap the label that reads TEXT
//   tap PATH          tap a view by path from the screen root, or by name
//   screen N          wait for screen N to be open
//   word L LANG K     spell word K of level L's list in LANG (en, fr, ...) slice by slice
//   saved | reload    the page's own steps (the save kept, the page reloaded): here the game
//                     starts again on the same data folder for "reload"
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "board/CreateTextTile.h"
#include "data/GameSettings.h"
#include "data/TextCase.h"
#include "data/TranslateVariableText.h"
#include "engine/files/Files.h"
#include "engine/random/Random.h"
#include "engine/resources/Resources.h"
#include "level/LevelAssets.h"
#include "platform/headless/Headless.h"
#include "screens/Screens.h"

namespace {

struct Game {
    Game() : runner(std::make_unique<eng::HeadlessRunner>()), player(*runner) {
        registerScreens(runner->runtime());
        runner->runtime().openScreen(0);
        runner->stepFrames(2);
    }
    std::unique_ptr<eng::HeadlessRunner> runner;
    eng::Player player;
};

int languageIndex(const std::string& code) {
    for (int i = 0; i < TranslateVariableText::kLanguages; ++i)
        if (TranslateVariableText::fileName[static_cast<size_t>(i)] == code) return i;
    throw std::runtime_error("no language \"" + code + "\"");
}

void run(std::istream& script) {
    auto game = std::make_unique<Game>();
    std::string line;
    for (int number = 1; std::getline(script, line); ++number) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream in(line);
        std::string op;
        in >> op;
        std::string rest;
        std::getline(in >> std::ws, rest);
        try {
            if (op == "label") {
                game->player.tapLabel(rest);
                game->player.stepSeconds(0.5f);
            } else if (op == "tap") {
                game->player.tap(rest);
                game->player.stepSeconds(0.5f);
            } else if (op == "screen") {
                const int want = std::stoi(rest);
                for (int i = 0; i < 600 && game->runner->runtime().currentScreen() != want; ++i)
                    game->player.stepFrames(1);
                if (game->runner->runtime().currentScreen() != want)
                    throw std::runtime_error("screen " + rest + " did not open");
                game->player.stepSeconds(1.0f);
            } else if (op == "word") {
                std::istringstream args(rest);
                int level = 0, word = 0;
                std::string code;
                args >> level >> code >> word;
                auto words = LevelAssets::readWordList(level, languageIndex(code));
                if (word < 0 || word >= static_cast<int>(words.size())) throw std::runtime_error("no such word");
                for (const auto& slice : CreateTextTile::slicesOf(TextCase::upper(words[static_cast<size_t>(word)]))) {
                    game->player.tapLabel(slice);
                    game->player.stepSeconds(0.2f);
                }
                game->player.stepSeconds(1.0f);
            } else if (op == "reload") {
                game.reset();
                game = std::make_unique<Game>();
            } else if (op != "saved") {
                throw std::runtime_error("unknown step \"" + op + "\"");
            }
        } catch (const std::exception& e) {
            throw std::runtime_error("script line " + std::to_string(number) + " (" + line + "): " + e.what());
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::string data, scriptPath;
    uint64_t seed = 1;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string key = argv[i];
        if (key == "--data-dir") data = argv[i + 1];
        else if (key == "--seed") seed = std::stoull(argv[i + 1]);
        else if (key == "--script") scriptPath = argv[i + 1];
    }
    std::ifstream script(scriptPath);
    if (data.empty() || !script) {
        std::cerr << "usage: quillmere_web_twin --data-dir DIR --seed N --script FILE\n";
        return 2;
    }
    eng::Files::setPersistentDataPath(data);
    eng::Resources::setRoot(QUILLMERE_SOURCE_DIR "/assets");
    GameSettings::get().adsEnabled = false;
    eng::Random::seed(seed);
    try {
        run(script);
    } catch (const std::exception& e) {
        std::cerr << "quillmere_web_twin: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
