/*
 * Raises the back key banner, a confirm alert and a web view through the Android device service
 * and checks how each one answers. The fixture ties a scripted native device, the service and the
 * stage-drawn dialogs to one shared stage, so a test asks through the service and then looks for
 * the result among the stage's children. Outcomes arrive through promises, so the loop has to be
 * stepped between a click or a close and the check that follows it.
 */
#include "orvane/multiplatform/device/StageDialogs.h"

#include "common/PromiseOutcome.h"
#include "orvane/display/Alert.h"
#include "orvane/display/Banner.h"
#include "orvane/display/UIContainer.h"
#include "orvane/multiplatform/device/DeviceAPIAndroid.h"
#include "orvane/webview/WebView.h"
#include "runtime/classic/Stage.h"
#include "services/ServicesTesting.h"
#include "testing/runtime/native/ScriptedDevice.h"

#include <memory>
#include <string>

namespace {

using namespace orvane;
using testing_support::watch;

class StageDialogsTest : public services_testing::ServicesTest {
protected:
    // The stage needs its density and resolution before computeRatio() reads it. UIContainer keeps
    // its ratio outside this fixture, so it is reset here and again in the destructor, or one
    // test's scale would carry into the next.
    StageDialogsTest() {
        stage->setDpi(420);
        stage->setScreenResolution(1080, 1920);
        UIContainer::resetForTesting();
        UIContainer::computeRatio(*stage, "PlugIn");
        device->setDialogs(std::make_shared<StageDialogs>(*stage));
    }
    ~StageDialogsTest() override { UIContainer::resetForTesting(); }

    // Looks at direct children and returns the first match. Null means that no such dialog is on
    // the stage, which tests also use to prove that one has left.
    template <class T> std::shared_ptr<T> onStage() const {
        for (const auto& child : stage->children())
            if (auto found = std::dynamic_pointer_cast<T>(child))
                return found;
        return nullptr;
    }
    // Presses and releases at the centre of the object's own bounds, converted to stage
    // coordinates: bounds at 10 with width 40 give a local x of 30.
    void click(const rt::classic::DisplayObject& object) {
        const rt::Rectangle b = object.getBounds();
        const rt::Point p = object.localToGlobal({b.x + b.width / 2, b.y + b.height / 2});
        stage->mouseDown(p.x, p.y);
        stage->mouseUp(p.x, p.y);
    }

    std::shared_ptr<rt::classic::Stage> stage = std::make_shared<rt::classic::Stage>(1080, 1920);
    std::shared_ptr<rt::ScriptedDevice> native = std::make_shared<rt::ScriptedDevice>();
    std::shared_ptr<DeviceAPIAndroid> device =
        std::make_shared<DeviceAPIAndroid>(native, "playstore", "", "com.orvane.game");
};

TEST_F(StageDialogsTest, TheBackKeyBannerIsShownOnTheStageAndGoesByItself) {
    native->pressKey(rt::DeviceExtension::BACK_KEY);
    const auto banner = onStage<Banner>();
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->label->text(), "Press again to exit.");

    // A click does not close it: the exit stays armed until the banner has gone.
    loop.advance(500);
    click(*banner);
    // 1500 ms have passed since the key press: the banner still hangs on the stage and the next
    // tap would exit.
    loop.advance(1000);
    EXPECT_EQ(banner->parent(), stage.get());
    EXPECT_EQ(device->tapAgainToExit(), DeviceAPIAndroid::TAPEXIT_READY);

    // At 4500 ms the banner has gone and the exit is disarmed with it. No exit call reached the
    // native device, as the key was pressed once.
    loop.advance(3000);
    EXPECT_EQ(banner->parent(), nullptr);
    EXPECT_EQ(device->tapAgainToExit(), DeviceAPIAndroid::TAPEXIT_NONE);
    EXPECT_EQ(native->count("exit"), 0u);
}

TEST_F(StageDialogsTest, AnAlertAnswersOnceItsButtonWasPressedAndItHasGone) {
    auto answer = watch(device->showConfirm("Leave the game?", "Exit", "Leave", "Stay"));
    const auto alert = onStage<Alert>();
    ASSERT_NE(alert, nullptr);
    ASSERT_EQ(alert->buttons.size(), 2u);
    EXPECT_EQ(alert->dialogWidth, 400u);
    EXPECT_EQ(alert->dialogHeight, 200u);
    loop.advance(500);
    // The second button stands for staying, so the answer is present but false; hence the separate
    // checks for a value and for what it holds.
    click(*alert->buttons[1]);
    loop.advance(500);
    ASSERT_TRUE(answer->value);
    EXPECT_FALSE(*answer->value);
    EXPECT_EQ(onStage<Alert>(), nullptr);
}

TEST_F(StageDialogsTest, TheWebViewIsSizedWhenAskedAndAnswersWhenClosed) {
    auto sized = watch(device->showWebView("https://orvane.test/news", 320, 200));
    const auto view = onStage<WebView>();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->autoSize);
    EXPECT_EQ(view->viewportWidth, 320);
    EXPECT_EQ(view->viewportHeight, 200);
    loop.flush();
    // Being shown does not settle the promise; closing the view does.
    EXPECT_FALSE(sized->settled());
    view->close();
    loop.flush();
    EXPECT_EQ(sized->value, true);

    // A refused address never reaches the stage and still answers.
    auto refused = watch(device->showWebView("http://orvane.test/news"));
    loop.flush();
    EXPECT_EQ(onStage<WebView>(), nullptr);
    EXPECT_EQ(refused->value, true);
}

} // namespace
