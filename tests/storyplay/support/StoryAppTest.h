// The story library's tests: an app (build 1.2, "15:3") with the story and track controllers of
// the story library and the null objects of everything else, its content store on the stand-in in
// this process, over content/ or a changed copy. The test logs a member in when it needs saves.
#pragma once

#include "match3/controller/app/CMainFactories.h"
#include "shell/support/ServerShellTest.h"

#include <memory>
#include <string>

namespace match3 {
class CMain;
class CStory;
class CTrack;
class Player;
} // namespace match3

namespace story_testing {

class StoryAppTest : public shell_testing::ServerShellTest {
protected:
    StoryAppTest();
    ~StoryAppTest() override;

    // A new app with the story library's makers under those of the table given; its content
    // store opened on the stand-in.
    void makeApp(match3::CMainFactories factories = {});
    // The member's local copy read, then the login; the app's saves then reach the stand-in.
    void logIn();
    // The start keys handed to their controllers; must succeed.
    void loadStart();
    // Settles the promise, which must succeed.
    template <class T> void expectDone(const orvane::Promise<T>& promise) {
        auto outcome = settle(promise);
        ASSERT_TRUE(outcome->value) << (outcome->reason ? testing_support::describe(*outcome->reason) : "pending");
    }
    // The code of the error the promise failed with; "" when it did not fail.
    template <class T> std::string failure(const orvane::Promise<T>& promise) {
        auto outcome = settle(promise);
        return outcome->reason ? codeOf(*outcome->reason) : "";
    }
    static std::string codeOf(const orvane::Reason& reason);
    // The "keys" of every GET "/data" the stand-in received, in order.
    std::vector<std::string> keysAsked();
    // The warnings and errors logged.
    std::vector<std::string> problems() const;

    match3::CStory& story();
    match3::CTrack& track();
    match3::Player& player();
    std::string memberId();

    std::shared_ptr<match3::CMain> app;
};

} // namespace story_testing
