#include "menus/LevelBulding.h"

#include <algorithm>

#include "data/LangList.h"
#include "data/ScreenIndex.h"
#include "data/TextCase.h"
#include "data/TranslateVariableText.h"
#include "engine/components/Animator.h"
#include "engine/components/ScrollArea.h"
#include "engine/log/Log.h"
#include "engine/screen/Runtime.h"
#include "level/LevelAssets.h"
#include "menus/ContentGate.h"
#include "menus/LevelContent.h"
#include "ui/Click.h"

namespace {

void setShown(eng::View* v, bool shown) {
    if (v) v->setActive(shown);
}

}  // namespace

std::vector<eng::Image*> LevelBulding::shownImages(const LevelContent& content) {
    std::vector<eng::Image*> images;
    if (content.level) content.level->view().getAllInChildren(images, true);
    return images;
}

void LevelBulding::start() {
    newsaves.LoadSave();
    colindex = 0;
    const int levels = std::clamp(NumberLevels, 0, TranslateVariableText::kLevels);
    if (levels != NumberLevels)
        eng::Log::error("LevelBulding: " + std::to_string(NumberLevels) + " levels asked for, " +
                        std::to_string(levels) + " exist");
    for (int a = 0; a < levels; ++a) InstantiateLevel(a);
    ShowLevelInProgress();
    // The level a player most likely opens next: its pictures are fetched (and in a browser
    // decoded) while the list shows, so that its board opens without a wait.
    const int inProgress = newsaves.progress_ended_levels[static_cast<size_t>(LangList::translate)];
    if (inProgress >= 0 && inProgress < levels) ContentGate::prefetch(LevelAssets::pictures(inProgress));
    if (chooselevel)
        chooselevel->text = TextCase::lower(TranslateVariableText::m_chooseLevel[LangList::translate]);
}

void LevelBulding::InstantiateLevel(int a) {
    if (!LPrefs || !LContent) {
        eng::Log::error("LevelBulding: the level button template or its container is missing");
        return;
    }
    eng::View& copy = eng::instantiate(LPrefs, *LContent);
    auto* content = copy.getInChildren<LevelContent>();
    if (!content || !content->level) {
        eng::Log::error("LevelBulding: the level button template carries no LevelContent");
        return;
    }
    const int t = LangList::translate;
    const int p = newsaves.completedLevels(t);

    if (content->namesbutton)
        content->namesbutton->text = TranslateVariableText::m_level[t] + " " + std::to_string(a + 1);
    content->count = a;
    auto* bar = content->sliderlevelbutton;
    if (bar) bar->maxValue = static_cast<float>(TranslateVariableText::wordsInLevel[a]);

    std::vector<eng::Image*> images = shownImages(*content);
    eng::Image* second = images.size() > 1 ? images[1] : nullptr;
    if (content->count == p) {
        if (bar) bar->value = static_cast<float>(newsaves.indexSolvedWords[t].size());
        content->level->enabled = true;
        content->isclick = true;
    } else if (content->count < p) {
        content->isclick = true;
        if (bar) bar->value = bar->maxValue;
        if (content->check) setShown(&content->check->view(), true);
        if (second) {
            setShown(&second->view(), true);
            second->color = eng::Color::clear();
        }
        setShown(content->s_lock, false);
        content->level->enabled = false;
    } else {
        if (second) setShown(&second->view(), false);
        setShown(content->s_lock, true);
        content->level->enabled = false;
        content->level->addRefusedHandler([lock = content->s_lock] {
            if (auto* animator = lock ? lock->get<eng::Animator>() : nullptr) animator->play(kLockWiggleClip);
        });
    }

    // Looked up again: the state above shows and hides some of the button's parts.
    images = shownImages(*content);
    if (images.size() < 4)
        eng::Log::error("LevelBulding: level button " + std::to_string(a + 1) + " shows " +
                        std::to_string(images.size()) + " images, 4 are needed");
    if (colindex >= static_cast<int>(color.size())) colindex = 0;
    if (!images.empty() && !color.empty()) images[0]->color = color[colindex];
    if (images.size() >= 4 && a < static_cast<int>(childrenimage.size()))
        images[3]->picture = childrenimage[a];
    ++colindex;

    content->level->addHandler([this, a, content] { ChooseLevel(a, *content); });
}

void LevelBulding::ChooseLevel(int a, LevelContent& content) {
    // A reset while this screen shows puts the record back to level 1 a moment before the
    // screen is built again: a tap on the old open level then must not open it, or its words
    // would be recorded as level 1's.
    SaveValue current;
    current.LoadSave();
    if (a != current.completedLevels(LangList::translate)) {
        eng::Log::debug("level " + std::to_string(a + 1) + " is no longer open");
        return;
    }
    indexT = a;
    translateTextLevel = content.namesbutton ? content.namesbutton->text : std::string();
    Click::ClickSou();
    setShown(pleasewait, true);
    if (content.isclick) startRoutine(OpenBoard());
}

void LevelBulding::ShowLevelInProgress() {
    if (!LContent || LContent->childCount() == 0) return;
    auto* area = LContent->get<eng::ScrollArea>();
    if (!area) return;
    const int p = newsaves.progress_ended_levels[static_cast<size_t>(LangList::translate)];
    const size_t shown = std::min(static_cast<size_t>(std::max(p, 0)), LContent->childCount() - 1);
    eng::Runtime::current().layout();
    // Centred, so the levels before it are in view too; the layout clamps at the ends.
    const eng::Rect button = LContent->child(shown).rect;
    area->offset = button.y + button.h / 2 - LContent->rect.h / 2;
    eng::Runtime::current().layout();
}

// The board opens a few frames later, so that the please-wait panel is seen (not flashed)
// while the board's pictures are first decoded.
eng::Routine LevelBulding::OpenBoard() {
    for (int i = 0; i < kPleaseWaitFrames; ++i) co_await eng::NextFrame{};
    auto open = [] { eng::Runtime::current().openScreen(ScreenIndex::Board); };
    if (!picturesgate) {
        open();
        co_return;
    }
    // The next level's pictures are asked for as this one opens, so that it too opens
    // without a wait, and is there without a connection.
    const int next = indexT + 1 < NumberLevels ? indexT + 1 : -1;
    picturesgate->whenPresent(LevelAssets::pictures(indexT), [next, open] {
        if (next >= 0) ContentGate::prefetch(LevelAssets::pictures(next));
        open();
    });
}
