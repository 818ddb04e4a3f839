/*
 * Exercises textures against a renderer that records what it is asked to draw: pixels are uploaded
 * through the loop, encoded images are decoded or refused, and images on a stage leave draw
 * records to inspect. The fixture's loop, renderer, scene and stage are shared within a test, so
 * an upload's callback waits for loop.flush() and a frame's draws appear after scene.render().
 * Failures are told apart by exception type, std::logic_error for wrong use and rt::FormatError
 * for bytes that do not decode. Where several causes share a type, the message text decides.
 */
#include "DisplayTestSupport.h"
#include "runtime/display/FormatError.h"
#include "runtime/display/Image.h"
#include "runtime/display/SubTexture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using rt::BitmapCodec;
using rt::Image;
using rt::Texture;

// Adds nothing to the scene fixture; it only gives these tests a suite name of their own.
class Textures : public display_test::SceneTest {};

TEST_F(Textures, UploadsCompleteLaterThroughTheLoop) {
    std::vector<std::shared_ptr<Texture>> ready;
    rt::TextureOptions options;
    // The size is the pixels divided by the scale: 200 pixels at scale 2 give a width of 100,
    // while nativeHeight() stays at the bitmap's 100 pixels.
    options.scale = 2;
    auto t = Texture::fromBitmapData(BitmapCodec::filled(200, 100), options,
                                     [&](const std::shared_ptr<Texture>& done) { ready.push_back(done); });
    EXPECT_DOUBLE_EQ(t->width(), 100);
    EXPECT_DOUBLE_EQ(t->nativeHeight(), 100);
    EXPECT_FALSE(t->isReady());
    EXPECT_TRUE(ready.empty()); // never inside the call
    // The texture can be used for layout already, but its pixels are still counted as pending
    // until the loop runs.
    EXPECT_EQ(renderer->uploadsPending(), 1u);
    loop.flush();
    ASSERT_EQ(ready.size(), 1u);
    EXPECT_EQ(ready[0], t);
    EXPECT_TRUE(t->isReady());

    // A later upload supersedes a pending one; a disposal cancels the notice.
    int first = 0, second = 0;
    // Both uploads are queued before the one flush, so only the newer callback may run. Their size
    // equals the texture's 200 x 100 native pixels, which upload() insists on.
    t->upload(BitmapCodec::filled(200, 100), [&](const auto&) { ++first; });
    t->upload(BitmapCodec::filled(200, 100), [&](const auto&) { ++second; });
    loop.flush();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    // Reuses the counter that the superseded upload left at 0, so a late notice from either of the
    // two would show in the check below.
    auto gone = Texture::fromBitmapData(BitmapCodec::filled(4, 4), {}, [&](const auto&) { ++first; });
    gone->dispose();
    loop.flush();
    EXPECT_EQ(first, 0);
    EXPECT_FALSE(gone->isReady());

    EXPECT_THROW(t->upload(BitmapCodec::filled(10, 10)), std::logic_error); // another size
    rt::BitmapData broken;
    broken.width = broken.height = 4;
    EXPECT_THROW(Texture::fromBitmapData(broken), std::logic_error); // no pixels behind the size
}

TEST_F(Textures, FromEncodedImageAndBrokenBytes) {
    auto bitmap = BitmapCodec::filled(3, 2, 0x336699, 200);
    // Makes the first pixel differ from the others, so the round trip also shows that pixels keep
    // their places.
    bitmap.rgba[0] = 255;
    const std::vector<std::uint8_t> png = BitmapCodec::encodePng(bitmap);
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(std::vector<std::uint8_t>(png.begin(), png.begin() + 4),
              (std::vector<std::uint8_t>{0x89, 'P', 'N', 'G'}));
    const rt::BitmapData decoded = BitmapCodec::decode(png);
    EXPECT_EQ(decoded.width, 3u);
    EXPECT_EQ(decoded.height, 2u);
    // PNG compression loses nothing, so the bytes must be equal, not merely close.
    EXPECT_EQ(decoded.rgba, bitmap.rgba);

    auto t = Texture::fromEncodedImage(png);
    EXPECT_DOUBLE_EQ(t->width(), 3);
    const std::vector<std::uint8_t> junk = {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'};
    EXPECT_THROW(Texture::fromEncodedImage(junk), rt::FormatError);
    EXPECT_THROW(BitmapCodec::decode({}), rt::FormatError);
    // Half of the file still holds the whole 8-byte signature, so this is recognised as a PNG and
    // has to fail on its missing rest.
    const std::vector<std::uint8_t> cut(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(png.size() / 2));
    EXPECT_THROW(BitmapCodec::decode(cut), rt::FormatError);

    // A header claiming 9000 x 9000 pixels, within what the decoder itself accepts, is refused
    // before anything is allocated for them.
    std::vector<std::uint8_t> bomb = png;
    // A PNG's signature takes 8 bytes and the first chunk's length and type 8 more, so the width
    // starts at byte 16 and the height at 20. Both are stored highest byte first: 0x2328 is 9000.
    for (std::size_t at : {16u, 20u}) {
        bomb[at] = 0, bomb[at + 1] = 0, bomb[at + 2] = 0x23, bomb[at + 3] = 0x28;
    }
    try {
        BitmapCodec::decode(bomb);
        FAIL() << "decoded a bitmap past the pixel limit";
    } catch (const rt::FormatError& e) {
        // The type alone would not prove the point, since other broken bytes raise FormatError
        // too. The message shows that the claimed size was the reason.
        EXPECT_NE(std::string(e.what()).find("too large (9000 x 9000)"), std::string::npos) << e.what();
    }
}

TEST_F(Textures, TheRecordingRendererRefusesWhatAGpuRefuses) {
    // The limit every renderer keeps: a side of 16384 is made, one more is not.
    EXPECT_NO_THROW(Texture::fromBitmapData(BitmapCodec::filled(rt::Renderer::kMaxTextureSize, 1)));
    // Each pair breaks the limit on one side only, 16385 x 1 and then 1 x 40000, so that width and
    // height are both seen to be checked.
    for (auto [w, h] : {std::pair{rt::Renderer::kMaxTextureSize + 1, 1}, std::pair{1, 40000}}) {
        try {
            Texture::fromBitmapData(BitmapCodec::filled(std::uint32_t(w), std::uint32_t(h)));
            // ADD_FAILURE records the failure without leaving the test, so the second pair is
            // tried even if the first was accepted.
            ADD_FAILURE() << w << " x " << h << " was made";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("above the limit of 16384"), std::string::npos) << e.what();
        }
    }
    EXPECT_EQ(renderer->maxTextureSize(), rt::Renderer::kMaxTextureSize);
}

TEST_F(Textures, OnlyPngAndJpegImagesAreDecoded) {
    // Copies by the view's length and does not stop at a zero byte, which the PNM row needs
    // because its text has one inside and passes its length explicitly.
    const auto bytes = [](std::string_view text) { return std::vector<std::uint8_t>(text.begin(), text.end()); };
    const char* notPngOrJpeg = "not a PNG or JPEG image";
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
        // Text that the exception's message has to contain; the rest of the message is free to
        // change.
        const char* error;
    } refused[] = {
        // Found by fuzzing: the decoder's reader of 16-bit PNM writes past its buffer.
        {"16-bit PNM", bytes(std::string_view("P6\n2 2\n256\n\0\1\2\3\b\5\4\4\4\4\4\4\4\4\4\4\4\4\4\4", 31)),
         notPngOrJpeg},
        {"BMP", bytes("BM\x46"), notPngOrJpeg},
        {"GIF", bytes("GIF89a"), notPngOrJpeg},
        {"PNG signature cut short", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A}, notPngOrJpeg},
        // Found by fuzzing: Huffman code counts adding up past 256 are read past the decoder's table.
        {"JPEG Huffman table of too many codes",
         {
             0xff, 0xd8, 0xff, 0xff, 0xc4, 0x1a, 0x0a, 0x00, 0xff, 0xff, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00,
             0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x03, 0x00, 0x00, 0x00, 0x45, 0x68, 0xfd, 0x16,
             0x00, 0x00, 0x00, 0x06, 0x50, 0x4c, 0x54, 0x45, 0xff, 0x00, 0x00, 0x00, 0xff, 0x00, 0xd2, 0x87,
             0x89, 0x11, 0x9e, 0x8f, 0x1c, 0xf9, 0x26, 0xaa, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x0d, 0x49, 0x48,
             0x44, 0x52, 0x00, 0x29, 0x00, 0x00, 0x00, 0x06, 0x50, 0x89, 0x50, 0x4e, 0x47, 0x0d, 0x82,
         },
         "a JPEG Huffman table of more than 256 codes"},
    };
    std::vector<std::uint8_t> lying = BitmapCodec::encodePng(BitmapCodec::filled(2, 2));
    // Found by fuzzing: a chunk claiming 2 GB past the end made the decoder allocate them first.
    const std::size_t idat =
        std::string_view(reinterpret_cast<const char*>(lying.data()), lying.size()).find("IDAT") - 4;
    // With the highest byte first this reads 0x80000000, or 2147483648 bytes, in a file that holds
    // only a 2 x 2 image.
    lying[idat] = 0x80, lying[idat + 1] = 0, lying[idat + 2] = 0, lying[idat + 3] = 0;
    try {
        BitmapCodec::decode(lying);
        ADD_FAILURE() << "decoded";
    } catch (const rt::FormatError& e) {
        EXPECT_NE(std::string(e.what()).find("a PNG chunk longer than the file"), std::string::npos) << e.what();
    }
    for (const auto& c : refused) {
        // Names the row in any failure reported below, as all rows run through the same lines.
        SCOPED_TRACE(c.name);
        try {
            BitmapCodec::decode(c.bytes);
            ADD_FAILURE() << "decoded";
        } catch (const rt::FormatError& e) {
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
        }
    }
    // A JPEG's signature reaches the decoder, which tells what is wrong with the rest.
    try {
        BitmapCodec::decode(std::vector<std::uint8_t>{0xFF, 0xD8, 0xFF, 0xE0, 0, 0});
        ADD_FAILURE() << "decoded";
    } catch (const rt::FormatError& e) {
        // The comparison is turned round here: the message must not contain the signature error,
        // though the bytes are still refused.
        EXPECT_EQ(std::string(e.what()).find("not a PNG or JPEG image"), std::string::npos) << e.what();
    }
}

TEST_F(Textures, WithoutARendererTexturesCannotBeMade) {
    // The scene is disposed while its renderer is still the current one; only then is the renderer
    // taken away, leaving none for the new texture.
    scene.dispose();
    rt::Renderer::setCurrent(nullptr);
    EXPECT_THROW(Texture::fromBitmapData(BitmapCodec::filled(2, 2)), std::logic_error);
}

TEST_F(Textures, DisposingAShownTextureStopsDrawingIt) {
    auto shown = texture(16, 16);
    auto kept = texture(16, 16);
    auto a = stage.addChild(std::make_shared<Image>(shown));
    auto b = stage.addChild(std::make_shared<Image>(kept));
    std::weak_ptr<Texture> weak = shown;
    shown->dispose();
    // Gives up the test's own reference, so from here on only the image can be keeping the texture
    // object alive.
    shown.reset();
    EXPECT_FALSE(weak.expired()); // the image still holds it
    EXPECT_TRUE(a->texture()->isDisposed());
    // Disposal does not collapse the layout: the image keeps the 16 it was given by the texture.
    EXPECT_DOUBLE_EQ(a->width(), 16);
    scene.render();
    // Two images are on the stage, but the one with the disposed texture adds no draw.
    ASSERT_EQ(renderer->lastFrame().draws.size(), 1u);
    EXPECT_EQ(renderer->lastFrame().draws[0].texture, kept->handle());
    // The renderer's texture is released by dispose() itself, not by the end of the Texture
    // object, which still exists here.
    EXPECT_EQ(renderer->liveTextures(), 1u);
    // Giving the image a new texture shows it again; the disposed one is let go.
    a->setTexture(kept);
    EXPECT_TRUE(weak.expired());
    scene.render();
    EXPECT_EQ(renderer->lastFrame().draws.size(), 1u);
    // Both images now use the same texture and are joined into one draw, 4 vertices each.
    EXPECT_EQ(renderer->lastFrame().draws[0].numVertices, 8u);
}

TEST_F(Textures, RegionsMapTextureCoordinatesAndTrimFrames) {
    // Has to be on before rendering, as the checks below read the vertices out of the draw
    // records.
    renderer->setRecordVertices(true);
    auto atlas = texture(200, 100);
    struct Case {
        const char* what;
        rt::Rectangle region;
        // The untrimmed image's rectangle relative to the region; nullopt means that nothing was
        // trimmed off.
        std::optional<rt::Rectangle> frame;
        bool rotated;
        double width, height;         // the image's size
        float x0, y0, x1, y1;         // top-left and bottom-right vertex positions
        float u0, v0, uRight, vRight; // uv of the top-left vertex and of the top-right one
    };
    // UVs are atlas pixels divided by 200 x 100. The plain region runs from 50/200 = 0.25 to
    // 100/200 = 0.5. The rotated one has its top edge at x = 100/200 = 0.5, with v going from 0 to
    // 50/100 = 0.5. The trimmed one has a frame at (-10, -5), which puts its 40 x 40 pixels at
    // (10, 5) to (50, 45) inside a 60 x 50 image, with u from 100/200 = 0.5 to 140/200 = 0.7.
    const std::vector<Case> cases = {
        {"plain region", {50, 0, 50, 100}, std::nullopt, false, 50, 100, 0, 0, 50, 100, 0.25f, 0, 0.5f, 0},
        // Stored turned a quarter clockwise: the image is 50 wide and 100 high, and its top edge
        // runs down the region's right side.
        {"rotated region", {0, 0, 100, 50}, std::nullopt, true, 50, 100, 0, 0, 50, 100, 0.5f, 0, 0.5f, 0.5f},
        {"trimmed region",
         {100, 50, 40, 40},
         rt::Rectangle{-10, -5, 60, 50},
         false,
         60,
         50,
         10,
         5,
         50,
         45,
         0.5f,
         0.5f,
         0.7f,
         0.5f},
    };
    for (const Case& c : cases) {
        auto region = Texture::fromTexture(atlas, c.region, c.frame, c.rotated);
        auto image = std::make_shared<Image>(region);
        EXPECT_DOUBLE_EQ(image->width(), c.width) << c.what;
        EXPECT_DOUBLE_EQ(image->height(), c.height) << c.what;
        // Clears the previous row's image, so that the frame holds exactly one draw.
        stage.removeChildren();
        stage.addChild(image);
        scene.render();
        ASSERT_EQ(renderer->lastFrame().draws.size(), 1u) << c.what;
        // Vertex 0 is the top left, 1 the top right and 3 the bottom right corner.
        const auto& v = renderer->lastFrame().draws[0].vertices;
        ASSERT_EQ(v.size(), 4u);
        EXPECT_FLOAT_EQ(v[0].x, c.x0) << c.what;
        EXPECT_FLOAT_EQ(v[0].y, c.y0) << c.what;
        EXPECT_FLOAT_EQ(v[3].x, c.x1) << c.what;
        EXPECT_FLOAT_EQ(v[3].y, c.y1) << c.what;
        EXPECT_NEAR(v[0].u, c.u0, 1e-6) << c.what;
        EXPECT_NEAR(v[0].v, c.v0, 1e-6) << c.what;
        EXPECT_NEAR(v[1].u, c.uRight, 1e-6) << c.what;
        EXPECT_NEAR(v[1].v, c.vRight, 1e-6) << c.what;
        // A region has no handle of its own to draw with; it uses that of the atlas.
        EXPECT_EQ(renderer->lastFrame().draws[0].texture, atlas->handle()) << c.what;
    }
    // A region of a region maps through both.
    auto half = Texture::fromTexture(atlas, rt::Rectangle{100, 0, 100, 100});
    // The second rectangle is relative to the first: (50, 50) in the half is (150, 50) in the
    // atlas, so u is 150/200 = 0.75 and v is 50/100 = 0.5.
    auto quarter = Texture::fromTexture(half, rt::Rectangle{50, 50, 50, 50});
    const rt::Point uv = quarter->uvMatrix().transform(0, 0);
    EXPECT_DOUBLE_EQ(uv.x, 0.75);
    EXPECT_DOUBLE_EQ(uv.y, 0.5);
}
