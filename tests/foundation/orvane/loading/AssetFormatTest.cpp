/*
 * Builds small files in memory, writes them below the application's folder and loads them back,
 * checking which kind of content an extension delivers and how bad bytes are rejected. The helpers
 * at the top make the PNG, JPEG and WAV bytes, so no sample files are needed. Most tests go
 * through loadFile, which writes the file, starts the load and flushes the loop until the promise
 * has settled. The outcome then holds either a value, read through the accessor of its kind, or a
 * reason, compared in its described form.
 */
#include "LoadingTesting.h"

#include "orvane/loading/RemoteFolder.h"
#include "orvane/loading/formats/AssetFormatSound.h"
#include "orvane/loading/formats/AssetFormatTexture.h"
#include "runtime/display/BitmapData.h"
#include "runtime/net/Amf3Encoder.h"
#include "runtime/sound/SoundData.h"

#include <pugixml.hpp>

#include <cstdlib>
#include <cstring>

#include <stb/stb_image_write.h>

using loading_testing::describe;
using loading_testing::LoadingTest;
using loading_testing::watch;
using orvane::Asset;
using orvane::Value;

namespace {

// The image writer may hand over its output in several pieces, so each call appends. The context
// is the string whose address was passed to the writer, and the explicit size keeps zero bytes
// inside the image data.
void appendTo(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

// 2 x 2: red, green / blue, half-transparent white.
const unsigned char PIXELS[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128};

// The last argument is the row stride in bytes: 2 pixels of 4 channels make 8.
std::string png() {
    std::string out;
    stbi_write_png_to_func(appendTo, &out, 2, 2, 4, PIXELS, 8);
    return out;
}

// JPEG is lossy and drops the alpha channel, so its pixels can't be compared with PIXELS; the test
// looks at the sizes alone.
std::string jpg() {
    std::string out;
    stbi_write_jpg_to_func(appendTo, &out, 2, 2, 4, PIXELS, 90);
    return out;
}

// Writes the lowest byte first. The shift binds tighter than the mask, so each middle term is (v
// >> n) & 0xff: 100000, or 0x186a0, gives a0 86 01 00.
std::string u32(std::uint32_t v) {
    return {static_cast<char>(v & 0xff), static_cast<char>(v >> 8 & 0xff), static_cast<char>(v >> 16 & 0xff),
            static_cast<char>(v >> 24)};
}

// A mono 16-bit PCM WAV file of n silent samples.
std::string wav(std::uint32_t samples) {
    // Two bytes per sample: 2205 samples give 4410 bytes of sound. The RIFF size leaves out its
    // own first 8 bytes, hence 36 + 4410 = 4446 for a file of 4454 bytes.
    const std::uint32_t bytes = samples * 2;
    std::string out = "RIFF" + u32(36 + bytes) + "WAVEfmt " + u32(16);
    // The explicit length of 4 is needed because these literals hold zero bytes, at which a plain
    // conversion to std::string would stop. At 22050 samples per second and 2 bytes each, the byte
    // rate is 44100.
    out += std::string("\x01\x00\x01\x00", 4) + u32(22050) + u32(44100) + std::string("\x02\x00\x10\x00", 4);
    out += "data" + u32(bytes) + std::string(bytes, '\0');
    return out;
}

class AssetFormatTest : public LoadingTest {
protected:
    // Loads a file of the application's folder through a folder with default options.
    std::shared_ptr<loading_testing::Outcome<Asset>> loadFile(const std::string& name, std::string_view bytes,
                                                              const std::string& ext = {}) {
        // The file must exist before the load starts. The check below is an EXPECT because an
        // ASSERT can't be used in a function that returns a value; callers therefore test value or
        // reason themselves.
        put(name, bytes);
        auto outcome = watch(folder.load(name, ext));
        EXPECT_TRUE(settle(outcome)) << name;
        return outcome;
    }

    // Declared in the derived fixture, so it is destroyed before the loop and the temporary
    // folders of the base.
    orvane::RemoteFolder folder;
};

TEST_F(AssetFormatTest, EachExtensionGivesItsContent) {
    const Value doc = {{"level", 3}, {"goals", {1, 2}}};
    auto json = loadFile("data/level.json", doc.dump());
    ASSERT_TRUE(json->value);
    EXPECT_EQ(json->value->value(), doc);

    auto amf = loadFile("data/level.amf", rt::Amf3Encoder::encode(doc));
    ASSERT_TRUE(amf->value);
    EXPECT_EQ(amf->value->value(), doc);

    // The text holds a two-byte UTF-8 letter and a final line end; both must arrive unchanged.
    for (const char* name : {"a.txt", "a.html", "a.atlas"}) {
        auto text = loadFile(name, "page\xC3\xA9\n");
        ASSERT_TRUE(text->value) << name;
        EXPECT_EQ(text->value->text(), "page\xC3\xA9\n");
    }
    for (const char* name : {"font.fnt", "atlas.xml"}) {
        auto xml = loadFile(name, R"(<font><info face="title"/></font>)");
        ASSERT_TRUE(xml->value) << name;
        EXPECT_STREQ(xml->value->xml().child("font").child("info").attribute("face").value(), "title");
    }

    auto image = loadFile("pics/a.png", png());
    ASSERT_TRUE(image->value);
    const rt::BitmapData& bitmap = image->value->bitmap();
    EXPECT_EQ(bitmap.width, 2u);
    EXPECT_EQ(bitmap.height, 2u);
    // A pixel reads as red, green, blue, alpha from the highest byte down, with x before y. The
    // half-transparent white keeps its full colour, ffffff80, so colours are not multiplied by
    // alpha.
    EXPECT_EQ(bitmap.pixel(0, 0), 0xff0000ffu);
    EXPECT_EQ(bitmap.pixel(1, 0), 0x00ff00ffu);
    EXPECT_EQ(bitmap.pixel(1, 1), 0xffffff80u);

    auto photo = loadFile("pics/b.jpg", jpg());
    ASSERT_TRUE(photo->value);
    EXPECT_EQ(photo->value->bitmap().width, 2u);
    // Four bytes per pixel even though the file has no alpha: 2 x 2 x 4 = 16.
    EXPECT_EQ(photo->value->bitmap().rgba.size(), 16u);

    // One pixel wide and two high, 8 bytes in all, so an exchange of width and height would show.
    rt::BitmapData square{1, 2, {1, 2, 3, 4, 5, 6, 7, 8}};
    auto texture = loadFile("SD/main.atf", orvane::AssetFormatTexture::encode(square));
    ASSERT_TRUE(texture->value);
    EXPECT_EQ(texture->value->bitmap().height, 2u);
    EXPECT_EQ(texture->value->bitmap().rgba, square.rgba);

    auto raw = loadFile("blob.bin", std::string("\x00\x01\xff", 3));
    ASSERT_TRUE(raw->value);
    EXPECT_EQ(raw->value->bytes(), std::string("\x00\x01\xff", 3));
    // Asking an asset for a kind of content it doesn't hold throws instead of converting.
    EXPECT_THROW(raw->value->text(), std::logic_error);
}

TEST_F(AssetFormatTest, TheExtensionComesFromTheAddressWithoutItsQueryOrFromTheCaller) {
    // The query goes first, or its "2.5" would supply the last dot; the rest is lower-cased. The
    // last dot counts wherever it stands, even in a folder's name, and a name without a dot is
    // returned whole.
    EXPECT_EQ(orvane::AssetFolder::getExtension("data/level.JSON?v=2.5"), "json");
    EXPECT_EQ(orvane::AssetFolder::getExtension("a.b/c.tar.gz"), "gz");
    EXPECT_EQ(orvane::AssetFolder::getExtension("README"), "readme");
    EXPECT_EQ(orvane::AssetFolder::getExtension("dir.d/file"), "d/file");

    // An extension given by the caller wins over the one in the name, and its case doesn't matter:
    // "default" delivers the raw bytes of a .json file, "JSON" parses a .bin file.
    auto asBytes = loadFile("data/raw.json", "{}", "default");
    ASSERT_TRUE(asBytes->value);
    EXPECT_EQ(asBytes->value->bytes(), "{}");
    auto asJSON = loadFile("data/doc.bin", R"({"a":1})", "JSON");
    ASSERT_TRUE(asJSON->value);
    EXPECT_EQ(asJSON->value->value()["a"], 1);
}

TEST_F(AssetFormatTest, BrokenContentIsInvalidDataNeverACrash) {
    const std::string image = png();
    const std::string amf = rt::Amf3Encoder::encode(Value{{"a", "text"}, {"b", {1, 2, 3}}});
    const std::string texture = orvane::AssetFormatTexture::encode(rt::BitmapData{2, 2, std::vector<std::uint8_t>(16)});
    struct Case {
        std::string name;
        std::string bytes;
    };
    // Well-formed content can be refused too, such as the JSON null. The .atf cases need an exact
    // length, since one byte less or more fails, and d.atf announces 100000 x 100000 pixels
    // without bringing any.
    const Case cases[] = {
        {"a.json", "{\"a\":"},
        {"b.json", ""},
        {"c.json", "null"},
        {"d.json", "{\"a\":\"\xff\"}"},
        {"a.xml", "<a><b></a>"},
        {"b.xml", ""},
        {"a.fnt", "not xml at all"},
        {"a.png", "\x89PNG not really"},
        {"b.png", image.substr(0, image.size() / 2)},
        {"c.png", ""},
        {"a.jpg", "\xff\xd8\xff garbage"},
        {"a.amf", amf.substr(0, amf.size() - 3)},
        {"b.amf", "\x0a"},
        {"c.amf", std::string("\x01", 1)}, // undefined: nothing to deliver
        {"a.atf", "XXXX" + texture.substr(4)},
        {"b.atf", texture.substr(0, texture.size() - 1)},
        {"c.atf", texture + "x"},
        {"d.atf", "ORVT" + u32(1) + u32(100000) + u32(100000)},
        {"e.atf", "ORVT" + u32(2) + texture.substr(8)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto outcome = loadFile("broken/" + c.name, c.bytes);
        ASSERT_TRUE(outcome->reason);
        EXPECT_EQ(describe(*outcome->reason), "invalidData|broken/" + c.name);
    }
}

TEST_F(AssetFormatTest, CompiledMoviesAreNeverFetched) {
    put("code/game.swf", "FWS");
    for (const auto& [name, ext] :
         {std::pair<std::string, std::string>{"code/game.swf", ""}, {"code/game.bin", "swf"}}) {
        auto outcome = watch(folder.load(name, ext));
        // Asked before the loop runs: a refused load is not pending even right after the call,
        // although its rejection arrives later through the loop.
        EXPECT_FALSE(folder.isLoading(name));
        ASSERT_TRUE(settle(outcome));
        ASSERT_TRUE(outcome->reason);
        EXPECT_EQ(describe(*outcome->reason), "invalidData|" + name);
    }
    EXPECT_EQ(folder.queue().loadingCount() + folder.queue().waitingCount(), 0u);
}

TEST_F(AssetFormatTest, SoundsDecodeWhenAudioOpensElseKeepTheirBytes) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    // The driver variable is set without overwriting, so a driver chosen from outside stays in
    // force. The file is a WAV under an .mp3 name, so it decodes by its content rather than its
    // name.
    const std::string file = wav(2205);
    auto sound = loadFile("sounds/click.mp3", file);
    ASSERT_TRUE(sound->value);
    const rt::SoundData& data = sound->value->sound();
    auto garbage = loadFile("sounds/bad.mp3", "definitely not a sound");
    // With audio open, the sound is decoded, its file bytes are dropped and garbage is rejected.
    // Without it nothing can be decoded, so even garbage loads and the bytes stay as they came.
    if (orvane::AssetFormatSound::audioAvailable()) {
        EXPECT_TRUE(data.available());
        EXPECT_TRUE(data.bytes.empty());
        ASSERT_TRUE(garbage->reason);
        EXPECT_EQ(describe(*garbage->reason), "invalidData|sounds/bad.mp3");
    } else {
        EXPECT_FALSE(data.available());
        EXPECT_EQ(data.bytes, file);
        ASSERT_TRUE(garbage->value);
        EXPECT_EQ(garbage->value->sound().bytes, "definitely not a sound");
    }
}

} // namespace
