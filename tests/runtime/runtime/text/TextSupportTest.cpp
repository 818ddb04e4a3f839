/*
 * Checks the parts beneath a text field on their own: the decoding of UTF-8, the cache of shaped
 * texts and the atlas that packs glyph images into pages. Counters for misses, generations and
 * pending uploads reveal work that the returned values alone wouldn't show. The order of calls
 * within a test matters, because cache and atlas carry their state from one step to the next.
 */
#include "TextTestSupport.h"
#include "runtime/text/GlyphAtlas.h"
#include "runtime/text/ShapeCache.h"
#include "runtime/text/Utf8.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

TEST(Utf8Test, DecodesAndReplacesBrokenSequences) {
    struct Case {
        const char* what;
        std::string bytes;
        std::u32string codepoints;
    };
    // Some literals are split behind a hex escape because \x takes in every hex digit that
    // follows, so the "b" after \x80 would become part of it. A broken sequence gives one U+FFFD
    // however many bytes it spans, two for the overlong form and four for the last case.
    const std::vector<Case> cases = {
        {"ASCII", "Ab 1", U"Ab 1"},
        {"two, three and four bytes", "\xC3\xA9\xE4\xBD\xA0\xF0\x9F\x99\x82", U"\u00E9\u4F60\U0001F642"},
        {"a lone continuation byte",
         "a\x80"
         "b",
         U"a\uFFFDb"},
        {"a sequence cut short resumes at the next byte",
         "\xE4\xBD"
         "A",
         U"\uFFFDA"},
        {"cut short at the end", "A\xF0\x9F", U"A\uFFFD"},
        {"an overlong form", "\xC0\xAF", U"\uFFFD"},
        {"a surrogate", "\xED\xA0\x80", U"\uFFFD"},
        {"beyond the last code point", "\xF4\x90\x80\x80", U"\uFFFD"},
    };
    // Filled beforehand and reused, so a decode that appended instead of replacing would show.
    std::u32string out = U"left over";
    for (const Case& c : cases) {
        rt::Utf8::decode(c.bytes, out);
        EXPECT_EQ(out, c.codepoints) << c.what;
    }
}

class ShapeCacheTest : public text_test::TextTest {};

TEST_F(ShapeCacheTest, KeepsTheMostRecentlyUsedTextsPerFontAndKerning) {
    auto field = mono(100, 20, "");
    const auto font = field->font();
    // Room for two entries. Asking again for "AB" with kerning moves it ahead, so "CD" drops "AB"
    // without kerning, although that one was added later.
    rt::ShapeCache cache(2);
    const auto ab = cache.get(*font, "AB", true);
    EXPECT_EQ(cache.get(*font, "AB", true), ab);
    EXPECT_NE(cache.get(*font, "AB", false), ab); // kerning is part of the key
    EXPECT_EQ(cache.size(), 2u);
    EXPECT_EQ(cache.get(*font, "AB", true), ab); // now the most recent
    cache.get(*font, "CD", true);                // pushes out "AB" without kerning
    EXPECT_EQ(cache.size(), 2u);
    const auto misses = cache.misses();
    EXPECT_EQ(cache.get(*font, "AB", true), ab);
    EXPECT_EQ(cache.misses(), misses);
    cache.get(*font, "AB", false);
    EXPECT_EQ(cache.misses(), misses + 1);

    // Tabs read as spaces, control characters draw nothing, line breaks end paragraphs.
    const auto shaped = rt::ShapeCache::shape(*font,
                                              "A\tB\x01"
                                              "C\nD",
                                              true);
    EXPECT_EQ(shaped->codepoints, U"A B\x01"
                                  "C\nD");
    std::vector<std::uint32_t> clusters;
    for (const auto& g : shaped->glyphs)
        clusters.push_back(g.cluster);
    // Clusters are positions in the code points. 3 is the control character and 5 the line break,
    // which keep their place in the text but get no glyph.
    EXPECT_EQ(clusters, (std::vector<std::uint32_t>{0, 1, 2, 4, 6}));
}

TEST(GlyphAtlasTest, PagesGrowKeepingTheirGlyphsThenANewPageBegins) {
    // Pages start at 16 pixels a side and may grow to 32.
    rt::GlyphAtlas atlas(16, 32);
    const std::vector<std::uint8_t> ink(10 * 10, 200);
    const auto* first = atlas.add(1, 10, 10, 1, 9, ink.data(), 10);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(atlas.pageSize(0), 16);
    // Copied as numbers, since the glyph is looked up afresh once the page has grown.
    const int x = first->x, y = first->y;
    const auto generation = atlas.generation();

    atlas.add(2, 10, 10, 0, 0, ink.data(), 10); // no room left on 16 × 16: the page doubles
    EXPECT_EQ(atlas.numPages(), 1u);
    EXPECT_EQ(atlas.pageSize(0), 32);
    EXPECT_GT(atlas.generation(), generation);
    const auto* again = atlas.find(1);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->x, x);
    EXPECT_EQ(again->y, y);
    // The ink of 200 is 0xC8 and lands in the lowest byte.
    EXPECT_EQ(atlas.pixels(0).pixel(x + 5, y + 5), 0xFFFFFFC8u); // white, the coverage as alpha
    EXPECT_EQ(atlas.pixels(0).pixel(x + 10, y + 5) & 0xFF, 0u);  // the gap between glyphs

    // Nine glyphs in all: 1 to 4 on page 0, 5 to 8 on page 1, and 9 opens page 2, which starts
    // small again.
    for (std::uint64_t k = 3; k < 10; ++k)
        atlas.add(k, 10, 10, 0, 0, ink.data(), 10);
    EXPECT_EQ(atlas.numPages(), 3u); // a 32-pixel page holds four, and cannot grow further
    EXPECT_EQ(atlas.find(9)->page, 2u);
    EXPECT_EQ(atlas.pageSize(2), 16);

    // 40 pixels exceed even a fully grown page, so the glyph is refused and no entry is left
    // behind.
    EXPECT_EQ(atlas.add(99, 40, 10, 0, 0, std::vector<std::uint8_t>(400, 1).data(), 40), nullptr);
    EXPECT_EQ(atlas.find(99), nullptr);
    // A glyph without ink still gets an entry and needs no pixels, so a null result keeps its
    // meaning of "too large".
    const auto* blank = atlas.add(100, 0, 0, 0, 0, nullptr, 0);
    ASSERT_NE(blank, nullptr);
    EXPECT_EQ(blank->width, 0);
    // Rows 2 bytes apart can't hold 4 pixels each.
    EXPECT_THROW(atlas.add(101, 4, 4, 0, 0, ink.data(), 2), std::logic_error);
}

TEST_F(ShapeCacheTest, AnAtlasPageTextureIsMadePerRendererAndReuploadedWhenItChanged) {
    rt::GlyphAtlas atlas(16, 32);
    const std::vector<std::uint8_t> ink(8 * 8, 255);
    atlas.add(1, 8, 8, 0, 0, ink.data(), 8);
    const rt::Texture* texture = atlas.texture(0, *renderer);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(renderer->uploadsPending(), 1u);
    EXPECT_EQ(atlas.texture(0, *renderer), texture);
    EXPECT_EQ(renderer->uploadsPending(), 1u);
    // The added glyph makes the page's texture stale; asking for it again queues the second
    // upload.
    atlas.add(2, 8, 8, 0, 0, ink.data(), 8);
    atlas.texture(0, *renderer);
    EXPECT_EQ(renderer->uploadsPending(), 2u);

    // A second renderer gets a texture and an upload of its own, counted apart from the first
    // one's.
    auto other = std::make_shared<rt::NullRenderer>();
    const rt::Texture* elsewhere = atlas.texture(0, *other);
    EXPECT_EQ(other->liveTextures(), 1u);
    EXPECT_EQ(other->uploadsPending(), 1u);
    EXPECT_NE(elsewhere->handle(), 0u);
    EXPECT_EQ(atlas.texture(7, *renderer), nullptr);
}
