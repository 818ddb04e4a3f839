// The web view stand-ins and the system browser's address check: only https addresses are
// handed on; the test double's events arrive from the loop and stop with disposal.
#include "common/ManualLoop.h"
#include "runtime/classic/SystemBrowser.h"
#include "runtime/native/Clipboard.h"
#include "runtime/native/DesktopWebView.h"
#include "runtime/native/NativeWebView.h"
#include "testing/runtime/native/ScriptedWebView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class WebViews : public ::testing::Test {
protected:
    testing_support::ManualLoop loop;
    std::vector<std::string> opened, events;

    void SetUp() override {
        // The opener only records the address and reports success, so the tests see what would be
        // handed on without starting a browser.
        rt::SystemBrowser::setOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    void TearDown() override {
        // Both hooks are static and outlive the fixture. The opener captures this, so leaving it
        // set would let a later call reach a destroyed object.
        rt::SystemBrowser::setOpener(nullptr);
        rt::NativeWebView::setFactory(nullptr);
    }
    void listen(rt::NativeWebView& view) {
        view.onLocationChanging.add([this](const std::string& url) { events.push_back("location " + url); });
        // The title is read when the event fires, not when it is queued, and the view is held by
        // reference, so it must still exist at that moment.
        view.onComplete.add([this, &view] { events.push_back("complete " + view.title()); });
        view.onError.add(
            [this](const std::string& text, int id) { events.push_back("error " + text + " " + std::to_string(id)); });
    }
};

const char* const kRefused[] = {"javascript:alert(document.cookie)",
                                "JavaScript:void(0)",
                                "file:///etc/passwd",
                                "http://example.org/",
                                "data:text/html,<script>x</script>",
                                "https:example.org",
                                "https://",
                                "https://:443/",
                                "https://example.org/\nX-Header: 1",
                                "https://example.org/a b",
                                " https://example.org/",
                                "https://example.org/\"--flag"};

} // namespace

TEST_F(WebViews, TheAddressCheckAcceptsOnlyHttps) {
    for (const char* url : kRefused)
        EXPECT_FALSE(rt::SystemBrowser::isAllowed(url)) << url;
    // The scheme is matched without regard to case, and a user name, port, query or fragment does
    // not rule an address out.
    for (const char* url : {"https://example.org", "HTTPS://example.org/path?q=1#top", "https://user@host:8443/x"})
        EXPECT_TRUE(rt::SystemBrowser::isAllowed(url)) << url;
    // open applies the same check itself, so a refused address gives false and never reaches the
    // opener.
    EXPECT_FALSE(rt::SystemBrowser::open("http://example.org/"));
    EXPECT_TRUE(opened.empty());
}

TEST_F(WebViews, TheDesktopViewRefusesOtherAddressesAndHandsHttpsToTheBrowser) {
    rt::DesktopWebView view;
    listen(view);
    for (const char* url : kRefused)
        EXPECT_FALSE(view.loadURL(url)) << url;
    // loadURL answers false at once, but the matching error events are delivered only when the
    // loop runs.
    loop.flush();
    EXPECT_TRUE(opened.empty());
    ASSERT_EQ(events.size(), std::size(kRefused));
    EXPECT_EQ(events.front(), "error not available 1");
    events.clear();
    EXPECT_TRUE(view.loadURL("https://example.org/page"));
    EXPECT_TRUE(events.empty()); // events come from the loop
    loop.flush();
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/page"}));
    // The desktop view has no page title to report, so completion carries the address instead.
    EXPECT_EQ(events,
              (std::vector<std::string>{"location https://example.org/page", "complete https://example.org/page"}));
    EXPECT_EQ(view.location(), "https://example.org/page");
}

TEST_F(WebViews, ABrowserThatFailsAndTheBaseViewAnswerNotAvailable) {
    // This replaces the fixture's recording opener: the address is fine, but the hand-over fails,
    // which is reported as 2 where a refused address gives 1.
    rt::SystemBrowser::setOpener([](const std::string&) { return false; });
    rt::DesktopWebView desktop;
    listen(desktop);
    EXPECT_FALSE(desktop.loadURL("https://example.org"));
    // The plain base class supports nothing, so even an https address gives false and the same
    // error 2.
    rt::NativeWebView none;
    listen(none);
    EXPECT_FALSE(none.isSupported());
    EXPECT_FALSE(none.loadURL("https://example.org"));
    loop.flush();
    EXPECT_EQ(events, (std::vector<std::string>{"error not available 2", "error not available 2"}));
}

TEST_F(WebViews, TheTestDoubleFiresWhatItIsToldUntilDisposed) {
    rt::NativeWebView::setFactory([] { return std::make_unique<rt::ScriptedWebView>(); });
    auto made = rt::NativeWebView::make();
    // Casting to a reference throws if make did not use the factory, so the test cannot carry on
    // with another type. The pointer in made still owns the view.
    auto& view = dynamic_cast<rt::ScriptedWebView&>(*made);
    listen(view);
    view.setViewPort({40, 115, 1000, 1770});
    EXPECT_EQ(view.viewPort().height, 1770);
    EXPECT_FALSE(view.loadURL("file:///x"));
    EXPECT_TRUE(view.loadURL("https://a.org"));
    view.fireLocationChanging("https://a.org/next");
    view.fireComplete("Next page");
    view.fireError("Connection lost", 7);
    loop.flush();
    // Only the accepted address is recorded. Accepting it fires no event by itself, so the list
    // below holds the refusal and the three events fired by hand, in order.
    EXPECT_EQ(view.loaded(), (std::vector<std::string>{"https://a.org"}));
    EXPECT_EQ(events, (std::vector<std::string>{"error not available 1", "location https://a.org/next",
                                                "complete Next page", "error Connection lost 7"}));
    events.clear();
    // The event is queued before disposal but not yet delivered, so the flush afterwards must drop
    // it.
    view.fireComplete("late");
    view.dispose();
    loop.flush();
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(view.disposeCount(), 1);
    EXPECT_FALSE(view.loadURL("https://a.org"));
}

TEST(ClipboardTest, KeepsTextAndCanBeReplaced) {
    rt::Clipboard own;
    EXPECT_FALSE(own.hasText());
    EXPECT_TRUE(own.setText("log line"));
    EXPECT_EQ(own.text(), "log line");
    auto mine = std::make_shared<rt::Clipboard>();
    rt::Clipboard::setShared(mine);
    EXPECT_EQ(rt::Clipboard::shared(), mine);
    // Passing null brings back a usable shared clipboard, as the next check shows, and keeps this
    // test's own one from staying in place for later tests.
    rt::Clipboard::setShared(nullptr);
    EXPECT_NE(rt::Clipboard::shared(), nullptr);
}
