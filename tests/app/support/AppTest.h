// The app's end-to-end fixture: the stand-in in this process serving content/ (or a changed copy)
// and the repository's asset pack, the installed app's package holding that pack, and an app (build 1.2, "15:3") on the
// shell's UI and base theme with the fakes of AppFakes, booted as the entry boots it; every reboot makes another app
// the same way. The factory table notes each object it makes; the fakes note their calls.
#pragma once

#include "app/support/AppFakes.h"
#include "match3/controller/app/CMain.h"
#include "shell/support/ServerShellTest.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace app_testing {

class TestApp : public match3::CMain {
public:
    TestApp(std::shared_ptr<rt::classic::DisplayObjectContainer> sprite, std::shared_ptr<orvane::ExternalAPI> external,
            match3::CMainFactories factories, std::shared_ptr<Journal> journal);

    int readyRuns = 0;
    std::shared_ptr<Journal> journal;
    // How the loading hook failed, as code|data; empty while it has not.
    std::string loadConnectedFailure;

    orvane::Promise<bool> loadConnected() override;
    void ready() override;
    using CMain::factories;

protected:
    orvane::Promise<void> setup() override;
};

class AppTest : public shell_testing::ServerShellTest {
protected:
    AppTest();
    ~AppTest() override;

    // An app wired as the entry wires it, not started.
    std::shared_ptr<TestApp> makeApp();
    // Makes the fixture's app and starts its boot; from then on every reboot does the same.
    void bootApp();
    bool runUntilAppReady();
    // The stand-in again over that content (the repository's when empty), on the same database
    // unless a fresh one is asked for; the content folder is read into the database at the start.
    void serveContent(const std::filesystem::path& content = {}, bool freshDatabase = false);
    // The repository's content copied, with the start keys, chapters, zones and levels also under
    // the key prefix given.
    std::filesystem::path contentWithPrefix(const std::string& prefix);
    // The fields of the GET "/data" requests received, in order.
    Json dataGets();

    std::shared_ptr<TestApp> app;
    std::shared_ptr<Journal> built = std::make_shared<Journal>();
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
    int appBoots = 0;
    // Run on each app's factory table before the app is made: a test puts the real objects it
    // plays with in place of the fakes.
    std::function<void(match3::CMainFactories&)> adjustFactories;
};

} // namespace app_testing
