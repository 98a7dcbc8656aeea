#pragma once
#include <string>

#include "engine/view/View.h"

namespace eng {

// One line per view, indented two spaces per level below `root`:
//   name [active|inactive] x,y wxh Component Component...
// with the local rectangle and the component type names, for reviews and test goldens.
class TreeDump {
public:
    static void append(const View& root, std::string& out, int depth = 0);
    static std::string typeName(const Component& c);
};

}  // namespace eng
