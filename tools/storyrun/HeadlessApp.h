// The app as the start-up makes it, without a screen: the stand-in server in this process over a
// content folder, with its database in a temporary folder removed afterwards, and an app with the
// story library's controllers logged in as a new member. The manual clock turns while real time
// passes for the server.
#pragma once

#include "match3/controller/app/CMainFactories.h"
#include "orvane/Err.h"
#include "orvane/promise/Promise.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace devserver {
class DevServer;
}
namespace match3 {
class CMain;
}
namespace rt {
class Loop;
class ManualClock;
} // namespace rt

namespace storyrun {

class HeadlessApp {
public:
    // The story library's makers fill the table's empty story and track entries. Without a
    // content folder there is no stand-in and the app cannot start. Throws std::runtime_error
    // when the stand-in cannot start on the content.
    HeadlessApp(const std::filesystem::path& content, match3::CMainFactories factories = {});
    ~HeadlessApp();
    HeadlessApp(const HeadlessApp&) = delete;
    HeadlessApp& operator=(const HeadlessApp&) = delete;

    match3::CMain& app() { return *app_; }

    // The member's local copy, the login, then the start keys handed on as at start-up; the
    // member's "story" is then the server's, which a new member lacks.
    orvane::Promise<void> start();

    // Turns the loop until the promise settles, at most timeoutMs of real time; the failure's text
    // ("code data" for an error), or none when it succeeded.
    template <class T> std::optional<std::string> settle(const orvane::Promise<T>& promise, double timeoutMs = 30000) {
        auto state = std::make_shared<std::optional<std::optional<std::string>>>();
        if constexpr (std::is_void_v<T>)
            promise.then([state] { state->emplace(); },
                         [state](const orvane::Reason& r) { state->emplace(textOf(r)); });
        else
            promise.then([state](const T&) { state->emplace(); },
                         [state](const orvane::Reason& r) { state->emplace(textOf(r)); });
        turnUntil([state] { return state->has_value(); }, timeoutMs);
        return state->has_value() ? **state : std::optional<std::string>("timeout: no answer");
    }
    // Runs what is due now.
    void flush();
    // Starts the app's display on the surface it was given and points its assets at the pack in
    // `assets` (a folder beside the working one): the scene, its UI, the asset folder, "SD".
    void startDisplay(const std::filesystem::path& assets);
    // Moves the manual clock on, giving the stand-in a moment of real time.
    void advance(double ms);
    double nowMs() const;

    static std::string textOf(const orvane::Reason& reason);

private:
    // The app, the server and the temporary folder gone; safe to call twice.
    void shutDown();
    void startServer(const std::filesystem::path& content);
    void turnUntil(const std::function<bool()>& done, double timeoutMs);

    std::filesystem::path folder_;
    std::unique_ptr<devserver::DevServer> server_;
    std::shared_ptr<rt::ManualClock> clock_;
    std::unique_ptr<rt::Loop> loop_;
    rt::Loop* previousLoop_ = nullptr;
    std::shared_ptr<match3::CMain> app_;
};

} // namespace storyrun
