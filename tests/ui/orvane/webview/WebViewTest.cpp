/*
 * Checks the web page overlay: its layout for different screen densities, its title, which
 * addresses it opens and how it is closed. A factory installed by the fixture hands the overlay a
 * scripted page instead of a real browser view, and the tests fire the page's events through it.
 * Those events take effect once the loop is flushed, while a close from the button is seen at
 * once. Counters for pages made, pages freed and close signals show that the overlay cleans up
 * after itself.
 */
#include "orvane/webview/WebView.h"
#include "common/ManualLoop.h"
#include "orvane/log/Log.h"
#include "runtime/classic/Sprite.h"
#include "runtime/classic/Stage.h"
#include "runtime/classic/TouchEvent.h"
#include "testing/runtime/native/ScriptedWebView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using orvane::WebView;

namespace {

// Tells when the overlay disposes and frees it.
class WatchedWebView : public rt::ScriptedWebView {
public:
    // The counter belongs to the fixture and must outlive the page, since the destructor writes to
    // it.
    explicit WatchedWebView(int& freed) : freed_(freed) {}
    ~WatchedWebView() override { ++freed_; }

private:
    int& freed_;
};

class WebViewTest : public ::testing::Test {
protected:
    testing_support::ManualLoop loop;
    std::shared_ptr<rt::classic::Stage> stage = std::make_shared<rt::classic::Stage>(1080, 1920);
    // Only a look at the page made last; the overlay owns it. The pointer dangles once the overlay
    // has freed the page, so it must not be used after a close.
    rt::ScriptedWebView* native = nullptr;
    int made = 0;
    int freed = 0;
    int closed = 0;

    WebViewTest() {
        // The factory captures the fixture, so the destructor removes it; otherwise a later
        // overlay would call into a dead object.
        rt::NativeWebView::setFactory([this] {
            auto view = std::make_unique<WatchedWebView>(freed);
            native = view.get();
            ++made;
            return view;
        });
    }
    ~WebViewTest() override { rt::NativeWebView::setFactory(nullptr); }

    // The density is set before the overlay is built because its sizes are already fixed by then:
    // the layout test reads them before open().
    std::shared_ptr<WebView> make(double dpi = 300) {
        stage->setDpi(dpi);
        auto view = std::make_shared<WebView>(*stage);
        view->signalClosed.add([this] { ++closed; });
        return view;
    }
};

} // namespace

// Traces the layout by numbers. At 300 dpi the page starts at y 115, which is the frame's top at
// 35 plus padding 10, header 60 and padding 10. The close button ends at the page's right edge, 40
// + 1000 - 60 = 980, and the title gets the rest of the width less two paddings, 1000 - 60 - 20 =
// 920. The 96 dpi case shows that sizes are never scaled below the design.
TEST_F(WebViewTest, TheFrameFillsADesignScreenWithItsPageAreaInside) {
    struct Case {
        double dpi;
        unsigned header, close, thickness, padding;
        double titleSize;
        rt::Rectangle page;
        double closeX, closeY, titleX, titleWidth;
    };
    // 300 dpi or less: design sizes. 450 dpi: all × 1.5, cut to whole numbers (7 × 1.5 = 10).
    const Case cases[] = {
        {300, 60, 60, 7, 10, 18, {40, 115, 1000, 1770}, 980, 45, 40, 920},
        {96, 60, 60, 7, 10, 18, {40, 115, 1000, 1770}, 980, 45, 40, 920},
        {450, 90, 90, 10, 15, 27, {60, 172, 960, 1695}, 930, 67, 60, 840},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dpi);
        auto view = make(c.dpi);
        EXPECT_EQ(view->headerSize, c.header);
        EXPECT_EQ(view->closeSize, c.close);
        EXPECT_EQ(view->closeThickness, c.thickness);
        EXPECT_EQ(view->padding, c.padding);
        EXPECT_EQ(view->titleFormat.size, c.titleSize);
        view->open("https://example.org/help");
        ASSERT_NE(native, nullptr);
        EXPECT_EQ(native->viewPort(), c.page);
        EXPECT_EQ(native->stage(), stage.get());
        // The page's bottom lies on the frame's: the frame is centred on the stage, so the gap
        // below it is the one above (up to the odd pixel of the integer halving).
        const double frameTop = c.page.y - c.padding - c.header - c.padding;
        // At 450 dpi the frame runs from 52 to 1867, leaving 53 below it, hence the tolerance of
        // 1.
        const double frameBottom = c.page.bottom();
        EXPECT_LE(std::abs((1920 - frameBottom) - frameTop), 1);
        EXPECT_EQ(view->closeButton->x(), c.closeX);
        EXPECT_EQ(view->closeButton->y(), c.closeY);
        EXPECT_EQ(view->title->x(), c.titleX);
        EXPECT_EQ(view->title->fieldWidth(), c.titleWidth);
        view->close();
        // Closing has freed the page, so the pointer is cleared; the next round's check then
        // proves that a new page was made.
        native = nullptr;
    }
}

// The frame adds a padding on both sides and the header with two paddings to the page: 600 + 20 =
// 620 wide and 400 + 60 + 20 = 480 high. On a 1080 × 1920 stage that leaves (1080 - 620) / 2 = 230
// and (1920 - 480) / 2 = 720. A resize moves the frame but keeps the requested page size.
TEST_F(WebViewTest, ARequestedSizeIsKeptAndCentredAgainOnResize) {
    auto view = make();
    view->autoSize = false;
    view->viewportWidth = 600;
    view->viewportHeight = 400;
    view->open("https://example.org/offer");
    // Frame 620 × 480 at (230, 720).
    EXPECT_EQ(native->viewPort(), (rt::Rectangle{240, 800, 600, 400}));
    stage->resize(800, 1000);
    // Frame at (90, 260).
    EXPECT_EQ(native->viewPort(), (rt::Rectangle{100, 340, 600, 400}));
}

TEST_F(WebViewTest, TheTitleShowsTheAddressThenTheLocationThenThePagesTitle) {
    auto view = make();
    view->open("https://example.org/news");
    ASSERT_EQ(native->loaded().size(), 1u);
    EXPECT_EQ(native->loaded()[0], "https://example.org/news");
    EXPECT_EQ(view->title->text(), "https://example.org/news");
    // The page's events do not reach the title directly; the loop has to run before each check.
    native->fireLocationChanging("https://example.org/news/today");
    loop.flush();
    EXPECT_EQ(view->title->text(), "https://example.org/news/today");
    native->fireComplete("Today's news");
    loop.flush();
    EXPECT_EQ(view->title->text(), "Today's news");
    // An error is only logged: the overlay stays.
    native->fireError("timed out", 7);
    loop.flush();
    EXPECT_NE(orvane::Log::traces().find("onError timed out 7"), std::string::npos);
    EXPECT_EQ(view->parent(), stage.get());
    EXPECT_EQ(closed, 0);
}

TEST_F(WebViewTest, OnlyHttpsAddressesAreOpened) {
    for (const char* address :
         {"javascript:alert(document.cookie)", "JavaScript:void(0)", "file:///etc/passwd", "data:text/html,<b>x</b>",
          "http://example.org/", "market://details?id=x", "https:///no-host", "https://"}) {
        SCOPED_TRACE(address);
        // The count of close signals grows over the rounds, so each round compares with its own
        // start.
        const int before = closed;
        // A refused address makes no page and never puts the overlay on the stage. The last two
        // addresses are refused for having no host, the others for their scheme.
        auto view = make();
        view->open(address);
        EXPECT_EQ(made, 0);
        EXPECT_EQ(view->parent(), nullptr);
        EXPECT_EQ(stage->numChildren(), 0);
        // The owner still hears that it is over.
        loop.flush();
        EXPECT_EQ(closed, before + 1);
    }
    auto view = make();
    // The scheme is compared without regard to case, so capitals do not get an https address
    // refused.
    view->open("HTTPS://example.org/");
    EXPECT_EQ(made, 1);
}

TEST_F(WebViewTest, TheDimmedScreenTakesTouchesAndTheCloseButtonEndsIt) {
    int below = 0;
    auto game = std::make_shared<rt::classic::Sprite>();
    // The game covers the whole stage, so a touch that the overlay let through would be counted.
    game->graphics().beginFill(0x224466);
    game->graphics().drawRect(0, 0, 1080, 1920);
    game->addEventListener(rt::classic::TouchEvent::TOUCH_BEGIN, [&](rt::Event&) { ++below; });
    stage->addChild(game);
    auto view = make();
    view->open("https://example.org/");
    EXPECT_EQ(stage->getChildIndex(*view), stage->numChildren() - 1);
    // The point (5, 5) lies outside the frame, which starts at (30, 35) at this density, so it is
    // the dimmed area that takes the touch.
    EXPECT_TRUE(stage->touchBegin(1, 5, 5));
    EXPECT_TRUE(stage->touchEnd(1, 5, 5));
    EXPECT_EQ(below, 0);

    // Taken in stage coordinates, as the mouse calls expect, so the click hits the middle of the
    // button wherever the frame lies.
    const rt::Rectangle b = view->closeButton->getBounds(stage.get());
    stage->mouseDown(b.x + b.width / 2, b.y + b.height / 2);
    stage->mouseUp(b.x + b.width / 2, b.y + b.height / 2);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(view->parent(), nullptr);
    EXPECT_EQ(view->nativeWebView, nullptr);
    EXPECT_EQ(freed, 1);
    // The same point now reaches the game: its counter goes from 0 to 1, and the stage no longer
    // reports the touch as taken.
    EXPECT_FALSE(stage->touchBegin(2, 5, 5));
    EXPECT_EQ(below, 1);
}

// The same close by touch instead of mouse. One tap must give exactly one close signal and free
// the page once.
TEST_F(WebViewTest, AFingersTapOnTheCloseButtonClosesIt) {
    auto view = make();
    view->open("https://example.org/");
    const rt::Rectangle b = view->closeButton->getBounds(stage.get());
    stage->touchBegin(3, b.x + b.width / 2, b.y + b.height / 2);
    stage->touchEnd(3, b.x + b.width / 2, b.y + b.height / 2);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(view->parent(), nullptr);
    EXPECT_EQ(freed, 1);
}
