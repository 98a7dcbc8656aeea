#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <new>
#include <stdexcept>
#include <utility>

#include "engine/view/ObjectMemory.h"

namespace eng {

// An ordered list of owned objects, as a view keeps its children and its components. It
// holds its first element in place: most views have one component or none, and a board
// copies tens of thousands of them, so those lists allocate nothing. Longer lists live in
// ObjectMemory, with the view's template copy. Otherwise it acts as a std::vector of
// std::unique_ptr: elements in order, contiguous, destroyed first to last.
template <class X>
class OwningList {
public:
    using value_type = std::unique_ptr<X>;
    using iterator = value_type*;
    using const_iterator = const value_type*;
    using reverse_iterator = std::reverse_iterator<iterator>;
    using const_reverse_iterator = std::reverse_iterator<const_iterator>;

    OwningList() noexcept {}
    ~OwningList() {
        clear();
        freeStorage();
    }
    OwningList(const OwningList&) = delete;
    OwningList& operator=(const OwningList&) = delete;
    OwningList(OwningList&& other) noexcept { take(other); }
    OwningList& operator=(OwningList&& other) noexcept {
        if (this != &other) {
            clear();
            freeStorage();
            take(other);
        }
        return *this;
    }

    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    iterator begin() { return data(); }
    iterator end() { return data() + size_; }
    const_iterator begin() const { return data(); }
    const_iterator end() const { return data() + size_; }
    reverse_iterator rbegin() { return reverse_iterator(end()); }
    reverse_iterator rend() { return reverse_iterator(begin()); }
    const_reverse_iterator rbegin() const { return const_reverse_iterator(end()); }
    const_reverse_iterator rend() const { return const_reverse_iterator(begin()); }
    value_type& operator[](size_t i) { return data()[i]; }
    const value_type& operator[](size_t i) const { return data()[i]; }
    const value_type& at(size_t i) const {
        if (i >= size_) throw std::out_of_range("OwningList::at");
        return data()[i];
    }
    value_type& back() { return data()[size_ - 1]; }

    void reserve(size_t n) {
        if (n > capacity_) moveTo(n);
    }
    void push_back(value_type&& v) {
        if (size_ == capacity_) moveTo(2 * static_cast<size_t>(capacity_));
        new (data() + size_) value_type(std::move(v));
        ++size_;
    }
    iterator erase(iterator at) {
        std::move(at + 1, end(), at);
        back().~value_type();
        --size_;
        return at;
    }
    // Removes the elements `pred` holds for, keeping the others' order; returns how many.
    template <class Pred>
    size_t eraseIf(Pred pred) {
        iterator kept = std::remove_if(begin(), end(), pred);
        const size_t gone = static_cast<size_t>(end() - kept);
        std::destroy(kept, end());
        size_ -= static_cast<uint32_t>(gone);
        return gone;
    }
    void clear() {
        std::destroy(begin(), end());
        size_ = 0;
    }

private:
    bool inPlace() const { return capacity_ == 1; }
    value_type* data() { return inPlace() ? &store_.one : store_.many; }
    const value_type* data() const { return inPlace() ? &store_.one : store_.many; }

    // Moves the elements into storage for `n` (more than one).
    void moveTo(size_t n) {
        auto* fresh = static_cast<value_type*>(ObjectMemory::allocate(n * sizeof(value_type)));
        std::uninitialized_move(begin(), end(), fresh);
        std::destroy(begin(), end());
        freeStorage();
        store_.many = fresh;
        capacity_ = static_cast<uint32_t>(n);
    }
    void freeStorage() {
        if (!inPlace()) ObjectMemory::release(store_.many);
    }
    // From `other`, which is left empty; this list holds nothing.
    void take(OwningList& other) noexcept {
        size_ = other.size_;
        capacity_ = other.capacity_;
        if (other.inPlace()) {
            if (size_) {
                new (&store_.one) value_type(std::move(other.store_.one));
                other.store_.one.~value_type();
            }
        } else {
            store_.many = other.store_.many;
        }
        other.size_ = 0;
        other.capacity_ = 1;
    }

    union Store {
        Store() {}
        ~Store() {}
        value_type one;     // while capacity_ is 1
        value_type* many;   // otherwise
    } store_;
    uint32_t size_ = 0;
    uint32_t capacity_ = 1;
};

}  // namespace eng
