/*
 * Runs the asset cache against a scripted folder, so that fetching, uploading, parsing and
 * forgetting can each be held up and looked at. A test starts loads, reads the recorded paths,
 * hands over or refuses content, and then flushes the loop before it checks outcomes, getters and
 * the renderer's texture count. Handing content over is not enough, as the results appear with the
 * promise reactions that the flush runs. Table-driven tests may build a fresh folder and cache per
 * case so that requests do not mix. The last two leave this pattern: one reads real files, the
 * other has no scene.
 */
#include "orvane/scene/Assets.h"
#include "common/PromiseOutcome.h"
#include "common/SourceRoot.h"
#include "orvane/Err.h"
#include "orvane/loading/LocalFolder.h"
#include "orvane/loading/formats/AssetFormatTexture.h"
#include "orvane/promise/CancellationError.h"
#include "orvane/scene/display/Image.h"
#include "runtime/display/BitmapData.h"
#include "runtime/display/BitmapFont.h"
#include "runtime/display/ConcreteTexture.h"
#include "runtime/display/TextureAtlas.h"
#include "runtime/sound/SoundData.h"
#include "ui/UiTestSupport.h"

#include <filesystem>
#include <functional>
#include <map>
#include <vector>

namespace {

using orvane::Asset;
using orvane::Assets;
using testing_support::describe;
using testing_support::watch;

// A folder that counts what it is asked and settles each file when the test says so.
class CountingFolder : public orvane::AssetFolder {
public:
    std::vector<std::string> requests;
    int disposals = 0;

    bool isLoading(const std::string& uri) const override { return pending.count(uri) > 0; }
    // Records the call even when it joins a pending load, so a duplicate fetch by the cache shows
    // up in requests. Calls for the same uri share one Deferred until give or fail settles it.
    orvane::Promise<Asset> load(const std::string& uri, const std::string& = {}) override {
        requests.push_back(uri);
        auto found = pending.find(uri);
        if (found == pending.end())
            found = pending.emplace(uri, orvane::Deferred<Asset>()).first;
        return found->second.promise();
    }
    // Goes through fail, so a cancel for a uri with nothing pending fails the running test.
    void cancel(const std::string& uri) override { fail(uri, "cancelled"); }
    // Pending loads survive this, which lets a test deliver files after a purge and see what the
    // cache does with late content.
    void dispose() override { ++disposals; }

    void give(const std::string& uri, const Asset& content) {
        auto found = pending.find(uri);
        ASSERT_NE(found, pending.end()) << uri;
        // A copy, because erase destroys the map's own Deferred; the copy settles the same
        // promise. Erasing before resolving means that a load started in response gets a new
        // Deferred instead of the settled one.
        auto deferred = found->second;
        pending.erase(found);
        deferred.resolve(content);
    }
    void fail(const std::string& uri, orvane::Reason reason) {
        auto found = pending.find(uri);
        ASSERT_NE(found, pending.end()) << uri;
        // Same order as in give: copy, erase, then settle, so that a retry after the failure opens
        // a new pending entry.
        auto deferred = found->second;
        pending.erase(found);
        deferred.reject(std::move(reason));
    }

private:
    std::map<std::string, orvane::Deferred<Asset>> pending;
};

Asset bitmap(std::uint32_t w = 4, std::uint32_t h = 4) {
    auto b = std::make_shared<rt::BitmapData>();
    b->width = w;
    b->height = h;
    // Four bytes per pixel, so the default 4 by 4 takes 64. Casting w first makes the whole
    // product run in size_t instead of 32-bit arithmetic.
    b->rgba.assign(std::size_t(w) * h * 4, 0xFF);
    return Asset::ofBitmap(b);
}

// Both regions fit the default 4 by 4 bitmap. One name carries an extension, so that a lookup of
// "moon" through the cache can be compared with the atlas's own "moon.png".
const char* kAtlas = R"(<TextureAtlas imagePath="main.png">
  <SubTexture name="star" x="0" y="0" width="2" height="2"/>
  <SubTexture name="moon.png" x="2" y="0" width="2" height="2"/>
</TextureAtlas>)";

const char* kFont = R"(<font><info face="title" size="8"/><common lineHeight="8" base="6"/>
  <chars count="1"><char id="65" x="0" y="0" width="2" height="2" xoffset="0" yoffset="0" xadvance="3" page="0"/></chars>
</font>)";

class AssetsTest : public ui_test::DisplayTest {
protected:
    std::shared_ptr<CountingFolder> folder = std::make_shared<CountingFolder>();
    // Built from folder and therefore declared after it: members are initialised in declaration
    // order.
    Assets assets{folder};

    // Several rounds, so that reactions queued by earlier reactions run too. No clock time passes
    // here, which the purge test needs when it counts milliseconds.
    void settle() {
        for (int i = 0; i < 5; ++i)
            loop.flush();
    }
};

TEST_F(AssetsTest, OneFetchAndOneUploadPerKeyForEveryCaller) {
    auto first = assets.loadTexture("main");
    auto second = assets.loadTexture("main");
    EXPECT_TRUE(first == second);
    EXPECT_EQ(folder->requests, std::vector<std::string>{"SD/main.atf"});

    folder->give("SD/main.atf", bitmap());
    // Read after the hand-over but before settle: the upload happens in the reactions that settle
    // runs, so the difference counts just this load.
    const std::size_t uploadsBefore = renderer->uploadsCompleted();
    auto outcome = watch(first);
    settle();
    ASSERT_TRUE(outcome->value.has_value());
    EXPECT_EQ(renderer->uploadsCompleted() - uploadsBefore, 1u);

    // After success: the fulfilled promise again, no new fetch, and the texture by name.
    EXPECT_TRUE(assets.loadTexture("main") == first);
    EXPECT_EQ(folder->requests.size(), 1u);
    EXPECT_EQ(assets.getTexture("main"), *outcome->value);
    EXPECT_EQ(assets.getAtlas("main"), nullptr); // a texture is no atlas
}

TEST_F(AssetsTest, PathsAndKeysOfEveryKindOfLoad) {
    struct Case {
        const char* what;
        std::function<void(Assets&)> load;
        std::vector<std::string> fetched;
    };
    const std::vector<Case> cases = {
        {"atlas", [](Assets& a) { a.loadAtlas("main"); }, {"SD/main.atf", "SD/main.xml"}},
        {"texture as png", [](Assets& a) { a.loadTexture("bg", 1, "png"); }, {"SD/bg.png"}},
        {"sound", [](Assets& a) { a.loadSound("click"); }, {"sounds/click.mp3"}},
        {"font", [](Assets& a) { a.loadFont("title", 1, "png"); }, {"SD/fonts/title.png", "SD/fonts/title.xml"}},
        {"font description", [](Assets& a) { a.loadFontXML("title"); }, {"SD/fonts/title.xml"}},
        {"image", [](Assets& a) { a.loadImage("pics/a.png"); }, {"SD/pics/a.png"}},
    };
    for (const Case& c : cases) {
        auto f = std::make_shared<CountingFolder>();
        Assets a(f);
        c.load(a);
        // The comparison includes the order: atlas and font ask for the picture first, then the
        // description. Nothing is settled before it, so the requests must go out during the load
        // call itself.
        EXPECT_EQ(f->requests, c.fetched) << c.what;
    }
    // Sounds ignore the definition; the rest follow it.
    assets.setDefinition("HD");
    assets.loadSound("click");
    assets.loadTexture("main");
    EXPECT_EQ(folder->requests, (std::vector<std::string>{"sounds/click.mp3", "HD/main.atf"}));
}

TEST_F(AssetsTest, LoadedValuesAreReachedByName) {
    assets.loadAtlas("main");
    assets.loadImage("pics/a.png");
    assets.loadFont("title", 1, "png");
    assets.loadSound("click");
    EXPECT_EQ(assets.getAtlasTexture("main", "star"), nullptr); // not loaded yet

    folder->give("SD/main.atf", bitmap());
    folder->give("SD/main.xml", Asset::ofText(kAtlas));
    // The 3 by 2 size differs from the 4 by 4 of the other bitmaps, so the width check below
    // proves that the image's key leads to this one.
    folder->give("SD/pics/a.png", bitmap(3, 2));
    folder->give("SD/fonts/title.png", bitmap());
    folder->give("SD/fonts/title.xml", Asset::ofText(kFont));
    auto sound = std::make_shared<rt::SoundData>();
    folder->give("sounds/click.mp3", Asset::ofSound(sound));
    settle();

    auto atlas = assets.getAtlas("main");
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(assets.getAtlasTexture("main", "star"), atlas->getTexture("star"));
    EXPECT_EQ(assets.getAtlasTexture("main", "moon"), atlas->getTexture("moon.png"));
    EXPECT_EQ(assets.getAtlasTexture("main", "sun"), nullptr);
    ASSERT_NE(assets.getImage("pics/a.png"), nullptr);
    EXPECT_EQ(assets.getImage("pics/a.png")->width, 3u);
    EXPECT_EQ(assets.getSound("click"), sound);
    // The font is looked up in the scene, not in the cache: loading it registers it there under
    // the load's key.
    EXPECT_NE(scene.getBitmapFont("title"), nullptr);
    // No bitmap is kept for a texture unless asked.
    EXPECT_EQ(assets.getImage("main"), nullptr);
}

TEST_F(AssetsTest, KeepsTheBitmapOfATextureOnlyWhenAsked) {
    assets.cacheTextureBitmapDatas = true;
    const Asset image = bitmap();
    assets.loadTexture("main");
    folder->give("SD/main.atf", image);
    settle();
    // Compares pointers: the cache holds the very bitmap the folder delivered, not a copy of it.
    EXPECT_EQ(assets.getImage("main"), image.sharedBitmap());
    // The side entry alone does not count as loaded.
    assets.unloadTexture("main");
    assets.loadImage("main");
    // Unlike loadTexture, loadImage adds no extension, so the path ends at the bare name.
    EXPECT_EQ(folder->requests.back(), "SD/main");
}

TEST_F(AssetsTest, RawContainerBytesUploadAtTheirScale) {
    rt::BitmapData pixels;
    pixels.width = 8;
    pixels.height = 4;
    pixels.rgba.assign(8 * 4 * 4, 0x80);
    // Scale 2 divides the size in pixels: 8 by 4 becomes 4 by 2 below. The requested path does not
    // contain the scale.
    auto outcome = watch(assets.loadTexture("raw", 2));
    folder->give("SD/raw.atf", Asset::ofBytes(orvane::AssetFormatTexture::encode(pixels)));
    settle();
    ASSERT_TRUE(outcome->value.has_value());
    EXPECT_DOUBLE_EQ((*outcome->value)->width(), 4);
    EXPECT_DOUBLE_EQ((*outcome->value)->height(), 2);
}

TEST_F(AssetsTest, AFailureReachesEveryCallerAndTheNextLoadFetchesAgain) {
    auto a = watch(assets.loadTexture("main"));
    auto b = watch(assets.loadTexture("main"));
    folder->fail("SD/main.atf", orvane::Err(orvane::Err::LOAD_FILE_FAILED, "SD/main.atf"));
    settle();
    for (const auto& outcome : {a, b}) {
        ASSERT_TRUE(outcome->reason.has_value());
        // Both callers get a CancellationError, not the folder's Err itself; the cause is still
        // found in the message.
        EXPECT_NE(outcome->reason->as<orvane::CancellationError>(), nullptr);
        EXPECT_NE(outcome->reason->message().find("load.fileFailed"), std::string::npos) << outcome->reason->message();
    }
    EXPECT_EQ(assets.getTexture("main"), nullptr);
    assets.loadTexture("main");
    // Two in total: the first two loads shared one request, and the load after the failure made
    // its own because the failed entry no longer holds the key.
    EXPECT_EQ(folder->requests.size(), 2u);
}

TEST_F(AssetsTest, ContentThatCannotBeUploadedOrParsedFailsTheLoad) {
    auto texture = watch(assets.loadTexture("main"));
    auto atlas = watch(assets.loadAtlas("board"));
    auto huge = watch(assets.loadAtlas("huge"));
    auto hugeFont = watch(assets.loadFontXML("huge"));
    // Text is neither a bitmap nor container bytes, so this load fails at the upload step, as the
    // prefix checked below shows.
    folder->give("SD/main.atf", Asset::ofText("not a picture"));
    folder->give("SD/board.atf", bitmap());
    folder->give("SD/board.xml", Asset::ofText("<TextureAtlas><SubTexture"));
    // This picture is valid and only the description fails the load, so the texture count at the
    // end covers this atlas as well.
    folder->give("SD/huge.atf", bitmap());
    // One byte past the limit. Blanks alone are no valid XML either, so the checks look for "too
    // large" to show that the size stopped the load and not the parser.
    const std::string tooLarge(Assets::MAX_DESCRIPTION_BYTES + 1, ' ');
    folder->give("SD/huge.xml", Asset::ofText(tooLarge));
    folder->give("SD/fonts/huge.xml", Asset::ofText(tooLarge));
    settle();
    for (const auto& reason : {huge->reason, hugeFont->reason}) {
        ASSERT_TRUE(reason.has_value());
        EXPECT_NE(reason->message().find("too large"), std::string::npos) << reason->message();
    }
    ASSERT_TRUE(texture->reason.has_value());
    EXPECT_NE(texture->reason->message().find("uploadTexture:"), std::string::npos);
    ASSERT_TRUE(atlas->reason.has_value());
    EXPECT_EQ(assets.getAtlas("board"), nullptr);
    EXPECT_EQ(renderer->liveTextures(), 0u); // the texture of the broken atlas went with it
}

TEST_F(AssetsTest, NamesThatLeaveTheFolderAreRefusedBeforeAnyFetch) {
    for (const char* name :
         {"", "/etc/passwd", "../secret", "a/../b", "a/../../b", "a\\b", "C:x", "x\ny", "a//b", "a/./b", "a?b"}) {
        auto outcome = watch(assets.loadTexture(name));
        // Sounds are tried with the same names because their paths are built differently, under
        // sounds/ instead of the definition.
        auto sound = watch(assets.loadSound(name));
        settle();
        ASSERT_TRUE(outcome->reason.has_value()) << name;
        // The refusal comes as a rejected promise, not as an exception, and its message is the
        // refused name itself; the empty name leaves just "invalidData|".
        EXPECT_EQ(describe(*outcome->reason), std::string("invalidData|") + name);
        EXPECT_TRUE(sound->reason.has_value()) << name;
    }
    EXPECT_TRUE(folder->requests.empty());
}

TEST_F(AssetsTest, AValueWhoseEntryWasRemovedWhileLoadingIsDisposedOnArrival) {
    struct Case {
        const char* what;
        std::function<void(Assets&)> remove;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"unloaded",
         [](Assets& a) {
             a.unloadTexture("main");
             a.unloadAtlas("board");
         },
         "cancelled"},
        {"purged", [](Assets& a) { a.purge(); }, "rebooting"},
    };
    for (const Case& c : cases) {
        auto f = std::make_shared<CountingFolder>();
        Assets a(f);
        auto texture = watch(a.loadTexture("main"));
        auto atlas = watch(a.loadAtlas("board"));
        c.remove(a);
        // No file has arrived yet: the callers are rejected by the removal itself and do not wait
        // for the folder.
        settle();
        for (const auto& reason : {texture->reason, atlas->reason}) {
            ASSERT_TRUE(reason.has_value()) << c.what;
            EXPECT_EQ(reason->message(), c.reason) << c.what;
        }

        // give asserts that the uri is pending, so these lines also show that neither the unload
        // nor the purge cancelled the folder's request. The late content must neither revive the
        // entry nor leave a texture alive.
        f->give("SD/main.atf", bitmap());
        f->give("SD/board.atf", bitmap());
        f->give("SD/board.xml", Asset::ofText(kAtlas));
        settle();
        EXPECT_EQ(a.getTexture("main"), nullptr) << c.what;
        EXPECT_EQ(a.getAtlas("board"), nullptr) << c.what;
        EXPECT_EQ(renderer->liveTextures(), 0u) << c.what;
        // The key is free again: the next load fetches anew.
        a.loadTexture("main");
        EXPECT_EQ(f->requests.back(), "SD/main.atf") << c.what;
        // Three fetches from the first round (main.atf, board.atf, board.xml) plus the repeated
        // main.atf.
        EXPECT_EQ(f->requests.size(), 4u) << c.what;
    }
}

TEST_F(AssetsTest, DescriptionsExpandNoDeclaredEntities) {
    // A document type with an external and an internal entity: neither is read nor expanded.
    const std::string doctype = R"(<?xml version="1.0"?>
<!DOCTYPE doc [<!ENTITY outside SYSTEM "file:///etc/hostname"><!ENTITY big "XXXXXXXXXXXXXXXX">]>
)";
    auto atlas = watch(assets.loadAtlas("main"));
    auto font = watch(assets.loadFont("title", 1, "png"));
    folder->give("SD/main.atf", bitmap());
    folder->give("SD/main.xml", Asset::ofText(doctype + R"(<TextureAtlas>
  <SubTexture name="&outside;&big;" x="0" y="0" width="2" height="2"/></TextureAtlas>)"));
    folder->give("SD/fonts/title.png", bitmap());
    folder->give("SD/fonts/title.xml",
                 Asset::ofText(doctype + R"(<font><info face="&outside;&big;" size="8"/><common lineHeight="10"/>
  <chars><char id="65" x="0" y="0" width="2" height="2" xadvance="3"/></chars></font>)"));
    settle();
    ASSERT_TRUE(atlas->value.has_value()) << (atlas->reason ? atlas->reason->toString() : "pending");
    // The references stay in the name as literal characters; expanding them would have put sixteen
    // X's or a file's content there.
    EXPECT_EQ((*atlas->value)->getNames(""), std::vector<std::string>{"&outside;&big;"});
    ASSERT_TRUE(font->value.has_value()) << (font->reason ? font->reason->toString() : "pending");
    ASSERT_NE(scene.getBitmapFont("title"), nullptr);
    // The name comes from the description's face while the lookup uses the load's key, so the two
    // differ here.
    EXPECT_EQ(scene.getBitmapFont("title")->name(), "&outside;&big;");
}

TEST_F(AssetsTest, ClaimsKeepAValueUntilTheLastRelease) {
    assets.loadTexture("main");
    folder->give("SD/main.atf", bitmap());
    settle();
    // Held weakly, so that the test does not keep the texture alive itself and expired() tells
    // when the last owner has gone.
    std::weak_ptr<rt::Texture> texture = assets.getTexture("main");
    assets.claim(assets.getTexture("main"));
    assets.claim(texture.lock());
    assets.unclaim(texture.lock());
    EXPECT_NE(assets.getTexture("main"), nullptr);
    // Two claims were made and the first release left one. This release brings the count to zero,
    // and the cache drops the entry.
    assets.unclaim(texture.lock());
    EXPECT_EQ(assets.getTexture("main"), nullptr);
    EXPECT_TRUE(texture.expired());

    auto stranger = rt::Texture::fromBitmapData(bitmap().bitmap());
    // claim hands back its argument even for a texture that the cache does not hold.
    EXPECT_EQ(assets.claim(stranger), stranger);
    assets.unclaim(stranger); // never counted: nothing happens
}

TEST_F(AssetsTest, AnImageKeepsItsTextureWhenTheCacheLetsGo) {
    assets.loadTexture("main");
    folder->give("SD/main.atf", bitmap());
    settle();
    auto image = std::make_shared<orvane::Image>(assets.getTexture("main"));
    assets.unloadTexture("main");
    EXPECT_FALSE(image->texture()->isDisposed());
    // Unloading gave up the cache's own reference only. The Image shares ownership, so the texture
    // stays live until the Image goes.
    EXPECT_EQ(renderer->liveTextures(), 1u);
    image.reset();
    EXPECT_EQ(renderer->liveTextures(), 0u);
}

TEST_F(AssetsTest, PurgeCancelsPendingForgetsLoadedAndResolvesThirtyMillisecondsLater) {
    assets.loadTexture("a");
    assets.loadTexture("b");
    auto pending = watch(assets.loadTexture("c"));
    folder->give("SD/a.atf", bitmap());
    folder->give("SD/b.atf", bitmap());
    settle();
    std::weak_ptr<rt::Texture> a = assets.getTexture("a"), b = assets.getTexture("b");
    ASSERT_FALSE(a.expired() || b.expired());

    auto purged = watch(assets.purge());
    // Checked before any flush: the loaded textures are released inside the purge call, and just
    // its promise waits for the clock.
    EXPECT_TRUE(a.expired());
    EXPECT_TRUE(b.expired());
    EXPECT_EQ(folder->disposals, 1);
    settle();
    ASSERT_TRUE(pending->reason.has_value());
    EXPECT_NE(pending->reason->as<orvane::CancellationError>(), nullptr);
    EXPECT_EQ(pending->reason->message(), "rebooting");

    loop.advance(29);
    EXPECT_FALSE(purged->settled());
    loop.advance(1);
    ASSERT_TRUE(purged->value.has_value());
    EXPECT_TRUE(*purged->value);
    EXPECT_EQ(assets.getTexture("a"), nullptr);
}

TEST_F(AssetsTest, ThePackagedAtlasLoadsFromOurTextureContainer) {
    const auto fixtures = testsupport::fixturesRoot();
    // This is static state, so it is set before the folder loads anything and must be put back
    // afterwards.
    orvane::AssetFolder::setApplicationDirectory(fixtures / "screenshot");
    orvane::AssetFolderOptions options;
    Assets packaged(std::make_shared<orvane::LocalFolder>(options));
    auto outcome = watch(packaged.loadAtlas("board"));
    // The manual clock moves only when told to, so it is stepped by 1 ms until the load settles,
    // giving up after 100 steps instead of hanging.
    for (int i = 0; i < 100 && !outcome->settled(); ++i)
        loop.advance(1);
    // Reset ahead of the assertions, since a failing ASSERT_TRUE returns at once and would leave
    // the directory set for later tests in the process.
    orvane::AssetFolder::setApplicationDirectory({});
    ASSERT_TRUE(outcome->value.has_value()) << (outcome->reason ? outcome->reason->toString() : "pending");
    EXPECT_DOUBLE_EQ((*outcome->value)->texture()->width(), 256);
    EXPECT_NE(packaged.getAtlasTexture("board", "gem_red"), nullptr);
}

// A plain TEST without the display fixture, so no scene is set up. The loop is declared first and
// therefore outlives the cache. With no scene to register in, the call must return quietly even
// for a null texture.
TEST(AssetsWithoutDisplay, RegisterFontDoesNothing) {
    testing_support::ManualLoop loop;
    Assets assets;
    EXPECT_NO_THROW(assets.registerFont(nullptr, "<font/>", "title"));
}

} // namespace
