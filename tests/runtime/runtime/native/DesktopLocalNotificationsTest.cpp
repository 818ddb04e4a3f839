/*
 * Tests scheduled desktop notifications from both ends: what the presenter callback is given, and
 * what the JSON record in storage still lists. The fixture owns a temporary directory, the storage
 * on it and the list of shown texts; each test builds its notifications object on these as a
 * local, so it is destroyed before they are. Two tests move a manual clock, the third runs a real
 * loop until the presenter quits it.
 */
#include "runtime/native/DesktopLocalNotifications.h"
#include "common/ManualLoop.h"
#include "common/TempDir.h"
#include "runtime/loop/RealClock.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace {

using rt::DesktopLocalNotifications;

class DesktopLocalNotificationsTest : public ::testing::Test {
protected:
    // A missing record reads as an empty list, the same as a record with no entries. A malformed
    // one throws from parse and fails the test.
    std::vector<std::string> recordedIds() const {
        std::vector<std::string> ids;
        const auto bytes = storage.read(DesktopLocalNotifications::RECORD_FILE);
        if (!bytes)
            return ids;
        const auto record = nlohmann::json::parse(*bytes);
        for (const auto& entry : record.at("notifications"))
            ids.push_back(std::to_string(entry.at("id").get<int>()) + ":" + entry.at("title").get<std::string>());
        return ids;
    }
    DesktopLocalNotifications::Presenter recorder() {
        return [this](const std::string& title, const std::string& body) {
            shown.push_back(title + "|" + body);
            return true;
        };
    }

    // The storage is built on the directory's path, so dir has to be declared first.
    testing_support::TempDir dir;
    rt::AppStorage storage{dir.path()};
    std::vector<std::string> shown;
};

TEST_F(DesktopLocalNotificationsTest, OneTimerPerIdShowsTheLatestAndLeavesTheRecord) {
    testing_support::ManualLoop loop;
    DesktopLocalNotifications notifications(storage, recorder());
    notifications.schedule({3, 1.5, "old", "a"});
    notifications.schedule({3, 2.0, "new", "b"});
    notifications.schedule({5, 10.0, "later", "c"});
    EXPECT_EQ(recordedIds(), (std::vector<std::string>{"3:new", "5:later"}));

    // Delays are in seconds, the loop counts milliseconds. 1600 is past the replaced 1.5 s timer
    // but short of the new 2.0 s one; the next 500 make 2100 and fire it once.
    loop.advance(1600);
    EXPECT_TRUE(shown.empty());
    loop.advance(500);
    EXPECT_EQ(shown, std::vector<std::string>{"new|b"});
    EXPECT_EQ(recordedIds(), std::vector<std::string>{"5:later"});

    notifications.cancel(5);
    loop.advance(20000);
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_TRUE(recordedIds().empty());
}

TEST_F(DesktopLocalNotificationsTest, ALaterStartArmsWhatIsStillToComeAndSurvivesABrokenRecord) {
    testing_support::ManualLoop loop;
    {
        // The inner scope destroys the first object with its timer pending, so the count below can
        // only come from the record.
        DesktopLocalNotifications first(storage, recorder());
        first.schedule({1, 3600, "lives", "x"});
    }
    DesktopLocalNotifications second(storage, recorder());
    EXPECT_EQ(second.pendingCount(), 1u);
    second.cancelAll();
    EXPECT_TRUE(recordedIds().empty());

    storage.write(DesktopLocalNotifications::RECORD_FILE, "{not json");
    DesktopLocalNotifications broken(storage, recorder());
    EXPECT_EQ(broken.pendingCount(), 0u);
    EXPECT_FALSE(broken.lastError().empty());
}

// On the real clock, through the desktop's notification daemon when there is one.
TEST_F(DesktopLocalNotificationsTest, ShowsOnTheRealClockAndCancellingAllEmptiesTheRecord) {
    rt::Loop loop(std::make_shared<rt::RealClock>());
    rt::Loop* previous = &rt::Loop::current();
    rt::Loop::setCurrent(&loop);
    const auto libnotify = DesktopLocalNotifications::libnotifyPresenter("orvane-test");
    std::vector<std::string> recordWhenShown;
    double shownAt = -1;
    DesktopLocalNotifications notifications(storage, [&](const std::string& title, const std::string& body) {
        shownAt = loop.now();
        // Read inside the callback to show that entry 7 has left the record before it is
        // presented.
        recordWhenShown = recordedIds();
        shown.push_back(title);
        loop.quit();
        libnotify(title, body); // not every machine has a daemon; showing is best effort
        return true;
    });
    notifications.schedule({7, 2.0, "Your lives are full", "Come back and play"});
    notifications.schedule({8, 3600, "Tomorrow", ""});
    EXPECT_EQ(recordedIds(), (std::vector<std::string>{"7:Your lives are full", "8:Tomorrow"}));
    loop.run();
    // If current() already answered this local loop, restoring it would leave a pointer to an
    // object about to be destroyed, so null is set.
    rt::Loop::setCurrent(previous == &loop ? nullptr : previous);

    EXPECT_EQ(shown, std::vector<std::string>{"Your lives are full"});
    EXPECT_GE(shownAt, 2000.0);
    EXPECT_EQ(recordWhenShown, std::vector<std::string>{"8:Tomorrow"});
    notifications.cancelAll();
    EXPECT_TRUE(recordedIds().empty());
}

} // namespace
