// A number for each address, in one open-addressing table: listing and taking out an entry
// allocate nothing once the table has grown, which a node per entry would. Linear probing; a
// removal moves the entries after it back, so the table holds no markers of removed entries.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace match3 {

class AddressIndex {
public:
    // False, changing nothing, when the address is listed already. Null is never listed.
    bool insert(const void* key, std::size_t value);
    // The number listed for the address; null when it is not listed.
    std::size_t* find(const void* key) {
        return const_cast<std::size_t*>(static_cast<const AddressIndex&>(*this).find(key));
    }
    const std::size_t* find(const void* key) const;
    // False when it was not listed.
    bool erase(const void* key);
    std::size_t size() const { return size_; }
    void clear();

private:
    struct Slot {
        const void* key = nullptr;
        std::size_t value = 0;
    };
    std::size_t home(const void* key) const;
    // The key's slot, or the empty slot where it would go.
    std::size_t probe(const void* key) const;
    void grow();

    // A power of two in size, at most half full; empty until the first entry.
    std::vector<Slot> slots_;
    std::size_t size_ = 0;
    unsigned shift_ = 64;
};

} // namespace match3
