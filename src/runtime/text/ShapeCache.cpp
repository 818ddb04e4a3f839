/*
 * Turns UTF-8 text into positioned glyphs and keeps the results in a least-recently-used cache. A
 * lookup builds a key in probe_, moves a hit to the front of the list, and on a miss shapes the
 * text and drops entries from the back. The map's keys are views into the strings of the list's
 * nodes, so both containers must change together.
 */
#include "runtime/text/ShapeCache.h"

#include "runtime/text/Utf8.h"

#include <cstring>

namespace rt {

ShapeCache& ShapeCache::shared() {
    static ShapeCache cache;
    return cache;
}

std::shared_ptr<ShapeCache::Shaped> ShapeCache::shape(const TextFont& font, std::string_view text, bool kerning) {
    auto shaped = std::make_shared<Shaped>();
    std::u32string& cps = shaped->codepoints;
    Utf8::decode(text, cps);
    for (char32_t& c : cps)
        if (c == U'\t')
            c = U' ';
    std::size_t start = 0;
    // Running to i == size treats the end as a break and flushes the last paragraph. "ab\ncd"
    // shapes [0, 2) and then [3, 5).
    for (std::size_t i = 0; i <= cps.size(); ++i) {
        if (i < cps.size() && cps[i] != U'\n' && cps[i] != U'\r')
            continue;
        // Other control characters draw nothing: shape the pieces between them.
        std::size_t piece = start;
        for (std::size_t k = start; k <= i; ++k) {
            if (k < i && cps[k] >= 0x20)
                continue;
            if (k > piece)
                font.shape(cps, piece, k, kerning, shaped->glyphs);
            piece = k + 1;
        }
        start = i + 1;
    }
    return shaped;
}

std::shared_ptr<const ShapeCache::Shaped> ShapeCache::get(const TextFont& font, std::string_view text, bool kerning) {
    const std::uint64_t id = font.id();
    // The id and the flag have a fixed length and precede the text, so different requests cannot
    // form the same key.
    probe_.resize(sizeof id + 1);
    std::memcpy(probe_.data(), &id, sizeof id);
    probe_[sizeof id] = kerning ? 'k' : '-';
    probe_.append(text);
    if (auto it = entries_.find(probe_); it != entries_.end()) {
        ++hits_;
        order_.splice(order_.begin(), order_, it->second);
        return it->second->shaped;
    }
    ++misses_;
    std::shared_ptr<const Shaped> shaped = shape(font, text, kerning);
    order_.push_front(Entry{probe_, shaped});
    // The view must come from the list node, not from probe_, which the next call overwrites.
    // Splicing moves no node, so it stays good.
    entries_.emplace(order_.front().key, order_.begin());
    while (entries_.size() > capacity_) {
        // The map entry goes first, while the string it views still exists.
        entries_.erase(order_.back().key);
        order_.pop_back();
    }
    return shaped;
}

void ShapeCache::setCapacity(std::size_t capacity) {
    // At zero, get would evict the entry it had just added.
    capacity_ = capacity ? capacity : 1;
    while (entries_.size() > capacity_) {
        entries_.erase(order_.back().key);
        order_.pop_back();
    }
}

void ShapeCache::clear() {
    entries_.clear();
    order_.clear();
}

} // namespace rt
