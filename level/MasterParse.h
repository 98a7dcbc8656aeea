#pragma once
#include <string>
#include <string_view>
#include <vector>

// Picks one language's words out of a level's master word files. A line belongs to the
// language when it holds the language's key ("e:apple"); every occurrence of the key acts
// as a separator, so 'e:cat e:dog' gives two words.
class MasterParse {
public:
    // The pieces for `key` over `texts`, taken in order and line by line: each line that
    // holds the key has every key replaced by ",", is upper-cased and trimmed, and is
    // appended; leading commas of the whole are dropped; the whole is split at ",".
    // The pieces are raw: they may carry white space or be empty (the builder cleans them).
    static std::vector<std::string> parse(const std::vector<std::string>& texts, std::string_view key);

    // The same over every text resource of "level_N/text", in loader order.
    static std::vector<std::string> parseLevel(int level, std::string_view key);
};
