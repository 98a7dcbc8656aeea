#pragma once
#include <string_view>

namespace nrbf {

class Utf8 {
public:
    // Well-formed UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF.
    static bool valid(std::string_view s);
};

}  // namespace nrbf
