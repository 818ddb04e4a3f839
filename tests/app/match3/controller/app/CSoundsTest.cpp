// The track's sounds that story steps ask for: "track/" + the name through the effects group,
// once from the start, with a volume only when it is not 1; a name from content that would leave
// the sound folder plays nothing and fetches nothing.
#include "match3/controller/app/CSounds.h"

#include "app/support/AppTest.h"
#include "orvane/Err.h"
#include "orvane/loading/AssetFolder.h"
#include "orvane/minigames/MiniGameAssets.h"
#include "runtime/sound/Mixer.h"
#include "shell/support/ShellTest.h"
#include "testing/runtime/sound/FakeMixer.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// Hands out the sounds it was given and notes what it was asked for.
class SoundFolder : public orvane::AssetFolder {
public:
    std::map<std::string, std::shared_ptr<const rt::SoundData>> sounds;
    std::vector<std::string> requests;

    bool isLoading(const std::string&) const override { return false; }
    orvane::Promise<orvane::Asset> load(const std::string& uri, const std::string& = {}) override {
        requests.push_back(uri);
        auto found = sounds.find(uri);
        if (found == sounds.end())
            return orvane::Promise<orvane::Asset>::rejectedWith(orvane::Err(orvane::Err::LOAD_FILE_MISSING, uri));
        return orvane::Promise<orvane::Asset>::resolvedWith(orvane::Asset::ofSound(found->second));
    }
    void cancel(const std::string&) override {}
};

class CSoundsTest : public shell_testing::ShellTest {
protected:
    CSoundsTest() {
        rt::Mixer::setCurrent(&mixer);
        app = orvane::MiniGame::create<app_testing::TestApp>(sprite, makeFacade(), match3::CMainFactories{},
                                                             std::make_shared<app_testing::Journal>());
        app->assets->setFolder(folder);
        folder->sounds["sounds/track/birds.mp3"] = mixer.makeSound(1000);
        app->csounds->init();
    }
    ~CSoundsTest() override {
        app.reset();
        rt::Mixer::setCurrent(nullptr);
    }

    rt::FakeMixer mixer;
    std::shared_ptr<SoundFolder> folder = std::make_shared<SoundFolder>();
    std::shared_ptr<app_testing::TestApp> app;
};

} // namespace

TEST_F(CSoundsTest, ATrackSoundPlaysOnceFromTheStartWithItsVolume) {
    app->csounds->playTrackSound("birds");
    loop.flush();
    ASSERT_EQ(mixer.plays().size(), 1u);
    EXPECT_EQ(mixer.plays()[0].startMs, 0);
    EXPECT_EQ(mixer.plays()[0].loops, 0);
    EXPECT_DOUBLE_EQ(mixer.plays()[0].volume, 1);

    app->csounds->playTrackSound("birds", 0.6);
    loop.flush();
    ASSERT_EQ(mixer.plays().size(), 2u);
    EXPECT_DOUBLE_EQ(mixer.plays()[1].volume, 0.6);
    EXPECT_EQ(folder->requests, std::vector<std::string>{"sounds/track/birds.mp3"});

    for (const char* hostile : {"../birds", "a//b", "C:\\x"})
        app->csounds->playTrackSound(hostile);
    loop.flush();
    EXPECT_EQ(mixer.plays().size(), 2u);
    EXPECT_EQ(folder->requests.size(), 1u);
}
