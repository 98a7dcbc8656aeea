#include <gtest/gtest.h>
#include <unicode/normalizer2.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "data/TranslateVariableText.h"
#include "tests/data/CatalogueKeys.h"

namespace {

using T = TranslateVariableText;

bool wellFormedUtf8(const std::string& s) {
    const auto* b = reinterpret_cast<const uint8_t*>(s.data());
    int32_t i = 0, n = static_cast<int32_t>(s.size());
    while (i < n) {
        UChar32 c;
        U8_NEXT(b, i, n, c);
        if (c < 0) return false;
    }
    return true;
}

bool isNfc(const std::string& s) {
    UErrorCode err = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(err);
    if (U_FAILURE(err)) return false;
    bool ok = nfc->isNormalized(icu::UnicodeString::fromUTF8(s), err);
    return U_SUCCESS(err) && ok;
}

}  // namespace

// The rows are filled by the first TextVictory or HintsPanelTranslate that starts, so the
// check runs in a new process of its own, whatever ran before it in this one.
TEST(Catalogue, TwoLevelKeysStartAsSevenEmptyRows) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            int filled = 0;
            for (const auto* rows : {&T::m_bravoText, &T::m_hbBigText, &T::m_hbSmallText}) {
                if (rows->size() != 7) std::exit(2);
                for (const auto& row : *rows) filled += !row.empty();
            }
            std::exit(filled);
        },
        ::testing::ExitedWithCode(0), "");
}

// A missing initializer leaves an empty string; a pasted text may carry broken bytes or
// decomposed accents that the font draws apart.
TEST(Catalogue, EveryTextIsPresentWellFormedAndPrecomposed) {
    for (const auto& [name, text] : catalogueKeys()) {
        for (int lang = 0; lang < T::kLanguages; ++lang) {
            const std::string& s = (*text)[lang];
            SCOPED_TRACE(std::string(name) + "[" + std::to_string(lang) + "] = " + s);
            EXPECT_FALSE(s.empty());
            EXPECT_TRUE(wellFormedUtf8(s));
            EXPECT_TRUE(isNfc(s));
            EXPECT_EQ(s.find('\\'), std::string::npos) << "an escape written out literally";
        }
    }
}

TEST(Catalogue, TextsThatAreEasyToGetWrong) {
    struct Case {
        const T::Text& key;
        int lang;
        const char* expected;
    };
    const Case cases[] = {
        {T::m_solved, 1, "mot"},
        {T::m_ok, 2, "\xD0\xBE\xD0\xBA"},  // Cyrillic о and к, not Latin o and k
        {T::m_ok, 0, "ok"},
        {T::m_languageLabel, 5, "Sprache"},
        {T::sizetile3, 5, "groß"},
        {T::sizetile1, 3, "elija el Tamaño de las fichas del juego"},
        {T::m_level, 0, "level"},
        {T::m_reset, 5, "ZURÜCKSTELLEN"},
        {T::m_rules, 1, "RÈGLEMENTS"},
        {T::m_nxt, 4, "PRÓXIMO"},
        {T::pleasewait, 1, "s'il vous plaît attendez..."},
        {T::m_eraseWarning, 0, "All progress\nwill be erased!"},
        {T::m_eraseWarning, 3, "¡Todo progreso sera borrado!"},
        {T::m_rate2, 2, "Нет пару минут не жалко"},
        {T::m_rate2, 1, "Non quelques minutes n' est pas pathétique"},
        {T::m_close2, 3, "¿Dos minutos enteros? ¡Claro que es patético!"},
        {T::m_helpText, 0,
         "Find all words using photos as hints.\n\nTap any photo to zoom in for a closer look."},
        {T::moreGametext, 6, "I nostri altri giochi"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.key[c.lang], c.expected);
}

TEST(Catalogue, RateInvitationEndsWithTheStoreQuestion) {
    // The longest texts of the game; a cut-off paste would lose the question.
    EXPECT_EQ(T::m_rateInvitationStart2[5].substr(0, 40), "Wir haben mehr als vier Monate an diesem");
    for (const auto& text : T::m_rateInvitationStart2) EXPECT_EQ(text.back(), '?') << text;
}
