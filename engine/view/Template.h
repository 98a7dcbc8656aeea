#pragma once
#include <memory>

#include "engine/view/View.h"

namespace eng {

// A view subtree kept outside the live tree, copied by instantiate().
using Template = std::shared_ptr<View>;

inline Template makeTemplate(std::string name, Rect rect = {}) {
    return std::make_shared<View>(std::move(name), rect);
}

// A copy of `src`'s own state (name, place, flags) with room for `components` components
// and `children` children, none of them copied yet.
std::unique_ptr<View> copyViewAlone(const View& src, size_t components, size_t children);

// Deep-copies `templ` (components included, references inside it re-pointed at the
// copies) and appends the copy as the last child of `parent`, keeping its local layout.
View& instantiate(const View& templ, View& parent);
inline View& instantiate(const Template& templ, View& parent) { return instantiate(*templ, parent); }

}  // namespace eng
