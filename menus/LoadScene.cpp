/*
 * Turns direct calls and "name:index" strings into requests for a screen. invoke picks the member
 * function by the name before the colon, and calls it only if the whole rest is a number of zero
 * or more.
 */
#include "menus/LoadScene.h"

#include <charconv>

#include "ads/AdsManager.h"
#include "engine/log/Log.h"
#include "engine/screen/Runtime.h"
#include "save/SavesXMLLogic.h"

void LoadScene::Loadingnext(int i) { eng::Runtime::current().openScreen(i); }

void LoadScene::AdLoadingnext(int i) {
    AdsManager::HideBanner();
    eng::Runtime::current().openScreen(i);
}

void LoadScene::LoadingLangScene(int i) {
    // Read afresh, so that saving the whole record changes the language alone and does not put
    // back older values held here.
    newsaves.LoadSave();
    newsaves.languageCount = -1;
    SavesXMLLogic::SavesValues(newsaves);
    eng::Runtime::current().openScreen(i);
}

bool LoadScene::invoke(std::string_view operation) {
    const auto colon = operation.find(':');
    if (colon == std::string_view::npos) return false;
    const std::string_view name = operation.substr(0, colon);
    const std::string_view arg = operation.substr(colon + 1);
    void (LoadScene::*op)(int) = nullptr;
    if (name == "Loadingnext")
        op = &LoadScene::Loadingnext;
    else if (name == "AdLoadingnext")
        op = &LoadScene::AdLoadingnext;
    else if (name == "LoadingLangScene")
        op = &LoadScene::LoadingLangScene;
    else
        return false;

    int index = 0;
    auto [end, ec] = std::from_chars(arg.data(), arg.data() + arg.size(), index);
    // "1" passes; "1x" stops before the end, an empty argument gives an error code and "-1" is
    // below zero. The result is still true, since the name was recognised.
    if (ec != std::errc() || end != arg.data() + arg.size() || index < 0) {
        eng::Log::error("LoadScene: \"" + std::string(operation) + "\" names no screen index");
        return true;
    }
    (this->*op)(index);
    return true;
}
