// A list in order of adding that knows where each entry stands, so that looking an entry up and
// taking it out cost the same on a board of ten cells as on one of ten thousand. Entries are
// pointers (raw or shared), each at most once; a removed entry leaves a hole that iteration steps
// over, and the holes are squeezed out once they outnumber the entries.
#pragma once

#include "match3/model/game/AddressIndex.h"

#include <cstddef>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace match3 {

template <class P> class IndexedList {
public:
    using value_type = P;
    using Key = const typename std::pointer_traits<P>::element_type*;

    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = P;
        using difference_type = std::ptrdiff_t;
        using pointer = const P*;
        using reference = const P&;

        const_iterator() = default;
        const_iterator(const P* at, const P* end) : at_(at), end_(end) { skip(); }
        reference operator*() const { return *at_; }
        pointer operator->() const { return at_; }
        const_iterator& operator++() {
            ++at_;
            skip();
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const const_iterator& other) const { return at_ == other.at_; }

    private:
        void skip() {
            while (at_ != end_ && !*at_)
                ++at_;
        }
        const P* at_ = nullptr;
        const P* end_ = nullptr;
    };

    // Throws when the entry is null or listed already.
    void push_back(P entry) {
        const Key key = std::to_address(entry);
        if (key == nullptr)
            throw std::logic_error("IndexedList: no entry");
        if (!at_.insert(key, items_.size()))
            throw std::logic_error("IndexedList: listed twice");
        items_.push_back(std::move(entry));
    }

    // False when it was not listed.
    bool erase(Key key) {
        const std::size_t* at = at_.find(key);
        if (at == nullptr)
            return false;
        const std::size_t index = *at;
        at_.erase(key);
        // Cleared before the entry goes, so whatever its release sets off sees a settled list.
        [[maybe_unused]] const P released = std::exchange(items_[index], P());
        ++holes_;
        while (first_ < items_.size() && !items_[first_])
            ++first_;
        if (holes_ > 16 && holes_ > at_.size())
            compact();
        return true;
    }

    bool contains(Key key) const { return at_.find(key) != nullptr; }
    std::size_t size() const { return at_.size(); }
    bool empty() const { return at_.size() == 0; }
    const P& front() const {
        if (empty())
            throw std::logic_error("IndexedList: empty");
        return items_[first_];
    }
    const_iterator begin() const { return {items_.data() + first_, items_.data() + items_.size()}; }
    const_iterator end() const { return {items_.data() + items_.size(), items_.data() + items_.size()}; }

    // The entries in order, as a plain list.
    std::vector<P> toList() const { return std::vector<P>(begin(), end()); }
    void clear() {
        items_.clear();
        at_.clear();
        first_ = 0;
        holes_ = 0;
    }

private:
    void compact() {
        std::size_t to = 0;
        for (std::size_t from = first_; from < items_.size(); ++from) {
            if (!items_[from])
                continue;
            *at_.find(std::to_address(items_[from])) = to;
            if (to != from)
                items_[to] = std::move(items_[from]);
            ++to;
        }
        items_.resize(to);
        first_ = 0;
        holes_ = 0;
    }

    std::vector<P> items_;
    AddressIndex at_;
    // No entry stands before it.
    std::size_t first_ = 0;
    std::size_t holes_ = 0;
};

} // namespace match3
