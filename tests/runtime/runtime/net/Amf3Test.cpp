/*
 * Checks the AMF3 decoder against byte streams written by hand, and the encoder against both such
 * streams and the decoder. Stream composes input from raw markers, length headers, strings and
 * doubles, and decode runs it through a decoder with optional limits. Tables of cases pair bytes
 * with the expected JSON, or with an error text and offset; later tests cover limits, damaged
 * input and round trips. Stream borrows the encoder's writeU29 for its length headers, so a change
 * there affects the decoder tests as well.
 */
#include "runtime/net/Amf3Decoder.h"
#include "runtime/net/Amf3Encoder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>

using Json = nlohmann::ordered_json;

namespace {

// Builds AMF3 streams by hand, byte by byte.
struct Stream {
    std::string b;
    // Each int is cut down to one byte, and returning the stream lets calls be chained in wire
    // order.
    Stream& m(std::initializer_list<int> bytes) {
        for (int v : bytes)
            b.push_back(static_cast<char>(v));
        return *this;
    }
    // Writes the variable-length integer of up to 29 bits, seven bits to a byte at first: 128
    // becomes 0x81 0x00.
    Stream& u(std::uint32_t v) {
        rt::Amf3Encoder::writeU29(b, v);
        return *this;
    }
    // An inline string (U29S value then the bytes).
    Stream& s(const std::string& text) {
        // The low bit set means that the value follows inline; clear, the rest would be a
        // reference index. "abc" gives 3 << 1 | 1 = 7.
        u(static_cast<std::uint32_t>(text.size() << 1 | 1));
        b += text;
        return *this;
    }
    Stream& d(double v) {
        // Copying the bytes gives the bit pattern without an invalid pointer cast. The loop starts
        // at the top byte because AMF3 doubles are big-endian: -1.5 goes out as BF F8 and six zero
        // bytes.
        std::uint64_t bits;
        std::memcpy(&bits, &v, 8);
        for (int shift = 56; shift >= 0; shift -= 8)
            b.push_back(static_cast<char>((bits >> shift) & 0xFF));
        return *this;
    }
    // The implicit conversion lets a finished chain stand wherever a byte string is expected.
    operator std::string() const { return b; }
};

// A new decoder for each call keeps reference tables from carrying over between streams.
Json decode(const std::string& bytes, rt::Amf3Decoder::Limits limits = {}) {
    return rt::Amf3Decoder(limits).decode(bytes);
}

TEST(Amf3Decoder, EachMarkerAndReference) {
    struct Case {
        const char* name;
        std::string bytes;
        Json expected;
    };
    // Array headers work like string lengths: 0x07 announces three dense items, and the 0x01 after
    // it is the empty name that ends the named members. With the low bit clear a header is a
    // reference, so 0x02 means entry 1 and 0x00 entry 0. An array with named members turns into an
    // object whose dense items are keyed by index, so 7 in the mixed case lands under "0". Empty
    // strings take no place in the string table, which is why reference 0 there gives "x".
    const Case cases[] = {
        {"undefined", Stream().m({0x00}), nullptr},
        {"null", Stream().m({0x01}), nullptr},
        {"false", Stream().m({0x02}), false},
        {"true", Stream().m({0x03}), true},
        {"int 0", Stream().m({0x04, 0x00}), 0},
        {"int 127", Stream().m({0x04, 0x7F}), 127},
        {"int 128", Stream().m({0x04, 0x81, 0x00}), 128},
        {"int max", Stream().m({0x04, 0xBF, 0xFF, 0xFF, 0xFF}), 268435455},
        {"int -1", Stream().m({0x04, 0xFF, 0xFF, 0xFF, 0xFF}), -1},
        {"int min", Stream().m({0x04, 0xC0, 0x80, 0x80, 0x00}), -268435456},
        {"double", Stream().m({0x05}).d(-1.5), -1.5},
        {"string", Stream().m({0x06}).s("h\xC3\xA9llo"), "h\xC3\xA9llo"},
        {"empty string", Stream().m({0x06, 0x01}), ""},
        {"string reference", Stream().m({0x09, 0x05, 0x01, 0x06}).s("ab").m({0x06, 0x00}), {"ab", "ab"}},
        {"empty string takes no slot",
         Stream().m({0x09, 0x07, 0x01, 0x06, 0x01, 0x06}).s("x").m({0x06, 0x00}),
         {"", "x", "x"}},
        {"xml document", Stream().m({0x07}).s("<a b=\"1\"/>"), "<a b=\"1\"/>"},
        {"xml", Stream().m({0x0B}).s("<x/>"), "<x/>"},
        {"date", Stream().m({0x08, 0x01}).d(1.5e12), 1.5e12},
        {"date reference", Stream().m({0x09, 0x05, 0x01, 0x08, 0x01}).d(7).m({0x08, 0x02}), {7.0, 7.0}},
        {"dense array", Stream().m({0x09, 0x07, 0x01, 0x04, 0x01, 0x04, 0x02, 0x04, 0x03}), {1, 2, 3}},
        {"empty array", Stream().m({0x09, 0x01, 0x01}), Json::array()},
        {"mixed array", Stream().m({0x09, 0x03}).s("k").m({0x04, 0x05, 0x01, 0x04, 0x07}), {{"k", 5}, {"0", 7}}},
        {"dynamic object",
         Stream().m({0x0A, 0x0B, 0x01}).s("z").m({0x04, 0x01}).s("a").m({0x00, 0x01}),
         {{"z", 1}, {"a", nullptr}}},
        {"sealed object, alias ignored",
         Stream().m({0x0A, 0x23}).s("game.Point").s("x").s("y").m({0x04, 0x01, 0x04, 0x02}),
         {{"x", 1}, {"y", 2}}},
        {"sealed and dynamic",
         Stream().m({0x0A, 0x1B, 0x01}).s("a").m({0x04, 0x01}).s("b").m({0x04, 0x02, 0x01}),
         {{"a", 1}, {"b", 2}}},
        {"traits reference",
         Stream().m({0x09, 0x05, 0x01, 0x0A, 0x13, 0x01}).s("v").m({0x04, 0x01, 0x0A, 0x01, 0x04, 0x02}),
         {{{"v", 1}}, {{"v", 2}}}},
        {"object reference",
         Stream().m({0x09, 0x05, 0x01, 0x0A, 0x0B, 0x01}).s("a").m({0x04, 0x01, 0x01, 0x0A, 0x02}),
         {{{"a", 1}}, {{"a", 1}}}},
        {"array reference is a deep copy",
         Stream().m({0x09, 0x05, 0x01, 0x09, 0x03, 0x01, 0x09, 0x03, 0x01, 0x04, 0x01, 0x09, 0x02}),
         {{{1}}, {{1}}}},
        {"byte array as base64", Stream().m({0x0C, 0x07, 0x01, 0x02, 0x03}), "AQID"},
        {"byte array padding", Stream().m({0x0C}).s("abcd"), "YWJjZA=="},
        {"byte array reference", Stream().m({0x09, 0x05, 0x01, 0x0C, 0x03, 0xFF, 0x0C, 0x02}), {"/w==", "/w=="}},
        // The array is table entry 1; the object's member list grows three times before the reference.
        {"reference to a member of a list that grew",
         Stream().m({0x0A, 0x0B, 0x01, 0x03, 0x61, 0x09, 0x03, 0x01, 0x04, 0x01, 0x03, 0x62,
                     0x04, 0x01, 0x03, 0x63, 0x04, 0x01, 0x03, 0x64, 0x09, 0x02, 0x01}),
         {{"a", {1}}, {"b", 1}, {"c", 1}, {"d", {1}}}},
        {"references to members of a mixed array that grew",
         Stream()
             .m({0x09, 0x05})
             .s("p")
             .m({0x0C})
             .s("abc")
             .s("q")
             .m({0x0A, 0x0B, 0x01})
             .s("r")
             .m({0x04, 0x02, 0x01, 0x01, 0x0C, 0x02, 0x0A, 0x04}),
         {{"p", "YWJj"}, {"q", {{"r", 2}}}, {"0", "YWJj"}, {"1", {{"r", 2}}}}},
        {"strings shared with member names",
         Stream().m({0x0A, 0x0B, 0x01}).s("id").m({0x06, 0x00, 0x01}),
         {{"id", "id"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Catching the error here records a failure for this case and lets the remaining ones run.
        try {
            Json got = decode(c.bytes);
            EXPECT_EQ(got, c.expected) << got.dump();
            // The dumps also tell number types apart: 7 and 7.0 compare equal as JSON values but
            // print differently.
            EXPECT_EQ(got.dump(), c.expected.dump()) << "member order";
        } catch (const rt::Amf3Error& e) {
            ADD_FAILURE() << e.what();
        }
    }
}

TEST(Amf3Decoder, ReadsTheFirstValueOnly) {
    std::size_t used = 0;
    // The value ends after its marker and two integer bytes, so used is 3 and the two trailing
    // bytes are left unread.
    EXPECT_EQ(rt::Amf3Decoder().decode(std::string(Stream().m({0x04, 0x81, 0x00, 0xFF, 0xFF})), &used), 128);
    EXPECT_EQ(used, 3u);
}

TEST(Amf3Decoder, BrokenStreamsGiveClearErrors) {
    std::string nested;
    // Each array takes three bytes. The first hundred fill offsets 0 to 299, and the 101st is
    // refused once its marker at 300 and header at 301 are read, hence the offset of 302 below.
    for (int i = 0; i < 101; ++i)
        nested += Stream().m({0x09, 0x03, 0x01}).b;
    struct Case {
        const char* name;
        std::string bytes;
        const char* error;
        std::size_t offset;
    };
    // An unknown marker is reported at its own position, a bad reference just after it. Counts are
    // checked against the bytes left before items are read: the large array fails at 6, after one
    // marker byte, four count bytes and the empty name, with a single byte remaining. In the
    // duplicate case the second name is string reference 0, so it repeats "a" without spelling it
    // out.
    const Case cases[] = {
        {"empty", "", "unexpected end of data", 0},
        {"cut integer", Stream().m({0x04, 0xFF, 0xFF}), "unexpected end of data", 3},
        {"cut double", Stream().m({0x05, 0x00, 0x00}), "double of 8 bytes runs past the end", 1},
        {"cut string", Stream().m({0x06, 0x07, 'a'}), "string of 3 bytes runs past the end", 2},
        {"string reference", Stream().m({0x06, 0x02}), "string reference 1 out of range (0 strings)", 2},
        {"unknown marker", Stream().m({0x09, 0x03, 0x01, 0x12}), "unknown marker 0x12", 3},
        {"marker 0xff", Stream().m({0xFF}), "unknown marker 0xff", 0},
        {"vector", Stream().m({0x0D, 0x03, 0x00}), "marker 0x0d (vector or dictionary) is not supported", 0},
        {"dictionary", Stream().m({0x11, 0x01}), "marker 0x11 (vector or dictionary) is not supported", 0},
        {"externalizable", Stream().m({0x0A, 0x07}).s("game.Blob"),
         "externalizable object of class \"game.Blob\" cannot be read", 12},
        {"traits reference", Stream().m({0x0A, 0x05}), "traits reference 1 out of range (0 traits)", 2},
        {"object reference", Stream().m({0x0A, 0x00}), "object reference 0 out of range (0 objects)", 2},
        {"cycle", Stream().m({0x09, 0x03, 0x01, 0x09, 0x00}), "object reference 0 to an object still being read", 5},
        {"bad utf-8", Stream().m({0x06, 0x03, 0xFF}), "string is not valid UTF-8", 2},
        {"overlong utf-8", Stream().m({0x06, 0x05, 0xC0, 0x80}), "string is not valid UTF-8", 2},
        {"surrogate", Stream().m({0x06, 0x07, 0xED, 0xA0, 0x80}), "string is not valid UTF-8", 2},
        {"bad utf-8 in xml", Stream().m({0x0B, 0x03, 0xFE}), "xml is not valid UTF-8", 2},
        {"array count", Stream().m({0x09}).u((1u << 27) << 1 | 1).m({0x01, 0x01}),
         "array of 134217728 items is longer than the data left", 6},
        {"sealed count", Stream().m({0x0A}).u((1u << 24) << 4 | 3).m({0x01}),
         "sealed member list of 16777216 items is longer than the data left", 6},
        {"duplicate member", Stream().m({0x0A, 0x0B, 0x01}).s("a").m({0x04, 0x01, 0x00, 0x04, 0x02, 0x01}),
         "member \"a\" given twice", 8},
        {"unterminated members", Stream().m({0x0A, 0x0B, 0x01}).s("a").m({0x04, 0x01}), "unexpected end of data", 7},
        {"deep nesting", nested + std::string(101, '\x01'), "nesting deeper than 100", 302},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            Json got = decode(c.bytes);
            ADD_FAILURE() << "decoded to " << got.dump();
        } catch (const rt::Amf3Error& e) {
            // Only part of the message is compared, but the offset has to match exactly.
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
            EXPECT_EQ(e.offset(), c.offset) << e.what();
        }
    }
}

TEST(Amf3Decoder, LimitsBoundReferencesAndWhatTheyCopy) {
    // Each array holds ten references to the one before: 10^9 values from under 200 bytes.
    Stream laughs;
    laughs.m({0x09}).u(10 << 1 | 1).m({0x01});
    laughs.m({0x09}).u(10 << 1 | 1).m({0x01});
    for (int i = 0; i < 10; ++i)
        laughs.m({0x04, 0x01});
    // The outer array is object 0 and the array of ten integers object 1. Level 1 refers ten times
    // to object 1 and becomes object 2, and so on up to level 9, which fills the outer array's ten
    // places. level << 1 leaves the low bit clear, which makes it a reference.
    for (std::uint32_t level = 1; level < 10; ++level) {
        laughs.m({0x09}).u(10 << 1 | 1).m({0x01});
        for (int i = 0; i < 10; ++i)
            laughs.m({0x09}).u(level << 1);
    }
    rt::Amf3Decoder::Limits small;
    // 1 << 20 is the 1048576 looked for in the message; the limit is on the expanded output, as
    // the input itself is tiny.
    small.maxOutputBytes = 1 << 20;
    EXPECT_THROW(
        {
            try {
                decode(laughs, small);
            } catch (const rt::Amf3Error& e) {
                EXPECT_NE(std::string(e.what()).find("would pass 1048576 bytes"), std::string::npos) << e.what();
                // Thrown again so that EXPECT_THROW still sees the error after its text has been
                // checked.
                throw;
            }
        },
        rt::Amf3Error);

    rt::Amf3Decoder::Limits fewRefs;
    // The limit counts values that could be referred to, not references made: the stream below
    // contains no reference, yet its three strings are too many for a limit of two.
    fewRefs.maxReferences = 2;
    const std::string threeStrings = Stream().m({0x09, 0x07, 0x01, 0x06}).s("a").m({0x06}).s("b").m({0x06}).s("c");
    EXPECT_EQ(decode(threeStrings).size(), 3u);
    EXPECT_THROW(decode(threeStrings, fewRefs), rt::Amf3Error);

    // A reference may not carry a value past the depth limit either.
    rt::Amf3Decoder::Limits shallow;
    shallow.maxDepth = 3;
    // Written out, the nesting reaches depth 3. The last item is a reference, placed at depth 3,
    // to object 1, which is two levels deep, so the copy reaches depth 4 and a limit of 3 must
    // refuse it.
    const std::string deepThenRef =
        Stream().m({0x09, 0x05, 0x01, 0x09, 0x03, 0x01, 0x09, 0x01, 0x01, 0x09, 0x03, 0x01, 0x09, 0x02});
    EXPECT_EQ(decode(deepThenRef), Json::parse("[[[]],[[[]]]]"));
    EXPECT_THROW(decode(deepThenRef, shallow), rt::Amf3Error);

    rt::Amf3Decoder::Limits tiny;
    tiny.maxInputBytes = 4;
    // The whole input is measured, five bytes against four, although the first value would end
    // after two.
    EXPECT_THROW(decode(Stream().m({0x04, 0x01, 0x00, 0x00, 0x00}), tiny), rt::Amf3Error);
}

TEST(Amf3Decoder, CutOrFlippedStreamsNeverEscapeAsAnythingElse) {
    // Names and strings repeat on purpose, so the encoded form contains references that the damage
    // below can hit. 1 << 29 is too large for an AMF3 integer and comes back as a double.
    const Json doc = {{"id", 7},
                      {"name", "n\xC3\xA9"},
                      {"list", {1, 2.5, "name", nullptr, true}},
                      {"nested", {{"id", 8}, {"list", Json::array()}}},
                      {"big", 1 << 29}};
    const std::string good = rt::Amf3Encoder::encode(doc);
    ASSERT_EQ(decode(good), (Json{{"id", 7},
                                  {"name", "n\xC3\xA9"},
                                  {"list", {1, 2.5, "name", nullptr, true}},
                                  {"nested", {{"id", 8}, {"list", Json::array()}}},
                                  {"big", double(1 << 29)}}));
    int errors = 0;
    for (std::size_t cut = 0; cut < good.size(); ++cut) {
        // The outer object is closed by the very end of the stream, so no shorter prefix can be a
        // complete value.
        EXPECT_THROW(decode(good.substr(0, cut)), rt::Amf3Error) << cut;
    }
    for (std::size_t at = 0; at < good.size(); ++at) {
        // Every byte takes all 256 values, its own included, so some streams still decode. That is
        // accepted; an exception of another type would leave the loop and fail the test.
        for (int v = 0; v < 256; ++v) {
            std::string bad = good;
            bad[at] = static_cast<char>(v);
            try {
                decode(bad);
            } catch (const rt::Amf3Error&) {
                ++errors;
            }
        }
    }
    // Shows that the loop really did reach the error paths.
    EXPECT_GT(errors, 0);
}

TEST(Amf3Encoder, WritesWhatTheDecoderReads) {
    // Repeated strings and object shapes are written once, then referred to.
    EXPECT_EQ(rt::Amf3Encoder::encode(Json{"abc", "abc"}),
              std::string(Stream().m({0x09, 0x05, 0x01, 0x06}).s("abc").m({0x06, 0x00})));
    // The second object's header 0x01 refers back to the first one's member layout, and 0x00
    // refers to the name "v", so neither is written again.
    EXPECT_EQ(rt::Amf3Encoder::encode(Json{{{"v", 1}}, {{"v", 2}}}),
              std::string(Stream()
                              .m({0x09, 0x05, 0x01, 0x0A, 0x0B, 0x01})
                              .s("v")
                              .m({0x04, 0x01, 0x01, 0x0A, 0x01, 0x00, 0x04, 0x02, 0x01})));
    struct Case {
        Json in, out;
    };
    // Integers fit from -2^28 to 2^28 - 1; one step beyond either end is sent as a double, so
    // 268435456 returns as 268435456.0. Binary data returns as base64 text and a discarded value
    // as null. The last case uses the same strings as names and as values and must keep its member
    // order.
    const Case cases[] = {
        {268435455, 268435455},
        {-268435456, -268435456},
        {268435456, 268435456.0},
        {-268435457, -268435457.0},
        {std::uint64_t(1) << 40, double(std::uint64_t(1) << 40)},
        {0.1, 0.1},
        {Json::binary({1, 2, 3}), "AQID"},
        {Json(Json::value_t::discarded), nullptr},
        {{{"z", {{"a", "z"}}}, {"a", {"z", "a"}}}, {{"z", {{"a", "z"}}}, {"a", {"z", "a"}}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(decode(rt::Amf3Encoder::encode(c.in)).dump(), c.out.dump()) << c.in.dump();
    }
    // An empty name marks the end of a member list, so it cannot be written as a member. The
    // encoder reports this as a logic_error rather than an Amf3Error.
    EXPECT_THROW(rt::Amf3Encoder::encode(Json{{"", 1}}), std::logic_error);
}

} // namespace
