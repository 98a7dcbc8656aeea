#include "screens/SoundView.h"

#include <string>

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

eng::Image& addShape(eng::View& parent, const std::string& name, eng::Rect rect, eng::Color color,
                     float radius, float rotation = 0) {
    auto& v = parent.addChild(name, rect);
    v.clip.rotation = rotation;
    auto& image = v.add<eng::Image>(color, radius);
    image.raycastTarget = false;
    return image;
}

// One state of the switch, in a box of `size`, on its own face colour: a speaker (a square
// magnet and a cone cut into a trapezoid by two face-coloured corners) with volume bars when
// on, a cross when off.
eng::View& addState(eng::View& button, const char* name, float size, bool on) {
    auto& state = button.addChild(name, {0, 0, size, size});
    const float u = size / 10;
    const eng::Color face = on ? Style::positive : Style::quiet;
    const eng::Color ink = Style::white;
    addShape(state, "Face", {0, 0, size, size}, face, size / 2);
    addShape(state, "Cone", {3.0f * u, 2.6f * u, 2.0f * u, 4.8f * u}, ink, 0.3f * u);
    const float cut = 2.3f * u;
    addShape(state, "CutTop", {3.0f * u - cut / 2, 2.6f * u - cut / 2, cut, cut}, face, 0, 45);
    addShape(state, "CutBottom", {3.0f * u - cut / 2, 7.4f * u - cut / 2, cut, cut}, face, 0, 45);
    addShape(state, "Magnet", {1.8f * u, 4.0f * u, 1.5f * u, 2.0f * u}, ink, 0.3f * u);
    if (on) {
        for (int i = 0; i < 3; ++i) {
            const float h = (1.6f + 1.2f * static_cast<float>(i)) * u;
            addShape(state, "Bar" + std::to_string(i), {(5.8f + 0.95f * static_cast<float>(i)) * u, 5.0f * u - h / 2, 0.6f * u, h},
                     ink, 0.3f * u);
        }
    } else {
        for (float angle : {45.0f, -45.0f})
            addShape(state, angle > 0 ? "CrossA" : "CrossB", {5.6f * u, 4.65f * u, 2.6f * u, 0.7f * u}, ink,
                     0.35f * u, angle);
    }
    return state;
}

}  // namespace

eng::View& addSoundSwitch(eng::View& parent, eng::Rect rect) {
    auto& button = parent.addChild("SoundSwitch", rect);
    auto& shadow = button.addChild("Shadow", {0, 8, rect.w, rect.h});
    shadow.add<eng::Image>(Style::shadow, rect.h / 2).raycastTarget = false;
    auto& logic = button.add<ButtonSoundLogic>();
    logic.iftrue = &addState(button, "SoundOn", rect.w, true);
    logic.ifalse = &addState(button, "SoundOff", rect.w, false);
    auto& click = button.add<Click>();
    button.add<eng::Button>().addHandler([&logic, &click] {
        logic.IftrueOrfalse();
        click.ClickSou2();  // heard only when the switch has just turned sound on
    });
    return button;
}
