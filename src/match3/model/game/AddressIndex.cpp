/*
 * Every search goes through probe, which starts at the key's home and steps forward, wrapping at
 * the end, until it meets the key or an empty slot. Because an empty slot ends a search, insert
 * grows the table before probing and erase closes the gap it makes.
 */
#include "match3/model/game/AddressIndex.h"

namespace match3 {

std::size_t AddressIndex::home(const void* key) const {
    // Fibonacci hashing: the top bits of the product spread the addresses' low bits.
    const auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(key));
    return static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ull) >> shift_);
}

std::size_t AddressIndex::probe(const void* key) const {
    // The size is a power of two, so the mask wraps the index; at least half the slots are empty,
    // so the loop ends.
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = home(key);
    while (slots_[i].key != nullptr && slots_[i].key != key)
        i = (i + 1) & mask;
    return i;
}

const std::size_t* AddressIndex::find(const void* key) const {
    if (size_ == 0 || key == nullptr)
        return nullptr;
    const Slot& slot = slots_[probe(key)];
    return slot.key == key ? &slot.value : nullptr;
}

bool AddressIndex::insert(const void* key, std::size_t value) {
    if (key == nullptr)
        return false;
    // With 16 slots the ninth entry makes 18 > 16 and doubles the table.
    if ((size_ + 1) * 2 > slots_.size())
        grow();
    Slot& slot = slots_[probe(key)];
    if (slot.key == key)
        return false;
    slot.key = key;
    slot.value = value;
    ++size_;
    return true;
}

bool AddressIndex::erase(const void* key) {
    if (size_ == 0 || key == nullptr)
        return false;
    const std::size_t mask = slots_.size() - 1;
    std::size_t hole = probe(key);
    if (slots_[hole].key != key)
        return false;
    slots_[hole] = Slot{};
    --size_;
    // Each entry after the hole up to the next empty slot moves into it unless its home lies
    // cyclically after the hole and no later than where it stands.
    for (std::size_t at = (hole + 1) & mask; slots_[at].key != nullptr; at = (at + 1) & mask) {
        const std::size_t from = home(slots_[at].key);
        // The second form covers a wrap: with the hole at 14 and an entry at 1, home 15 stays but
        // home 14 moves.
        const bool stays = hole <= at ? hole < from && from <= at : hole < from || from <= at;
        if (stays)
            continue;
        slots_[hole] = slots_[at];
        slots_[at] = Slot{};
        hole = at;
    }
    return true;
}

void AddressIndex::clear() {
    slots_.clear();
    size_ = 0;
    shift_ = 64;
}

void AddressIndex::grow() {
    std::vector<Slot> old = std::move(slots_);
    const std::size_t capacity = old.empty() ? 16 : old.size() * 2;
    slots_.assign(capacity, Slot{});
    // 16 slots take four halvings, giving a shift of 60 and homes 0 to 15.
    shift_ = 64;
    for (std::size_t c = capacity; c > 1; c >>= 1)
        --shift_;
    // insert counts each entry again as it is placed by the new shift.
    size_ = 0;
    for (const Slot& slot : old)
        if (slot.key != nullptr)
            insert(slot.key, slot.value);
}

} // namespace match3
