/*
 * Builds and searches the indexes over a decoded graph. index() has to run once all objects are in
 * place: it fills either dense_ or sorted_ with positions in objects, and find() chooses between
 * them by whether dense_ is empty. Adding or reordering objects afterwards leaves the index stale
 * until it is built again.
 */
#include "save/nrbf/NrbfGraph.h"

#include <algorithm>

namespace nrbf {

void NrbfGraph::clear() {
    rootId = 0;
    classes.clear();
    memberNames.clear();
    memberTypes.clear();
    objects.clear();
    values.clear();
    elements.clear();
    texts.clear();
    libraries.clear();
    dense_.clear();
    sorted_.clear();
}

// The binary search needs the elements of `o` in ascending slot order. With slots 0 and 5 stored,
// asking for 3 lands on 5 and gives null.
const Value* NrbfGraph::elementAt(const Object& o, uint32_t i) const {
    auto begin = elements.begin() + o.first, end = begin + o.count;
    auto it = std::lower_bound(begin, end, i, [](const auto& e, uint32_t slot) { return e.first < slot; });
    return it != end && it->first == i ? &it->second : nullptr;
}

bool NrbfGraph::index(int32_t* duplicate) {
    dense_.clear();
    sorted_.clear();
    int32_t maxId = 0;
    bool small = true;
    for (const Object& o : objects) {
        // With 10 objects the table takes ids up to 104; a single id of 105, or a negative one,
        // sends all of them to the sorted list.
        if (o.id < 0 || static_cast<size_t>(o.id) > 4 * objects.size() + 64) small = false;
        maxId = std::max(maxId, o.id);
    }
    if (small) {
        dense_.assign(static_cast<size_t>(maxId) + 1, 0);
        for (uint32_t i = 0; i < objects.size(); ++i) {
            uint32_t& slot = dense_[static_cast<size_t>(objects[i].id)];
            if (slot) {
                if (duplicate) *duplicate = objects[i].id;
                return false;
            }
            slot = i + 1;
        }
        return true;
    }
    sorted_.reserve(objects.size());
    for (uint32_t i = 0; i < objects.size(); ++i) sorted_.emplace_back(objects[i].id, i);
    // Pairs compare by id first, so equal ids end up side by side.
    std::sort(sorted_.begin(), sorted_.end());
    for (size_t i = 1; i < sorted_.size(); ++i) {
        if (sorted_[i].first == sorted_[i - 1].first) {
            if (duplicate) *duplicate = sorted_[i].first;
            return false;
        }
    }
    return true;
}

const Object* NrbfGraph::findSorted(int32_t id) const {
    auto it = std::lower_bound(sorted_.begin(), sorted_.end(), id,
                               [](const auto& e, int32_t key) { return e.first < key; });
    return it != sorted_.end() && it->first == id ? &objects[it->second] : nullptr;
}

const std::string_view* NrbfGraph::libraryName(int32_t id) const {
    for (const auto& [lid, name] : libraries)
        if (lid == id) return &name;
    return nullptr;
}

}  // namespace nrbf
