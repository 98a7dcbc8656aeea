// Word lists and master word files as they may arrive: any bytes. The readers must not
// crash, and the builder must never produce an empty word.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "data/TranslateVariableText.h"
#include "level/LevelAssets.h"
#include "level/MasterParse.h"
#include "level/WordText.h"
#include "level/builder/CreateTXT.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);

    auto words = LevelAssets::splitWordList(text);
    for (const auto& word : words) (void)WordText::toUpper(word);

    for (const auto& key : TranslateVariableText::m_langKey) {
        auto pieces = MasterParse::parse({text}, key);
        int count = 0;
        std::string list = CreateTXT::joinWords(pieces, &count);
        if (count == 0) {
            if (!list.empty()) __builtin_trap();
            continue;
        }
        // What the builder writes reads back as exactly its words, none empty or untrimmed.
        auto back = LevelAssets::splitWordList(list);
        if (static_cast<int>(back.size()) != count) __builtin_trap();
        for (const auto& word : back)
            if (word.empty() || WordText::trim(word) != word) __builtin_trap();
    }
    return 0;
}
