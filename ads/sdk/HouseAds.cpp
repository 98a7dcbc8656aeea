/*
 * Holds the house ads and the overlay captions in constant tables, seven strings to a row, and
 * picks the string for the current language on every call, so a change of language shows the next
 * time a text is fetched. Ads are addressed by a running index that callers increase without
 * limit. offeredFrom() moves such an index past an ad that is not worth showing, and at() wraps
 * the result into the table.
 */
#include "ads/sdk/HouseAds.h"

#include <algorithm>

#include "data/LangList.h"
#include "data/PlayerChoices.h"

namespace {

using Row = std::array<std::string, 7>;

// Clamped because the result indexes rows of exactly seven strings without a further check: -1
// gives column 0 and 9 gives column 6.
int language() { return std::clamp(LangList::translate, 0, 6); }

// The position in this table is the ad's index, so reordering the entries changes the order in
// which they are shown and which one comes first. Only the first entry sets suggestsBigTiles; the
// others end at the colour and keep the default of false, which makes them eligible whatever the
// tile setting is.
const std::vector<HouseAd> kAds = {
    {Row{"Try the big tiles!", "Essayez les grandes tuiles !", "Попробуйте большие плитки!",
         "¡Prueba las fichas grandes!", "Experimente as peças grandes!",
         "Probier die großen Steine!", "Prova le tessere grandi!"},
     Row{"Bigger letters, easier taps: switch on big tiles on the start screen.",
         "Des lettres plus grandes, plus faciles à toucher : activez les grandes tuiles sur "
         "l'écran d'accueil.",
         "Крупнее буквы, проще нажимать: включите большие плитки на стартовом экране.",
         "Letras más grandes y fáciles de tocar: activa las fichas grandes en la pantalla de "
         "inicio.",
         "Letras maiores, toques mais fáceis: ative as peças grandes na tela inicial.",
         "Größere Buchstaben, leichter zu tippen: schalte auf dem Startbildschirm große Steine "
         "ein.",
         "Lettere più grandi, tocchi più facili: attiva le tessere grandi nella schermata "
         "iniziale."},
     {"BI", "G"},
     {0.98f, 0.55f, 0.16f, 1},
     true},
    {Row{"Quillmere in six other languages", "Quillmere en six autres langues",
         "Quillmere ещё на шести языках", "Quillmere en otros seis idiomas",
         "Quillmere em outros seis idiomas", "Quillmere in sechs weiteren Sprachen",
         "Quillmere in altre sei lingue"},
     Row{"Every language has its own 50 levels. Change the language on the start screen.",
         "Chaque langue a ses 50 niveaux. Changez de langue sur l'écran d'accueil.",
         "В каждом языке свои 50 уровней. Сменить язык можно на стартовом экране.",
         "Cada idioma tiene sus propios 50 niveles. Cambia el idioma en la pantalla de inicio.",
         "Cada idioma tem os seus 50 níveis. Mude o idioma na tela inicial.",
         "Jede Sprache hat ihre eigenen 50 Level. Wechsle die Sprache auf dem Startbildschirm.",
         "Ogni lingua ha i suoi 50 livelli. Cambia lingua nella schermata iniziale."},
     {"EN", "FR", "RU", "ES", "PT", "DE", "IT"},
     {0.33f, 0.62f, 0.98f, 1}},
    {Row{"Stuck on a word?", "Bloqué sur un mot ?", "Не получается слово?",
         "¿Atascado con una palabra?", "Empacou numa palavra?", "Hängst du bei einem Wort?",
         "Bloccato su una parola?"},
     Row{"Tap its photo, then take a hint: the next slice or the whole word.",
         "Touchez sa photo, puis prenez un indice : le morceau suivant ou le mot entier.",
         "Нажмите на его фото и возьмите подсказку: следующую часть или всё слово.",
         "Toca su foto y pide una pista: el siguiente trozo o la palabra entera.",
         "Toque na foto dela e peça uma dica: o próximo pedaço ou a palavra inteira.",
         "Tippe auf sein Foto und nimm einen Tipp: das nächste Stück oder das ganze Wort.",
         "Tocca la sua foto e chiedi un aiuto: il pezzo successivo o la parola intera."},
     {"CA", "?"},
     {0.22f, 0.74f, 0.40f, 1}},
    {Row{"Shuffle for free", "Mélangez gratuitement", "Перемешивание бесплатно", "Mezcla gratis",
         "Embaralhe de graça", "Mischen ist gratis", "Mescola gratis"},
     Row{"Can't see the word? Mix up the grid as often as you like.",
         "Vous ne voyez pas le mot ? Mélangez la grille autant de fois que vous voulez.",
         "Не видите слово? Перемешивайте поле сколько угодно.",
         "¿No ves la palabra? Mezcla la cuadrícula tantas veces como quieras.",
         "Não encontra a palavra? Embaralhe a grade quantas vezes quiser.",
         "Du siehst das Wort nicht? Misch das Feld, so oft du willst.",
         "Non vedi la parola? Mescola la griglia tutte le volte che vuoi."},
     {"ER", "FL", "OW"},
     {0.42f, 0.33f, 0.85f, 1}},
};

// The rows must stay in the order of the HouseAds::Text enumerators, because text() turns the
// enumerator straight into a row number. The two countdown rows need their "{}" in every language,
// or format() would have no place for the seconds.
const std::array<Row, 8> kTexts = {
    Row{"AD", "PUB", "РЕКЛАМА", "ANUNCIO", "ANÚNCIO", "ANZEIGE", "PUBBLICITÀ"},
    Row{"Reward in {} s", "Récompense dans {} s", "Награда через {} с", "Recompensa en {} s",
        "Recompensa em {} s", "Belohnung in {} s", "Premio tra {} s"},
    Row{"Close in {} s", "Fermer dans {} s", "Закрыть через {} с", "Cerrar en {} s",
        "Fechar em {} s", "Schließen in {} s", "Chiudi tra {} s"},
    Row{"Close the video?", "Fermer la vidéo ?", "Закрыть видео?", "¿Cerrar el vídeo?",
        "Fechar o vídeo?", "Video schließen?", "Chiudere il video?"},
    Row{"You will lose your reward.", "Vous perdrez votre récompense.", "Вы потеряете награду.",
        "Perderás tu recompensa.", "Você perderá sua recompensa.",
        "Dann bekommst du keine Belohnung.", "Perderai il premio."},
    Row{"KEEP WATCHING", "CONTINUER", "СМОТРЕТЬ ДАЛЬШЕ", "SEGUIR VIENDO", "CONTINUAR VENDO",
        "WEITERSCHAUEN", "CONTINUA A GUARDARE"},
    Row{"CLOSE", "FERMER", "ЗАКРЫТЬ", "CERRAR", "FECHAR", "SCHLIESSEN", "CHIUDI"},
    Row{"VIDEO", "VIDÉO", "ВИДЕО", "VÍDEO", "VÍDEO", "VIDEO", "VIDEO"},
};

}  // namespace

const std::vector<HouseAd>& HouseAds::all() { return kAds; }

// With four ads, index 5 gives 5 % 4 = 1, the second ad. The reference points into the constant
// table, so a caller may keep its address, as VideoAdState does.
const HouseAd& HouseAds::at(size_t index) { return kAds[index % kAds.size()]; }

// Tries each ad once, starting at `index`, and returns the first that passes. The returned index
// is not wrapped: with big tiles on, index 4 stands for ad 0, which is passed over, so the result
// is 5 and at(5) gives ad 1. A caller can therefore store the result plus one and carry on from
// there.
size_t HouseAds::offeredFrom(size_t index) {
    for (size_t i = index; i < index + kAds.size(); ++i)
        if (!(at(i).suggestsBigTiles && PlayerChoices::sizeTiles == 1)) return i;
    // Taken only when every ad was ruled out; the caller still gets an index that at() accepts.
    return index;
}

const std::string& HouseAds::headline(const HouseAd& ad) { return ad.headline[language()]; }

const std::string& HouseAds::body(const HouseAd& ad) { return ad.body[language()]; }

const std::string& HouseAds::text(Text key) { return kTexts[static_cast<size_t>(key)][language()]; }

// Replaces the first "{}" only, so CloseIn with 5 reads "Close in 5 s" in English; a text without
// the marker comes back unchanged.
std::string HouseAds::format(Text key, int number) {
    std::string s = text(key);
    if (auto at = s.find("{}"); at != std::string::npos) s.replace(at, 2, std::to_string(number));
    return s;
}
