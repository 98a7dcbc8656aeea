#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/behaviour/Behaviour.h"
#include "engine/components/Label.h"
#include "engine/view/View.h"

// The start screen's save-file window, offered only where the front end can move files in
// and out (eng::FileTransfer): the player downloads the save file, or brings one from
// another device. A file brought in replaces the save only once the game's own reader has
// read a record from it; a refused one leaves the save as it was and says so in the window.
class SaveFileMenu : public eng::Cloneable<SaveFileMenu, eng::Behaviour> {
public:
    eng::View* window = nullptr;  // hidden until Show()
    eng::Label* title = nullptr;
    eng::Label* explain = nullptr;
    eng::Label* download = nullptr;  // the download button's caption
    eng::Label* load = nullptr;      // the load button's caption
    eng::Label* status = nullptr;    // what the last action came to, empty at first
    // After a file replaced the save, with the text to tell the player (in the language of
    // the save now in place); the screens reopen the game from it.
    std::function<void(const std::string& told)> onReplaced;

    void start() override;
    void update(float dt) override;
    // A picked file arrives between frames, outside the game's own input.
    double secondsUntilDue() const override;

    void Show();
    void Download();
    void Load();

    bool invoke(std::string_view operation) override;
    void references(eng::References& r) override { r(window, title, explain, download, load, status); }

private:
    void take(const std::string& bytes);
    void say(const std::string& text);
    bool waiting_ = false;
};
