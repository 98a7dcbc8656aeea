/*
 * Holds the words the player reads, apart from the rows that two components bring with them. The
 * single texts are constant and can be read by language index as they stand. The three row tables
 * at the end are writable and begin empty: TextVictory and HintsPanelTranslate fill them on start,
 * and a registered callback empties them again. Precomposed letters matter because TextCase works
 * on one code point at a time, so "É" counts as one and changes case as one.
 */
#include "data/TranslateVariableText.h"

#include "engine/process/ProcessValues.h"

// The text catalogue: every caption in the seven languages, in language order (English,
// French, Russian, Spanish, Portuguese, German, Italian). UTF-8, precomposed.

const TranslateVariableText::Text TranslateVariableText::m_play = {
    "PLAY", "JOUER", "ИГРАТЬ", "JUGAR", "JOGAR", "SPIEL", "GIOCARE"};
// "Sprache" keeps its German capital here, but the lower-cased display turns it into "sprache".
const TranslateVariableText::Text TranslateVariableText::m_languageLabel = {
    "language", "langue", "язык", "lengua", "língua", "Sprache", "lingua"};
const TranslateVariableText::Text TranslateVariableText::sizetile2 = {
    "standard", "norme", "стандартный", "norma", "padrão", "standard", "standard"};
// TextCase::upper would leave the "ß" of "groß" as it is and give "GROß", so an upper-case display
// needs another wording.
const TranslateVariableText::Text TranslateVariableText::sizetile3 = {
    "big", "grand", "большой", "grande", "grande", "groß", "grande"};
// Shown lower-cased like m_languageLabel, so the capital of "Ebene" does not reach the screen.
const TranslateVariableText::Text TranslateVariableText::m_chooseLevel = {
    "choose level",
    "choisir niveau",
    "выбери уровень",
    "eligir el nivel",
    "escolher o nível",
    "Ebene wählen",
    "scegliere il livello",
};
// The number follows the word in every language: 7 gives "level 7" or "уровень 7". A wording that
// needs the number first would not fit.
const TranslateVariableText::Text TranslateVariableText::m_level = {
    "level", "niveau", "уровень", "nivel", "nível", "Ebene", "livello"};
// Opens the progress line, so it has to read well before a number: three words found out of ten
// give "solved 3 of 10", and in French "mot 3 de 10".
const TranslateVariableText::Text TranslateVariableText::m_solved = {
    "solved", "mot", "найдено", "resuelto", "resolvido", "gelöst", "risolto"};
// Stands between the two numbers of the progress line; the spaces around it are added when the
// line is joined, so none belong here.
const TranslateVariableText::Text TranslateVariableText::m_of = {
    "of", "de", "из", "de", "de", "von", "di"};
// HintsPanelTranslate passes this through TextCase::upper, which leaves these capitals unchanged,
// so a lower-case entry would look the same on the panel.
const TranslateVariableText::Text TranslateVariableText::m_help = {
    "HELP", "AIDE", "ПОДСКАЗКА", "AYUDA", "AJUDA", "HILFE", "ASSISTENZA"};
// Takes the place of a number for the third offer: the hints panel prints prices from smallHint
// and bigHint for the first two and this word for the shuffle.
const TranslateVariableText::Text TranslateVariableText::m_free = {
    "free", "gratuit", "даром", "gratuito", "grátis", "kostenlos", "gratis"};
// TextVictory shows this text without changing its case, so the capitals have to be stored here.
const TranslateVariableText::Text TranslateVariableText::m_nxt = {
    "NEXT", "SUIVANT", "ДАЛЬШЕ", "SIGUIENTE", "PRÓXIMO", "NÄCHSTE", "CONTINUARE"};
const TranslateVariableText::Text TranslateVariableText::m_rules = {
    "RULES", "RÈGLEMENTS", "ПРАВИЛА", "REGLAS", "REGRAS", "REGELN", "REGOLAMENTO"};
// The Russian entry looks like the Latin ones but is different text: its two letters take four
// bytes, and comparing it with "ok" fails.
const TranslateVariableText::Text TranslateVariableText::m_ok = {
    "ok", "ok", "ок", "ok", "ok", "ok", "ok"};
const TranslateVariableText::Text TranslateVariableText::m_rate = {
    "RATE", "CRITIQUER", "ОТЗЫВ", "CRITICAR", "AVALIAR", "BEWERTEN", "CRITICARE"};
// One text serves both the button and the window title, so a longer wording has to fit in both
// places.
const TranslateVariableText::Text TranslateVariableText::m_reset = {
    "RESET", "RESET", "ОЧИСТИТЬ", "RESET", "RESETAR", "ZURÜCKSTELLEN", "RESET"};
const TranslateVariableText::Text TranslateVariableText::sizetile1 = {
    "choose the size of the game tiles",
    "choisissez la taille des tuiles de jeu",
    "выбери размер игровых плиток",
    "elija el Tamaño de las fichas del juego",
    "escolha o tamanho jogos de blocos",
    "wählen Sie die Größe der Spielsteine",
    "scegli la dimensione delle piastrelle di gioco",
};
const TranslateVariableText::Text TranslateVariableText::moreGametext = {
    "Our other games",
    "Nos autres jeux",
    "Наши другие игры",
    "Nuestros otros juegos",
    "Nossos outros jogos",
    "Unsere anderen Spiele",
    "I nostri altri giochi",
};
// The dots are three separate full stops and not the single ellipsis character, so they count as
// three code points.
const TranslateVariableText::Text TranslateVariableText::pleasewait = {
    "please wait...",
    "s'il vous plaît attendez...",
    "пожалуйста подождите...",
    "por favor, espere...",
    "por favor aguarde...",
    "bitte warten sie...",
    "vi prego, aspettate...",
};
// Only the first three rows force a line break. The Spanish, Portuguese, German and Italian rows
// have no "\n", so where they break is left to the label.
const TranslateVariableText::Text TranslateVariableText::m_eraseWarning = {
    "All progress\nwill be erased!",
    "Tout progres\nsera effacé!",
    "Все уровни\nбудут очищены!",
    "¡Todo progreso sera borrado!",
    "Todo progresso será apagado!",
    "Alle Fortschritte werden gelöscht!",
    "Tutti i livelli saranno azzerati!",
};
// Stored in mixed case although the button shows it in capitals; the change of case happens at
// display, so the wording can be edited here in normal spelling.
const TranslateVariableText::Text TranslateVariableText::m_rate2 = {
    "No a few minutes is not a pity",
    "Non quelques minutes n' est pas pathétique",
    "Нет пару минут не жалко",
    "No, un par de minutos no es patético.",
    "Não há um par de minutos, não é uma pena",
    "Kein paar Minuten nicht schade",
    "No un paio di minuti non è patetico",
};
// Upper-casing leaves "¿" and "¡" alone, so the Spanish row keeps its opening marks on the button.
const TranslateVariableText::Text TranslateVariableText::m_close2 = {
    "Two whole minutes? Of course a pity!",
    "Deux minutes? Bien sûr que c'est dommage!",
    "Целых две минуты? Конечно жалко!",
    "¿Dos minutos enteros? ¡Claro que es patético!",
    "Dois minutos? É claro que patético!",
    "Zwei Minuten? Natürlich schade!",
    "Due minuti interi? Certo che mi dispiace!",
};
// Each row holds two paragraphs, the goal and the tip about enlarging a photo; the double "\n"
// leaves an empty line between them.
const TranslateVariableText::Text TranslateVariableText::m_helpText = {
    "Find all words using photos as hints.\n\nTap any photo to zoom in for a closer look.",
    "Trouver tous les mots en utilisant les photos comme indices.\n\nAppuyez sur la photo pour l'agrandir.",
    "Найди все слова используя фотографии для подсказки.\n\nНажми на любое фото, чтобы его увеличить.",
    "Trate de encontrar todas las palabras. Utilice estas fotos como indirectas.\n\nToque en cualquier fotografía para verla más grande.",
    "Tente encontrar todas as palavras. Use essas fotos como dicas.\n\nToque em qualquer foto para ampliá-la.",
    "Versuchen Sie, alle Wörter zu finden. Verwenden Sie diese Bilder als Hinweise.\n\nTippen Sie auf ein Foto, um es zu vergrößern.",
    "Trova tutte le parole. Usare le foto come suggerimenti.\n\nToccare una foto per ingrandirla.",
};
// No row contains a "\n", so this long body reaches its label as a single paragraph.
const TranslateVariableText::Text TranslateVariableText::m_rateInvitationStart2 = {
    "We have been working and continue to work on this game for more than four months, we care about the quality of our content, do you feel sorry to spend a few minutes of your time to evaluate the game in Google play?",
    "Nous travaillons et continuons à travailler sur ce jeu depuis plus de quatre mois, nous sommes importants pour la qualité de notre contenu, est-ce que vous êtes désolé de passer quelques minutes de votre temps à évaluer le jeu Dans Google Play?",
    "Мы работали и продолжаем работать над этой игрой уже больше четырех месяцев, нам важно качество нашего контента, неужели вам жалко потратить несколько минут вашего времени, на то, чтобы оценить игру в Google Play?",
    "Hemos estado trabajando y seguimos trabajando en este juego durante más de cuatro meses, la calidad de nuestro contenido es importante para nosotros, ¿realmente sientes pena por pasar unos minutos de tu tiempo para evaluar el juego en Google Play?",
    "Nós trabalhamos e continuamos a trabalhar para este jogo já tem mais de quatro meses, é importante a qualidade do nosso conteúdo, será-lhe a pena gastar alguns minutos do seu tempo para avaliá este jogo no Google Play?",
    "Wir haben mehr als vier Monate an diesem Spiel gearbeitet und arbeiten weiter daran. Die Qualität unserer Inhalte ist uns wichtig. Tut es Ihnen wirklich leid, dass Sie einige Minuten Ihrer Zeit damit verbracht haben, das Spiel bei Google Play zu evaluieren?",
    "Abbiamo lavorato e continuiamo a lavorare su questo gioco per più di quattro mesi, la qualità dei nostri contenuti è importante per noi, ti dispiace davvero per aver trascorso qualche minuto del tuo tempo a valutare il gioco su Google Play?",
};

// Empty until TextVictory and HintsPanelTranslate start and fill them.
TranslateVariableText::TextRows TranslateVariableText::m_bravoText;
// HintsPanelTranslate writes this table before reading it. Any other reader has to come after that
// start, because taking element i of a row that is still empty is undefined.
TranslateVariableText::TextRows TranslateVariableText::m_hbBigText;
// Filled in the same start as m_hbBigText and read with the same two indices, so the two tables
// must keep the same shape.
TranslateVariableText::TextRows TranslateVariableText::m_hbSmallText;

namespace {
// The variable exists for its initializer, which registers the callback during static
// initialization; its value is not read, hence maybe_unused.
[[maybe_unused]] const bool kRegistered = eng::ProcessValues::add("TranslateVariableText", [] {
    // Assigning {} gives back seven empty rows, the state before any component started. The
    // constant texts above cannot change and need no reset.
    TranslateVariableText::m_bravoText = {};
    TranslateVariableText::m_hbBigText = {};
    TranslateVariableText::m_hbSmallText = {};
});
}  // namespace
