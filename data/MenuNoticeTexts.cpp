#include "data/MenuNoticeTexts.h"

const std::array<std::string, GameCounts::kLanguages> MenuNoticeTexts::linkNotOpened = {
    "The link could not be opened.",      "Impossible d'ouvrir le lien.",
    "Не удалось открыть ссылку.",         "No se pudo abrir el enlace.",
    "Não foi possível abrir o link.",     "Der Link ließ sich nicht öffnen.",
    "Impossibile aprire il link.",
};
