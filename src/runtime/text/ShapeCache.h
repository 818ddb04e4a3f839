// Shaped texts by font, kerning and text, least recently used dropped first. Glyph advances are in
// ems, so one entry serves every size (a shrinking field re-lays out without shaping again).
#pragma once

#include "runtime/text/TextFont.h"

#include <cstddef>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace rt {

class ShapeCache {
public:
    struct Shaped {
        // The text's code points, tabs read as spaces; line breaks stay (they end paragraphs).
        std::u32string codepoints;
        // Paragraph by paragraph, each in visual order; clusters index codepoints.
        std::vector<TextFont::Glyph> glyphs;
    };

    explicit ShapeCache(std::size_t capacity = 2048) : capacity_(capacity ? capacity : 1) {}

    // The cache of the process (the loop's thread).
    static ShapeCache& shared();

    std::shared_ptr<const Shaped> get(const TextFont& font, std::string_view text, bool kerning);
    // Shapes without the cache.
    static std::shared_ptr<Shaped> shape(const TextFont& font, std::string_view text, bool kerning);

    std::size_t size() const { return entries_.size(); }
    std::size_t capacity() const { return capacity_; }
    void setCapacity(std::size_t capacity);
    std::size_t hits() const { return hits_; }
    std::size_t misses() const { return misses_; }
    void clear();

private:
    struct Entry {
        std::string key;
        std::shared_ptr<const Shaped> shaped;
    };

    std::size_t capacity_;
    std::list<Entry> order_; // most recent first
    std::unordered_map<std::string_view, std::list<Entry>::iterator> entries_;
    std::string probe_;
    std::size_t hits_ = 0;
    std::size_t misses_ = 0;
};

} // namespace rt
