/*
 * Hands the current save out as a file and takes a picked file in as the new save. Picking spans
 * frames: Load sets waiting_ and opens the pick, update polls for the bytes, and take passes them
 * to SaveFileExchange. Refusals and write errors appear in status, while a successful replacement
 * is reported through onReplaced.
 */
#include "menus/SaveFileMenu.h"

#include <algorithm>

#include "data/LangList.h"
#include "data/MenuNoticeTexts.h"
#include "engine/backend/FileTransfer.h"
#include "engine/log/Log.h"
#include "save/SaveFileExchange.h"
#include "save/SaveValue.h"
#include "ui/WindowsPrefab.h"

namespace {

// Clamped so that an unset language such as -1 reads the first text instead of indexing outside
// the array.
size_t languageIndex(int language) { return static_cast<size_t>(std::clamp(language, 0, GameCounts::kLanguages - 1)); }

const std::string& inLanguage(const std::array<std::string, GameCounts::kLanguages>& texts) { return texts[languageIndex(LangList::translate)]; }

}  // namespace

void SaveFileMenu::start() {
    if (title) title->text = inLanguage(MenuNoticeTexts::saveFileTitle);
    if (explain) explain->text = inLanguage(MenuNoticeTexts::saveFileExplain);
    if (download) download->text = inLanguage(MenuNoticeTexts::saveFileDownload);
    if (load) load->text = inLanguage(MenuNoticeTexts::saveFileLoad);
}

void SaveFileMenu::Show() {
    say("");
    WindowsPrefab::ShowWindow(window, "reglamentwindow_anim");
}

void SaveFileMenu::Download() {
    eng::FileTransfer* transfer = eng::FileTransfer::installed();
    auto bytes = SaveFileExchange::currentBytes();
    // Both causes show the player the same notice; only the log tells them apart.
    if (!transfer || !bytes) {
        eng::Log::error(transfer ? "there is no save file to download yet" : "this platform cannot hand out files");
        say(inLanguage(MenuNoticeTexts::saveFileNotWritten));
        return;
    }
    say(inLanguage(transfer->offer(SaveFileExchange::kFileName, *bytes) ? MenuNoticeTexts::saveFileDownloaded
                                                                         : MenuNoticeTexts::saveFileNotWritten));
}

void SaveFileMenu::Load() {
    eng::FileTransfer* transfer = eng::FileTransfer::installed();
    if (!transfer) return;
    say("");
    // Stays set until take() receives bytes, so update keeps asking for as long as no file has
    // been picked.
    waiting_ = true;
    transfer->pick();
}

void SaveFileMenu::update(float) {
    eng::FileTransfer* transfer = eng::FileTransfer::installed();
    if (!waiting_ || !transfer) return;
    if (auto picked = transfer->takePicked()) take(*picked);
}

// While a pick is pending a frame is wanted within a tenth of a second, so that update gets to
// poll; otherwise the base class decides.
double SaveFileMenu::secondsUntilDue() const { return waiting_ ? 0.1 : Behaviour::secondsUntilDue(); }

void SaveFileMenu::take(const std::string& bytes) {
    // Cleared before the outcome is known, so a refused file ends the polling as well and the
    // player has to start Load again.
    waiting_ = false;
    SaveFileExchange::Result result = SaveFileExchange::replaceWith(bytes);
    switch (result.outcome) {
    case SaveFileExchange::Outcome::Refused: say(inLanguage(MenuNoticeTexts::saveFileRefused)); return;
    case SaveFileExchange::Outcome::NotWritten: say(inLanguage(MenuNoticeTexts::saveFileNotWritten)); return;
    case SaveFileExchange::Outcome::Replaced: break;
    }
    // Told in the language of the save now in place, which the game is about to take up.
    SaveValue now;
    now.LoadSave();
    // A save with no language chosen holds -1 and falls back to the language now in use, as does a
    // number past the last language.
    const int language = now.languageCount >= 0 && now.languageCount < GameCounts::kLanguages ? now.languageCount : LangList::translate;
    if (onReplaced) onReplaced(MenuNoticeTexts::saveFileLoaded[languageIndex(language)]);
}

void SaveFileMenu::say(const std::string& text) {
    if (status) status->text = text;
}

// The result tells whether the name was known, not whether the action worked: "Download" gives
// true even when there was no file to hand out.
bool SaveFileMenu::invoke(std::string_view operation) {
    if (operation == "Show") Show();
    else if (operation == "Download") Download();
    else if (operation == "Load") Load();
    else return false;
    return true;
}
