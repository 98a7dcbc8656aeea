/*
 * Writes a view tree as text by a depth-first walk, each view's line before those of its children,
 * appending to the caller's string. Inactive views are listed too, destroyed components are not.
 */
#include "engine/screen/TreeDump.h"
#include "engine/text/FalseRestrictWarning.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <typeinfo>

namespace eng {
namespace {

// Six significant digits without trailing zeros, so 12.50 prints as 12.5.
std::string number(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}

}  // namespace

std::string TreeDump::typeName(const Component& c) {
    const char* raw = typeid(c).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(raw, nullptr, nullptr, &status);
    // A name that cannot be demangled stays raw. The demangler allocates its result with malloc,
    // hence the free, which accepts null.
    std::string name = status == 0 && demangled ? demangled : raw;
    std::free(demangled);
    if (name.rfind("eng::", 0) == 0) name.erase(0, 5);
    return name;
}

void TreeDump::append(const View& v, std::string& out, int depth) {
    out.append(static_cast<size_t>(depth) * 2, ' ');
    out += v.name();
    out += v.activeSelf() ? " [active] " : " [inactive] ";
    out += number(v.rect.x) + "," + number(v.rect.y) + " " + number(v.rect.w) + "x" + number(v.rect.h);
    QUILLMERE_FALSE_RESTRICT_OFF  // a false alarm of GCC 12, see the header
    for (auto& c : v.components())
        if (!c->destroyed()) out += " " + typeName(*c);
    QUILLMERE_FALSE_RESTRICT_ON
    out += "\n";
    for (auto& ch : v.children()) append(*ch, out, depth + 1);
}

}  // namespace eng
