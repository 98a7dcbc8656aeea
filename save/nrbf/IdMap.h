#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <utility>

namespace nrbf {

// Ids to positions. A real file has a handful, looked up by a short scan; a hostile one
// with thousands moves to a hash map so that lookups stay cheap.
class IdMap {
public:
    bool add(int32_t id, uint32_t value) {
        if (find(id)) return false;
        if (map_.empty() && count_ < few_.size()) {
            few_[count_++] = {id, value};
        } else {
            if (map_.empty()) map_.insert(few_.begin(), few_.begin() + static_cast<long>(count_));
            map_.emplace(id, value);
        }
        return true;
    }
    const uint32_t* find(int32_t id) const {
        if (!map_.empty()) {
            auto it = map_.find(id);
            return it == map_.end() ? nullptr : &it->second;
        }
        for (size_t i = 0; i < count_; ++i)
            if (few_[i].first == id) return &few_[i].second;
        return nullptr;
    }

private:
    std::array<std::pair<int32_t, uint32_t>, 16> few_{};
    size_t count_ = 0;
    std::unordered_map<int32_t, uint32_t> map_;
};

}  // namespace nrbf
