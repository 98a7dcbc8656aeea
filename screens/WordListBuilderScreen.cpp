#include "engine/components/Button.h"
#include "engine/components/Image.h"
#include "engine/components/Label.h"
#include "engine/resources/Resources.h"
#include "level/LevelAssets.h"
#include "level/builder/CreateTXT.h"
#include "screens/Screens.h"
#include "screens/Style.h"

// "TextCreatesc", the development screen that writes every level's word lists from the master
// word files when it opens; RUN AGAIN reopens it.
void buildWordListBuilderScreen(eng::View& root) {
    auto& screen = root.addChild("TextCreatesc", {0, 0, 1080, 1920});
    screen.add<eng::Image>().color = Style::background;

    auto& header = screen.addChild("Header", {0, 0, 1080, 300});
    header.add<eng::Image>().color = Style::backgroundTop;
    Style::addLabel(header, "Title", {60, 90, 960, 140}, "Word lists", Style::title, Style::white);

    auto& card = Style::addCard(screen, "Card", {90, 420, 900, 700});
    // "<root>/levels/level_" for the game's assets: the level number follows directly.
    std::string prefix = eng::Resources::root() + "/" + LevelAssets::levelFolder(0);
    prefix.pop_back();
    std::string levels = prefix.substr(0, prefix.size() - 7);  // without "/level_"
    auto& where = Style::addLabel(card, "Folder", {50, 50, 800, 200}, levels, Style::textSmall, Style::inkSoft);
    where.get<eng::Label>()->wrap = true;
    auto& status = Style::addLabel(card, "Status", {50, 280, 800, 360}, "", Style::text);
    status.get<eng::Label>()->wrap = true;

    auto& builder = screen.add<CreateTXT>();
    builder.num = 0;
    builder.max = 50;
    builder.pt = prefix;
    builder.status = status.get<eng::Label>();

    auto& again = Style::addButton(screen, "RunAgain", {240, 1300, 600, 160}, "RUN AGAIN");
    again.get<eng::Button>()->addHandler([&builder] { builder.REload(); });
}
