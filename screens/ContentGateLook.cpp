/*
 * Adds a progress bar to an existing panel and hands both to a gate component on the root, and
 * separately collects one picture name per level from the level data.
 */
#include "screens/ContentGateLook.h"

#include <algorithm>

#include "data/GameCounts.h"
#include "data/LangList.h"
#include "data/MenuNoticeTexts.h"
#include "data/TranslateVariableText.h"
#include "engine/backend/ContentFetch.h"
#include "engine/components/ProgressBar.h"
#include "level/LevelAssets.h"
#include "menus/ContentGate.h"
#include "screens/NoticeLine.h"
#include "screens/Style.h"

ContentGate* addContentGate(eng::View& root, eng::View& panel) {
    if (!eng::ContentFetch::installed()) return nullptr;
    auto& gate = root.addChild("ContentGate").add<ContentGate>();
    gate.panel = &panel;
    // The bar goes on the card's body if there is one, otherwise straight on the panel. Its place
    // is taken from the holder's size at this moment: it starts 56 above the bottom edge and is 24
    // high, which leaves 32 below it.
    eng::View* card = panel.findPath("Card/Body");
    eng::View& holder = card ? *card : panel;
    auto& bar = holder.addChild("Progress", {100, holder.rect.h - 56, holder.rect.w - 200, 24});
    bar.setActive(false);
    auto& progress = bar.add<eng::ProgressBar>();
    progress.backColor = {0.90f, 0.88f, 0.94f, 1};
    progress.fillColor = Style::positive;
    progress.cornerRadius = 12;
    gate.bar = &progress;
    gate.onFailed = [] {
        // The language is read when the fetch fails, not when the gate is built, and the clamp
        // keeps a negative or too large index inside the text table.
        showNoticeLine(
            MenuNoticeTexts::contentNotFetched[static_cast<size_t>(std::clamp(LangList::translate, 0, GameCounts::kLanguages - 1))]);
    };
    return &gate;
}

std::vector<std::string> levelListPictures() {
    std::vector<std::string> out;
    out.reserve(TranslateVariableText::kLevels);
    for (int a = 0; a < TranslateVariableText::kLevels; ++a) {
        auto pictures = LevelAssets::pictures(a);
        // A level without pictures still adds an empty string, so entry a always belongs to level
        // a.
        out.push_back(pictures.empty() ? std::string() : pictures.front());
    }
    return out;
}
