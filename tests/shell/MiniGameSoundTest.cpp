// The game's sounds on the fake mixer and the manual clock: the record of the two switches, the
// counted silence of the background, effects by name, effect and list (also from a skeleton's
// events), and the click of taps on registered kinds of objects.
#include "orvane/minigames/MiniGameSound.h"

#include "common/SourceRoot.h"
#include "orvane/Err.h"
#include "orvane/minigames/MiniGameAssets.h"
#include "orvane/scene/OrvaneScene.h"
#include "orvane/scene/controls/Button.h"
#include "orvane/scene/skeletal/PrefixedAttachmentLoader.h"
#include "orvane/scene/skeletal/SkeletalAnimation.h"
#include "orvane/scene/skeletal/SkeletalAsset.h"
#include "orvane/sound/SoundGroup.h"
#include "orvane/utils/LocalData.h"
#include "runtime/display/BitmapCodec.h"
#include "runtime/display/ConcreteTexture.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Quad.h"
#include "runtime/display/Texture.h"
#include "runtime/display/TextureAtlas.h"
#include "runtime/display/TouchPhase.h"
#include "runtime/skeleton/SkeletonReader.h"
#include "runtime/sound/Mixer.h"
#include "runtime/store/AppStorage.h"
#include "runtime/store/SharedRecordStore.h"
#include "shell/support/ShellTest.h"
#include "testing/runtime/sound/FakeMixer.h"

#include <fstream>
#include <iterator>
#include <map>

using orvane::MiniGameSound;
using orvane::SoundEffect;
using orvane::SoundEffectList;
using orvane::Value;

namespace {

// Hands out the sounds it was given, at once.
class SoundFolder : public orvane::AssetFolder {
public:
    // Keyed by the full path that the assets ask for, such as "sounds/click.mp3", and not by the
    // short name used to play a sound.
    std::map<std::string, std::shared_ptr<const rt::SoundData>> sounds;

    bool isLoading(const std::string&) const override { return false; }
    // Both outcomes come back as promises that are already settled, so a test needs only a flush
    // and no waiting. An unknown path is rejected with the missing file error.
    orvane::Promise<orvane::Asset> load(const std::string& uri, const std::string& = {}) override {
        auto found = sounds.find(uri);
        if (found == sounds.end())
            return orvane::Promise<orvane::Asset>::rejectedWith(orvane::Err(orvane::Err::LOAD_FILE_MISSING, uri));
        return orvane::Promise<orvane::Asset>::resolvedWith(orvane::Asset::ofSound(found->second));
    }
    // Nothing is ever under way in this folder, so there is nothing to cancel.
    void cancel(const std::string&) override {}
};

// Counts the clicks it would play.
class ClickCounter : public MiniGameSound {
public:
    using MiniGameSound::MiniGameSound;
    int clicks = 0;

protected:
    // Takes the place of the real click, so clicks can be counted without a loaded sound or a
    // mixer play.
    void playClick() override { ++clicks; }
};

class MiniGameSoundTest : public shell_testing::ShellTest {
protected:
    MiniGameSoundTest() {
        // The mixer is made current before the game is built, and the folder is set before the
        // first `loadSound`, which reads from it.
        rt::Mixer::setCurrent(&mixer);
        game = makeGame();
        game->assets->setFolder(folder);
        for (const char* name : {"click", "pop", "theme"}) {
            folder->sounds[std::string("sounds/") + name + ".mp3"] = mixer.makeSound(1000);
            game->assets->loadSound(name);
        }
        // Lets the settled promises deliver their sounds, so that tests can play them by name at
        // once.
        loop.flush();
    }
    ~MiniGameSoundTest() override {
        // The game goes first, while its mixer is still current. The mixer is a member of this
        // fixture, so the current pointer is cleared before the member is destroyed.
        game.reset();
        rt::Mixer::setCurrent(nullptr);
    }

    MiniGameSound& sounds() { return *game->sounds; }
    // The record as a new start of the app reads it from disk.
    Value recordOnDisk() const {
        // Opens a store of its own over the same folder, so a change that is held only in the
        // game's memory and not saved does not show.
        rt::SharedRecordStore store{rt::AppStorage(data.path())};
        return store.open(MiniGameSound::RECORD)->data();
    }
    // Has to run before the `init` of the game under test, which reads the switches from this
    // record.
    void writeRecord(const Value& value) {
        orvane::LocalData record(MiniGameSound::RECORD);
        record.data() = value;
        record.save(false);
    }
    std::vector<std::string> played() const {
        std::vector<std::string> names;
        // Finds each play's file by comparing sound pointers with those in the folder. The names
        // come in the order of the plays, and a sound from elsewhere is left out.
        for (const auto& play : mixer.plays())
            for (const auto& [file, sound] : folder->sounds)
                if (sound.get() == play.sound)
                    names.push_back(file);
        return names;
    }

    rt::FakeMixer mixer{8};
    std::shared_ptr<SoundFolder> folder = std::make_shared<SoundFolder>();
};

TEST_F(MiniGameSoundTest, TheSavedSwitchesStartTheGroupsAndTheRecordIsWrittenAtOnceWithBoth) {
    // Only `fx` is stored. The missing `bg` counts as on, and `init` writes the completed record
    // back, so both keys are on disk afterwards.
    writeRecord({{"fx", false}});
    sounds().init();
    EXPECT_FALSE(sounds().fxEnabled());
    EXPECT_TRUE(sounds().bgEnabled());
    EXPECT_EQ(recordOnDisk(), (Value{{"fx", false}, {"bg", true}}));

    // A fresh record starts with both on.
    writeRecord(Value::object());
    // The switches are read in `init`, so a new game is needed to see the changed record.
    game = makeGame();
    game->sounds->init();
    EXPECT_TRUE(game->sounds->fxEnabled());
    EXPECT_TRUE(game->sounds->bgEnabled());
}

TEST_F(MiniGameSoundTest, ASwitchChangeSavesAndSignalsButItsCurrentValueDoesNothing) {
    sounds().init();
    std::vector<bool> fxSignals;
    sounds().signalFxChanged.add([&](bool on) { fxSignals.push_back(on); });
    const auto file = rt::AppStorage(data.path()).pathOf("shared");
    // `init` has already saved once. With the file removed, any further save shows as the file
    // coming back.
    std::filesystem::remove_all(file);

    sounds().setFxEnabled(true);
    sounds().setBgEnabled(true);
    // Leaves time for a save that might be delayed, so the check does not pass only because it
    // came too early.
    loop.advance(100);
    EXPECT_FALSE(std::filesystem::exists(file)) << "nothing saved";
    EXPECT_TRUE(fxSignals.empty());

    sounds().setFxEnabled(false);
    EXPECT_EQ(fxSignals, std::vector<bool>{false});
    // Only `fx` was switched, yet the record is written with both values.
    EXPECT_EQ(recordOnDisk(), (Value{{"fx", false}, {"bg", true}}));
    EXPECT_FALSE(sounds().fx()->enabled());
}

TEST_F(MiniGameSoundTest, UnmuteGivesEachGroupItsSavedSwitch) {
    struct Case {
        Value record;
        std::vector<std::string> signals;
    };
    // With `fx` saved as off, unmuting leaves that group off and only `bg` signals. An empty
    // record counts as both on, so both signal, `fx` first.
    const Case cases[] = {{Value::object(), {"fx true", "bg true"}}, {{{"fx", false}}, {"bg true"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record.dump());
        writeRecord(c.record);
        game = makeGame();
        game->assets->setFolder(folder);
        MiniGameSound& s = *game->sounds;
        s.init();
        std::vector<std::string> signals;
        s.signalFxChanged.add([&](bool on) { signals.push_back(std::string("fx ") + (on ? "true" : "false")); });
        s.signalBgChanged.add([&](bool on) { signals.push_back(std::string("bg ") + (on ? "true" : "false")); });
        // Muting turns both groups off for the moment but leaves the record alone, which is where
        // `unmute` finds the values to restore.
        s.mute();
        EXPECT_FALSE(s.fxEnabled());
        EXPECT_FALSE(s.bgEnabled());
        EXPECT_TRUE(signals.empty()) << "muting signals nothing";
        s.unmute();
        EXPECT_EQ(signals, c.signals);
        EXPECT_EQ(s.fxEnabled(), c.record.value("fx", true));
        EXPECT_TRUE(s.bgEnabled());
        EXPECT_EQ(recordOnDisk(), (Value{{"fx", c.record.value("fx", true)}, {"bg", true}})) << "mute saves nothing";
    }
}

TEST_F(MiniGameSoundTest, SilencesAreCounted) {
    sounds().silence();
    sounds().silence();
    // Two silences less one leave a count of 1, so the volume stays 0 until the next call brings
    // the count to 0.
    sounds().unsilence();
    EXPECT_EQ(rt::Mixer::globalVolume(), 0);
    sounds().unsilence();
    EXPECT_EQ(rt::Mixer::globalVolume(), 1);
    // The count is already 0 and must stay there. At -1 the next silence would only reach 0 and
    // the sound would stay on.
    sounds().unsilence();
    EXPECT_EQ(rt::Mixer::globalVolume(), 1);
    EXPECT_EQ(sounds().silences(), 0);
    sounds().silence();
    EXPECT_EQ(rt::Mixer::globalVolume(), 0) << "the extra unsilence was not kept";
}

TEST_F(MiniGameSoundTest, TheBackgroundSilencesAndTheReturnUnsilences10MsLater) {
    startDisplay(*game);
    native->scriptActivation(false);
    loop.advance(1000);
    EXPECT_EQ(rt::Mixer::globalVolume(), 0);
    native->scriptActivation(true);
    // The silence ends together with the display's resume, 10 ms after the return: at 9 ms the
    // volume is still 0.
    loop.advance(9);
    EXPECT_EQ(rt::Mixer::globalVolume(), 0);
    loop.advance(1);
    EXPECT_EQ(rt::Mixer::globalVolume(), 1);

    // Back in the background before the return resumed: one silence still, lifted by the next return.
    native->scriptActivation(false);
    loop.advance(100);
    native->scriptActivation(true);
    // Only 5 of the 10 ms pass before the app leaves again. The 100 ms that follow would let the
    // old resume run if it were still waiting, and the count would then not be 1.
    loop.advance(5);
    native->scriptActivation(false);
    loop.advance(100);
    EXPECT_EQ(sounds().silences(), 1);
    native->scriptActivation(true);
    loop.advance(10);
    EXPECT_EQ(rt::Mixer::globalVolume(), 1);

    // A game shut down in the background leaves no silence to the next one.
    native->scriptActivation(false);
    loop.advance(100);
    // The global volume belongs to the mixer and outlives the game, so the shutdown has to lift
    // the silence itself.
    game->booter->shutdown();
    EXPECT_EQ(rt::Mixer::globalVolume(), 1);
}

TEST_F(MiniGameSoundTest, EffectsPlayByNameEffectOrList) {
    sounds().init();
    EXPECT_NE(sounds().playFx("click"), nullptr);
    // After the name come the volume, the once flag, the start in milliseconds and the loops, as
    // the checks on the mixer's last play show.
    auto looped = sounds().playFx(SoundEffect("theme", 0.5, false, 250, 2));
    ASSERT_NE(looped, nullptr);
    EXPECT_EQ(mixer.plays().back().startMs, 250);
    EXPECT_EQ(mixer.plays().back().loops, 2);
    EXPECT_DOUBLE_EQ(mixer.plays().back().volume, 0.5);

    // Once: not while the name plays.
    const SoundEffect once("pop", 1, true);
    EXPECT_NE(sounds().playFx(once), nullptr);
    EXPECT_EQ(sounds().playFx(once), nullptr);
    // Stopping by the same effect frees its name, so the next play is accepted again.
    sounds().stopFx(once);
    EXPECT_FALSE(sounds().fx()->isPlaying("pop"));
    EXPECT_NE(sounds().playFx(once), nullptr);

    SoundEffectList list;
    list.addByName("click").addByName("pop");
    ASSERT_NE(sounds().playFx(MiniGameSound::Sound(list)), nullptr);
    // A list plays one of its names and the choice is not fixed, so either file is accepted.
    const std::string picked = played().back();
    EXPECT_TRUE(picked == "sounds/click.mp3" || picked == "sounds/pop.mp3") << picked;
    // An empty sound, an empty list and a name that was not loaded give a null result and no
    // exception, so callers have to check what they get.
    EXPECT_EQ(sounds().playFx(MiniGameSound::Sound()), nullptr);
    EXPECT_EQ(sounds().playFx(SoundEffectList()), nullptr);
    EXPECT_EQ(sounds().playFx("missing"), nullptr);

    // Off: played silently, and stopped when switched off.
    sounds().setFxEnabled(false);
    // The looped "theme" from above is the play that has to end here. A new effect still gets a
    // play of its own while the group is off, but at volume 0.
    EXPECT_FALSE(sounds().fx()->isPlaying("theme"));
    ASSERT_NE(sounds().playFx("click"), nullptr);
    EXPECT_EQ(mixer.plays().back().volume, 0);
}

TEST_F(MiniGameSoundTest, TheFilesOfASoundMap) {
    SoundEffectList list;
    list.addByName("a1").addByName("a2");
    // The map is ordered by its keys, so the leading digits fix the order of the files: the list's
    // two names, then the effect, then the plain name. The empty entry adds no file and is only
    // logged.
    const std::map<std::string, MiniGameSound::Sound> map{
        {"1list", list}, {"2effect", SoundEffect("b")}, {"3name", std::string("c")}, {"4other", {}}};
    EXPECT_EQ(MiniGameSound::getFiles(map), (std::vector<std::string>{"a1", "a2", "b", "c"}));
    EXPECT_EQ(logCount("getFiles: unknown type"), 1u);
}

TEST_F(MiniGameSoundTest, ASkeletonsEventSoundPlaysThroughTheEffectsGroup) {
    sounds().init();
    startDisplay(*game);
    const auto dir = testsupport::fixturesRoot() / "screenshot/SD/skeletons";
    auto read = [&](const char* name) {
        std::ifstream in(dir / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    // The atlas is given a view of this text, so the string is kept in a named variable that
    // outlives the call.
    const std::string regions = read("chest.xml");
    // Only the regions matter here, so a plain filled bitmap stands in for the picture.
    auto atlas = std::make_shared<rt::TextureAtlas>(
        rt::Texture::fromBitmapData(rt::BitmapCodec::filled(128, 128, 0xFFFFFF, 255)), std::string_view(regions));
    orvane::PrefixedAttachmentLoader loader(atlas, "chest/");
    // The asset ties the skeleton's sound name "click" to an effect, and the animation gets the
    // game's sounds to play it through.
    auto asset =
        std::make_shared<orvane::SkeletalAsset>("skeletons/chest", rt::SkeletonReader(loader).read(read("chest.json")),
                                                orvane::SkeletalAsset::Sounds{{"click", SoundEffect("click")}});
    auto chest = std::make_shared<orvane::SkeletalAnimation>(asset, game->sounds);
    game->scene->root()->addChild(chest);
    chest->setEnabled(true);
    chest->play("open");
    // Long enough for the animation to pass its sound event. The comparison with a single name
    // also shows that the event does not play twice.
    loop.advance(600);
    EXPECT_EQ(played(), std::vector<std::string>{"sounds/click.mp3"});
    chest->dispose();
}

class SoundClickTest : public MiniGameSoundTest {
protected:
    SoundClickTest() {
        counter = std::make_shared<ClickCounter>(game.get());
        // The counter replaces the game's sounds before the display starts, so the running game
        // uses it from the beginning.
        game->sounds = counter;
        counter->init();
        startDisplay(*game);
        // Called after `startDisplay`, since the scene has no display before that.
        counter->initScene();
    }
    // A button of size × size with a quad to touch, at (x, y) in its parent.
    static std::shared_ptr<orvane::Button> button(double x, double y, double size) {
        auto made = std::make_shared<orvane::Button>();
        made->addChild(std::make_shared<rt::Quad>(size, size, 0x336699));
        made->setX(x);
        made->setY(y);
        return made;
    }
    void tapAt(double x, double y) {
        auto& touches = game->scene->instance()->touchProcessor();
        touches.enqueue(0, rt::TouchPhase::began, x, y);
        // Time passes after each phase, so the press and the release are handled one after the
        // other and not in the same step.
        loop.advance(20);
        touches.enqueue(0, rt::TouchPhase::ended, x, y);
        loop.advance(20);
    }

    std::shared_ptr<ClickCounter> counter;
};

TEST_F(SoundClickTest, EveryRegisteredObjectOnTheTouchedPathClicksOnce) {
    auto outer = button(100, 100, 400);
    auto inner = button(50, 50, 100);
    outer->addChild(inner);
    game->scene->root()->addChild(outer);
    auto plain = std::make_shared<rt::Quad>(100, 100, 0xCC3333);
    plain->setX(700);
    plain->setY(700);
    game->scene->root()->addChild(plain);

    struct Case {
        const char* where;
        double x, y;
        int clicks;
    };
    // The outer button covers 100 to 500 on both axes and the inner one, at 50 inside it, covers
    // 150 to 250. A tap at 175 therefore meets both and clicks twice, one at 400 meets only the
    // outer, and 750 lies in the plain quad.
    const Case cases[] = {
        {"the inner button", 175, 175, 2}, {"the outer button only", 400, 400, 1}, {"a plain quad", 750, 750, 0}};
    for (const Case& c : cases) {
        counter->clicks = 0;
        tapAt(c.x, c.y);
        EXPECT_EQ(counter->clicks, c.clicks) << c.where;
    }
    // Registered while the quad is already on the stage, so the new class also counts for objects
    // that were added earlier.
    counter->registerClickClass<rt::Quad>();
    counter->clicks = 0;
    tapAt(750, 750);
    EXPECT_EQ(counter->clicks, 1) << "a registered class";
}

} // namespace
