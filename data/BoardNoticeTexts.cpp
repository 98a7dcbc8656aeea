/*
 * Defines the board's notices, one string per language, read left to right: English, French,
 * Russian, Spanish, Portuguese, German, Italian.
 */
#include "data/BoardNoticeTexts.h"

const std::array<std::string, GameCounts::kLanguages> BoardNoticeTexts::notEnoughCoins = {
    "Not enough coins",         "Pas assez de pièces",
    "Не хватает монет",         "No tienes suficientes monedas",
    "Moedas insuficientes",     "Nicht genug Münzen",
    "Monete insufficienti",
};

// The 10 is written into each text and nothing fills it in, so a different reward means editing
// all seven.
const std::array<std::string, GameCounts::kLanguages> BoardNoticeTexts::notEnoughCoinsWatchVideo = {
    "Not enough coins. Watch a video for 10 more!",
    "Pas assez de pièces. Regardez une vidéo pour en gagner 10 !",
    "Не хватает монет. Посмотрите видео и получите ещё 10!",
    "No tienes suficientes monedas. ¡Mira un vídeo y gana 10 más!",
    "Moedas insuficientes. Assista a um vídeo e ganhe mais 10!",
    "Nicht genug Münzen. Sieh dir ein Video an und hol dir 10 dazu!",
    "Monete insufficienti. Guarda un video e ottienine altre 10!",
};
