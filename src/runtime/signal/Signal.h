// Signals: add, add once, remove, remove all, dispatch. Listeners added during a dispatch
// wait for the next one; listeners removed during a dispatch are not called.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace rt {

using SlotId = std::uint64_t;

// Listeners are kept in the order they were added. Removal only empties an entry's function;
// compact() erases the entry once no dispatch is running, so the indices a running dispatch walks
// stay valid. An empty function therefore means "removed": it is not counted, found or called.
template <class... Args> class Signal {
public:
    using Slot = std::function<void(Args...)>;

    SlotId add(Slot fn) { return insert(std::move(fn), false); }
    SlotId addOnce(Slot fn) { return insert(std::move(fn), true); }

    bool remove(SlotId id) {
        for (auto& e : slots_) {
            // An entry emptied during a dispatch may still be in the list, so removing its id a
            // second time returns false.
            if (e->id == id && e->fn) {
                e->fn = nullptr;
                dirty_ = true;
                compact();
                return true;
            }
        }
        return false;
    }

    void removeAll() {
        for (auto& e : slots_)
            e->fn = nullptr;
        dirty_ = true;
        compact();
    }

    std::size_t numListeners() const {
        return static_cast<std::size_t>(
            std::count_if(slots_.begin(), slots_.end(), [](const auto& e) { return e->fn != nullptr; }));
    }
    bool has(SlotId id) const {
        return std::any_of(slots_.begin(), slots_.end(), [id](const auto& e) { return e->id == id && e->fn; });
    }

    void dispatch(Args... args) {
        ++depth_;
        // Dispatches can nest. The guard lowers the depth even when a listener throws, and only
        // the outermost one lets compact() erase.
        struct Guard {
            Signal* s;
            ~Guard() {
                --s->depth_;
                s->compact();
            }
        } guard{this};
        const std::size_t n = slots_.size();
        for (std::size_t i = 0; i < n; ++i) {
            // A listener that adds another may reallocate slots_; this copy keeps the entry alive
            // regardless.
            std::shared_ptr<Entry> e = slots_[i];
            if (!e->fn)
                continue;
            if (e->once) {
                Slot fn = std::move(e->fn);
                // Emptied before the call, so a nested dispatch from inside the listener does not
                // run it again.
                e->fn = nullptr;
                dirty_ = true;
                fn(args...);
            } else {
                Slot fn = e->fn; // the listener may remove itself
                fn(args...);
            }
        }
    }

private:
    struct Entry {
        SlotId id;
        Slot fn;
        bool once;
    };

    SlotId insert(Slot fn, bool once) {
        SlotId id = nextId_++;
        slots_.push_back(std::make_shared<Entry>(Entry{id, std::move(fn), once}));
        return id;
    }

    void compact() {
        if (depth_ > 0 || !dirty_)
            return;
        std::erase_if(slots_, [](const auto& e) { return !e->fn; });
        dirty_ = false;
    }

    std::vector<std::shared_ptr<Entry>> slots_;
    SlotId nextId_ = 1;
    int depth_ = 0;
    bool dirty_ = false;
};

} // namespace rt
