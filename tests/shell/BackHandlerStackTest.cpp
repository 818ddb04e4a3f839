#include "orvane/minigames/BackHandlerStack.h"

#include "shell/support/ShellTest.h"

#include <algorithm>

using orvane::BackHandlerStack;

namespace {

class BackHandlerStackTest : public shell_testing::ShellTest {
protected:
    BackHandlerStackTest() {
        game = makeGame();
        back = std::make_unique<BackHandlerStack>(*game);
    }

    // Whether the device's own back handling ran: its "press again" banner.
    std::size_t deviceBanners() const {
        return static_cast<std::size_t>(
            std::count(dialogs->shown.begin(), dialogs->shown.end(), std::string("banner: Press again to exit.")));
    }
    void press(unsigned key = rt::DeviceExtension::BACK_KEY) {
        native->pressKey(key);
        loop.flush();
    }

    std::unique_ptr<BackHandlerStack> back;
    std::vector<std::string> closed;
};

TEST_F(BackHandlerStackTest, TheNewestHandlerTakesTheKeyAndAnEmptyStackLetsItThrough) {
    BackHandlerStack::Handler lower, upper;
    lower = BackHandlerStack::handler([&] {
        closed.emplace_back("lower");
        back->remove(lower);
    });
    upper = BackHandlerStack::handler([&] {
        closed.emplace_back("upper");
        back->remove(upper);
    });
    back->add(lower);
    back->add(upper);
    press();
    EXPECT_EQ(closed, (std::vector<std::string>{"upper"}));
    // Escape is the back key too.
    press(BackHandlerStack::ESCAPE_KEY);
    EXPECT_EQ(closed, (std::vector<std::string>{"upper", "lower"}));
    EXPECT_EQ(deviceBanners(), 0u);
    press();
    EXPECT_EQ(closed.size(), 2u);
    EXPECT_EQ(deviceBanners(), 1u);
}

TEST_F(BackHandlerStackTest, WhileDisabledTheKeyReachesTheDevice) {
    back->add(BackHandlerStack::handler([&] { closed.emplace_back("dialog"); }));
    back->enabled = false;
    press();
    EXPECT_TRUE(closed.empty());
    EXPECT_EQ(deviceBanners(), 1u);
    back->enabled = true;
    press();
    EXPECT_EQ(closed, (std::vector<std::string>{"dialog"}));
    EXPECT_EQ(deviceBanners(), 1u);
}

TEST_F(BackHandlerStackTest, PopTakesOnlyTheTopAndRemoveTheUpperCopy) {
    const auto a = BackHandlerStack::handler([&] { closed.emplace_back("a"); });
    const auto b = BackHandlerStack::handler([&] { closed.emplace_back("b"); });
    back->add(a);
    back->add(b);
    back->add(a);
    back->pop(b);
    EXPECT_EQ(back->size(), 3u);
    back->remove(a);
    ASSERT_EQ(back->size(), 2u);
    press();
    EXPECT_EQ(closed, (std::vector<std::string>{"b"}));
    back->pop(b);
    press();
    EXPECT_EQ(closed, (std::vector<std::string>{"b", "a"}));
    back->pop();
    EXPECT_EQ(back->size(), 0u);
}

} // namespace

TEST_F(BackHandlerStackTest, TheDevicesBannerSpeaksThePlayersLanguage) {
    game->lang.change("fr", {{"lib.general.pressAgainToExit", "Appuyez encore une fois pour quitter."}});
    press();
    EXPECT_EQ(std::count(dialogs->shown.begin(), dialogs->shown.end(),
                         std::string("banner: Appuyez encore une fois pour quitter.")),
              1);
    EXPECT_EQ(deviceBanners(), 0u);
}
