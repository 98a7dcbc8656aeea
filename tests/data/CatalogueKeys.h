/*
 * Pairs the catalogue's single texts with their names, so that tests can loop over them and say
 * which key failed. The list is built on the first call and every caller shares it. It holds
 * pointers, so readers see the catalogue itself and not a copy.
 */
#pragma once
// Every single-text key of the catalogue by its name, for tests that walk all of them.
#include <utility>
#include <vector>

#include "data/TranslateVariableText.h"

inline const std::vector<std::pair<const char*, const TranslateVariableText::Text*>>& catalogueKeys() {
    using T = TranslateVariableText;
    // PinnedDataTest looks up fixture lines by these names and expects each in every language, so
    // a new entry needs its lines in catalogue.tsv.
    static const std::vector<std::pair<const char*, const T::Text*>> keys = {
        {"m_play", &T::m_play},
        {"m_languageLabel", &T::m_languageLabel},
        {"sizetile1", &T::sizetile1},
        {"sizetile2", &T::sizetile2},
        {"sizetile3", &T::sizetile3},
        {"m_chooseLevel", &T::m_chooseLevel},
        {"m_level", &T::m_level},
        {"m_solved", &T::m_solved},
        {"m_of", &T::m_of},
        {"m_help", &T::m_help},
        {"m_free", &T::m_free},
        {"m_nxt", &T::m_nxt},
        {"m_rules", &T::m_rules},
        {"m_ok", &T::m_ok},
        {"m_rate", &T::m_rate},
        {"m_reset", &T::m_reset},
        {"moreGametext", &T::moreGametext},
        {"pleasewait", &T::pleasewait},
        {"m_eraseWarning", &T::m_eraseWarning},
        {"m_rate2", &T::m_rate2},
        {"m_close2", &T::m_close2},
        {"m_helpText", &T::m_helpText},
        {"m_rateInvitationStart2", &T::m_rateInvitationStart2},
    };
    return keys;
}
