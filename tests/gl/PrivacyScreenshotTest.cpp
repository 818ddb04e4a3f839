// The privacy prompt of a first start, as the game shows it before anything else: the sample
// configuration's combined consent with its two link buttons, its texts from the edition's French
// language file. With ORVANE_UPDATE_GOLDENS set, the capture becomes the golden.
#include "GLTestSupport.h"
#include "ScreenshotFiles.h"
#include "common/PromiseOutcome.h"
#include "common/SourceRoot.h"
#include "common/TempDir.h"
#include "orvane/display/Alert.h"
#include "orvane/display/UIContainer.h"
#include "orvane/localization/Lang.h"
#include "orvane/multiplatform/privacy/PrivacyAPI.h"
#include "orvane/utils/LocalData.h"
#include "runtime/classic/Stage.h"
#include "runtime/store/SharedRecordStore.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>

namespace {

std::string fileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The game's window at half the design size, as `bash scripts/run` opens it.
class PrivacyScreenshot : public ::testing::Test {
protected:
    static rt::WindowOptions gameWindow() {
        rt::WindowOptions options;
        options.offscreen = true;
        options.width = 540;
        options.height = 960;
        return options;
    }
    void SetUp() override {
        window.attach(&scene);
        scene.start();
        window.setClassicStage(classic);
        orvane::UIContainer::resetForTesting();
        orvane::LocalData::setSharedStore(std::make_shared<rt::SharedRecordStore>(rt::AppStorage(data.path())));
        // The splash's dark backdrop under the prompt.
        stage.addChild(std::make_shared<rt::Quad>(stage.stageWidth(), stage.stageHeight(), 0x333333));
    }
    void TearDown() override {
        window.setClassicStage(nullptr);
        orvane::LocalData::setSharedStore(nullptr);
        orvane::UIContainer::resetForTesting();
    }
    void frames(int n = 1) { loop.advance(n * 1000.0 / 60 + 0.001); }

    testing_support::ManualLoop loop;
    rt::Window window{gameWindow()};
    std::shared_ptr<rt::GLRenderer> renderer = std::make_shared<rt::GLRenderer>(window.presenter());
    rt::Scene scene{renderer};
    rt::Stage& stage = *scene.stage();
    std::shared_ptr<rt::classic::Stage> classic = std::make_shared<rt::classic::Stage>();
    testing_support::TempDir data;
};

} // namespace

TEST_F(PrivacyScreenshot, TheFirstStartsPromptInFrench) {
    orvane::Lang lang;
    lang.changeFromText("fr", fileText(testsupport::sourceRoot() / "content/lang/fr.json"));
    const auto config =
        orvane::Value::parse(fileText(testsupport::sourceRoot() / "content/config/config.json")).at("privacy");
    orvane::PrivacyAPI privacy;
    auto answer = testing_support::watch(privacy.checkLegacy(*classic, config, lang, nullptr, "Game"));
    frames(30);
    screenshot_assets::expectGolden("privacy_prompt", *scene.drawToBitmapData(stage));
    EXPECT_FALSE(answer->settled());
}
