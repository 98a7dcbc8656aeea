/*
 * Supplies the menus' notices as constant arrays with one string per language, so a caller picks a
 * text by using the language index directly. The position of a string in its initializer is its
 * only link to a language. A row left out would still compile: the later texts would move up by
 * one and the last one would be empty. Static initializers in other source files must not read
 * these arrays, because C++ does not fix the order of initialization between source files.
 */
#include "data/MenuNoticeTexts.h"

// Two texts stand on each line, so the index runs across and then down: index 2 is the Russian
// text that opens the second line.
const std::array<std::string, GameCounts::kLanguages> MenuNoticeTexts::linkNotOpened = {
    "The link could not be opened.",      "Impossible d'ouvrir le lien.",
    "Не удалось открыть ссылку.",         "No se pudo abrir el enlace.",
    "Não foi possível abrir o link.",     "Der Link ließ sich nicht öffnen.",
    "Impossibile aprire il link.",
};

// Four texts stand on the first line and three on the second, so index 4, Portuguese, is "Jogo
// salvo".
const std::array<std::string, GameCounts::kLanguages> MenuNoticeTexts::saveFileTitle = {
    "Save file",           "Sauvegarde",        "Файл сохранения", "Partida guardada",
    "Jogo salvo",          "Spielstand",        "Salvataggio",
};

// The sentence offers two actions, keeping a file and going on from one, which match the captions
// in saveFileDownload and saveFileLoad; change the three together.
const std::array<std::string, GameCounts::kLanguages> MenuNoticeTexts::saveFileExplain = {
    "Keep your progress as a file, or go on from a file saved on another device.",
    "Gardez votre progression dans un fichier, ou reprenez avec un fichier venu d'un autre appareil.",
    "Сохраните прогресс в файл или продолжите игру с файлом с другого устройства.",
    "Guarda tu progreso en un archivo o sigue jugando con uno de otro dispositivo.",
    "Guarde seu progresso em um arquivo ou continue com um arquivo de outro aparelho.",
    "Sichere deinen Fortschritt als Datei oder spiele mit einer Datei von einem anderen Gerät weiter.",
    "Salva i tuoi progressi in un file o continua con un file da un altro dispositivo.",
};

// Accented and Cyrillic letters take two bytes each in UTF-8, so size() is not the number of
// letters: "Скачать" has 7 letters and 14 bytes. TextCase::length gives the letters.
const std::array<std::string, GameCounts::kLanguages> MenuNoticeTexts::saveFileDownload = {
    "Download", "Télécharger", "Скачать", "Descargar", "Baixar", "Herunterladen", "Scarica",
};

// Laid out like saveFileTitle, four texts and then three, so "Datei laden" is index 5.
const std::array<std::string, GameCounts::kLanguages> MenuNoticeTexts::saveFileLoad = {
    "Load a file",      "Charger un fichier", "Загрузить файл", "Cargar un archivo",
    "Carregar arquivo", "Datei laden",        "Carica un file",
};

// The text tells the player where to look for the file, so it fits only a save that went to the
// downloads.
const std::array<std::string, GameCounts::kLanguages> MenuNoticeTexts::saveFileDownloaded = {
    "The save file is in your downloads.",
    "La sauvegarde est dans vos téléchargements.",
    "Файл сохранения в ваших загрузках.",
    "La partida está en tus descargas.",
    "O jogo salvo está nos seus downloads.",
    "Der Spielstand liegt in deinen Downloads.",
    "Il salvataggio è nei tuoi download.",
};

const std::array<std::string, GameCounts::kLanguages> MenuNoticeTexts::saveFileLoaded = {
    "Save file loaded: welcome back!",
    "Sauvegarde chargée : bon retour !",
    "Сохранение загружено. С возвращением!",
    "Partida cargada: ¡bienvenido de nuevo!",
    "Jogo carregado: bem-vindo de volta!",
    "Spielstand geladen: willkommen zurück!",
    "Salvataggio caricato: bentornato!",
};

// One text covers both a damaged file and a foreign one, so the caller need not tell them apart.
// It also promises that progress is unchanged, so it may be shown only if the current save was
// left as it was.
const std::array<std::string, GameCounts::kLanguages> MenuNoticeTexts::saveFileRefused = {
    "This file is damaged or is not a Quillmere save. Your progress is unchanged.",
    "Ce fichier est abîmé ou n'est pas une sauvegarde de Quillmere. Votre progression est intacte.",
    "Этот файл повреждён или не является сохранением Quillmere. Ваш прогресс не изменился.",
    "Este archivo está dañado o no es una partida de Quillmere. Tu progreso sigue igual.",
    "Este arquivo está danificado ou não é um jogo salvo do Quillmere. Seu progresso não mudou.",
    "Diese Datei ist beschädigt oder kein Quillmere-Spielstand. Dein Fortschritt bleibt erhalten.",
    "Questo file è danneggiato o non è un salvataggio di Quillmere. I tuoi progressi sono intatti.",
};

// Makes the same promise of unchanged progress as saveFileRefused, but for a failure to store the
// file rather than for a bad file.
const std::array<std::string, GameCounts::kLanguages> MenuNoticeTexts::saveFileNotWritten = {
    "The file could not be stored here. Your progress is unchanged.",
    "Le fichier n'a pas pu être enregistré ici. Votre progression est intacte.",
    "Не удалось сохранить файл здесь. Ваш прогресс не изменился.",
    "No se pudo guardar el archivo aquí. Tu progreso sigue igual.",
    "Não foi possível guardar o arquivo aqui. Seu progresso não mudou.",
    "Die Datei ließ sich hier nicht speichern. Dein Fortschritt bleibt erhalten.",
    "Non è stato possibile salvare il file qui. I tuoi progressi sono intatti.",
};

const std::array<std::string, GameCounts::kLanguages> MenuNoticeTexts::contentNotFetched = {
    "The pictures could not be loaded. Check the connection.",
    "Impossible de charger les images. Vérifiez la connexion.",
    "Не удалось загрузить картинки. Проверьте подключение.",
    "No se pudieron cargar las imágenes. Revisa la conexión.",
    "Não foi possível carregar as imagens. Verifique a conexão.",
    "Die Bilder ließen sich nicht laden. Prüfe die Verbindung.",
    "Impossibile caricare le immagini. Controlla la connessione.",
};
