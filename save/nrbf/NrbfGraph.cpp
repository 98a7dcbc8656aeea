#include "save/nrbf/NrbfGraph.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace nrbf {

int ClassInfo::memberIndex(std::string_view member) const {
    for (size_t i = 0; i < memberNames.size(); ++i)
        if (memberNames[i] == member) return static_cast<int>(i);
    return -1;
}

int32_t Object::int32At(uint32_t i) const {
    uint32_t u;
    std::memcpy(&u, text.data() + static_cast<size_t>(i) * 4, 4);
    // The file is little-endian; so is every machine this game runs on, checked at build.
    static_assert(std::endian::native == std::endian::little);
    return static_cast<int32_t>(u);
}

const Value* Object::elementAt(uint32_t i) const {
    auto it = std::lower_bound(elements.begin(), elements.end(), i,
                               [](const auto& e, uint32_t slot) { return e.first < slot; });
    return it != elements.end() && it->first == i ? &it->second : nullptr;
}

bool NrbfGraph::index(int32_t* duplicate) {
    byId_.clear();
    byId_.reserve(objects.size());
    for (uint32_t i = 0; i < objects.size(); ++i) byId_.emplace_back(objects[i].id, i);
    std::sort(byId_.begin(), byId_.end());
    for (size_t i = 1; i < byId_.size(); ++i) {
        if (byId_[i].first == byId_[i - 1].first) {
            if (duplicate) *duplicate = byId_[i].first;
            return false;
        }
    }
    return true;
}

const Object* NrbfGraph::find(int32_t id) const {
    auto it = std::lower_bound(byId_.begin(), byId_.end(), id,
                               [](const auto& e, int32_t key) { return e.first < key; });
    return it != byId_.end() && it->first == id ? &objects[it->second] : nullptr;
}

const std::string* NrbfGraph::libraryName(int32_t id) const {
    for (const auto& [lid, name] : libraries)
        if (lid == id) return &name;
    return nullptr;
}

}  // namespace nrbf
