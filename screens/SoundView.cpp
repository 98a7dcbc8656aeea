#include "screens/SoundView.h"

#include "engine/components/AudioSource.h"
#include "engine/components/Button.h"
#include "engine/components/Image.h"
#include "engine/resources/Resources.h"
#include "engine/screen/Runtime.h"
#include "screens/Style.h"
#include "ui/ButtonSoundLogic.h"
#include "ui/Click.h"
#include "ui/DontDestroySound.h"
#include "ui/SoundClass.h"

void ensureSoundView(eng::View& screenRoot) {
    // souStatus is refreshed by every Click that starts, so each screen brings its own.
    screenRoot.addChild("clicksettings").add<Click>();
    if (eng::Runtime::exists() && eng::Runtime::current().findView("soundgame")) return;
    if (screenRoot.find("soundgame")) return;

    auto& holder = screenRoot.addChild("soundgame");
    holder.add<eng::AudioSource>(eng::Resources::file("sounds/click.wav"));
    holder.add<DontDestroySound>();
    holder.addChild("complete").add<eng::AudioSource>(eng::Resources::file("sounds/complete.wav"));
}

void ensureSoundView() { ensureSoundView(eng::Runtime::current().root()); }

void addLevelCompleteSound(SoundClass& sound) {
    // Looked up when it plays: the holder has moved to the persistent layer by then, and
    // the jingle goes on while the player leaves the board.
    sound.soundS.listeners.push_back([] {
        if (!eng::Runtime::exists()) return;
        eng::View* holder = eng::Runtime::current().findView("soundgame");
        eng::View* complete = holder ? holder->find("complete") : nullptr;
        if (auto* source = complete ? complete->get<eng::AudioSource>() : nullptr) source->play();
    });
}

namespace {

// A speaker drawn from shapes, centred in a box of `size`: the box and its cone.
void addSpeaker(eng::View& parent, float size, eng::Color ink) {
    const float unit = size / 10;
    auto& box = parent.addChild("Box", {unit * 2.0f, unit * 3.8f, unit * 1.6f, unit * 2.4f});
    box.add<eng::Image>(ink, unit * 0.3f).raycastTarget = false;
    auto& cone = parent.addChild("Cone", {unit * 2.4f, unit * 3.0f, unit * 2.6f, unit * 4.0f});
    cone.clip.rotation = 0;
    cone.add<eng::Image>(ink, unit * 0.5f).raycastTarget = false;
}

eng::View& addState(eng::View& button, const char* name, eng::Rect rect, bool on) {
    auto& state = button.addChild(name, {0, 0, rect.w, rect.h});
    const float size = rect.w;
    const float unit = size / 10;
    state.addChild("Face", {0, 0, rect.w, rect.h})
        .add<eng::Image>(on ? Style::positive : Style::quiet, rect.h / 2)
        .raycastTarget = false;
    addSpeaker(state, size, Style::white);
    if (on) {
        for (int i = 0; i < 3; ++i) {
            const float barH = unit * (1.4f + 1.0f * i);
            auto& bar = state.addChild("Bar" + std::to_string(i),
                                       {unit * (5.6f + 0.9f * i), size / 2 - barH / 2, unit * 0.55f, barH});
            bar.add<eng::Image>(Style::white, unit * 0.27f).raycastTarget = false;
        }
    } else {
        auto& slash = state.addChild("Slash", {unit * 1.2f, size / 2 - unit * 0.4f, unit * 7.6f, unit * 0.8f});
        slash.clip.rotation = 45;
        slash.add<eng::Image>(eng::Color{0.85f, 0.20f, 0.25f, 1}, unit * 0.4f).raycastTarget = false;
    }
    return state;
}

}  // namespace

eng::View& addSoundSwitch(eng::View& parent, eng::Rect rect) {
    auto& button = parent.addChild("SoundSwitch", rect);
    auto& shadow = button.addChild("Shadow", {0, 8, rect.w, rect.h});
    shadow.add<eng::Image>(Style::shadow, rect.h / 2).raycastTarget = false;
    auto& logic = button.add<ButtonSoundLogic>();
    logic.iftrue = &addState(button, "SoundOn", rect, true);
    logic.ifalse = &addState(button, "SoundOff", rect, false);
    auto& click = button.add<Click>();
    button.add<eng::Button>().addHandler([&logic, &click] {
        logic.IftrueOrfalse();
        click.ClickSou2();  // heard only when the switch has just turned sound on
    });
    return button;
}
