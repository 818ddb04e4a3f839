/*
 * Prepares everything the entry needs before it boots: a server in this process, the wiring to
 * test doubles, the settings and the packaged assets. The constructor starts the server and fills
 * the wiring, startEntry() adds the configuration and builds the entry, and runUntilReadies() then
 * waits on the counter that the wrapped onReady raises. Changes to the wiring or the served
 * content belong before startEntry().
 */
#include "game/support/EntryTest.h"

#include "common/SourceRoot.h"
#include "orvane/minigames/seams/NullDisplaySurface.h"
#include "orvane/multiplatform/ExternalAPI.h"
#include "orvane/multiplatform/privacy/PrivacyAPI.h"
#include "pwk/controller/app/CMainPWK.h"
#include "runtime/native/Settings.h"
#include "services/StandInServer.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace game_testing {

EntryTest::EntryTest() {
    serveContent();
    wiring.sprite = sprite;
    wiring.surface = std::make_shared<orvane::NullDisplaySurface>();
    wiring.device = native;
    wiring.dialogs = [this] { return dialogs; };
    // The player has accepted the terms.
    wiring.servicesWired = [](orvane::ExternalAPI& facade) { facade.privacy()->consent("both", 1); };
    wiring.gameMade = [this](pwk::CMainPWK& made) {
        // The handler already set is kept and run first, so counting does not replace what the
        // program does when ready.
        auto prior = made.onReady;
        made.onReady = [this, prior] {
            if (prior)
                prior();
            ++readies;
        };
    };
}

EntryTest::~EntryTest() {
    // The entry goes first, as its callbacks capture this fixture and its counter. Clearing the
    // shared settings keeps them from reaching the next test in this process.
    entry.reset();
    rt::Settings::shared().clear();
}

void EntryTest::serveContent(const std::filesystem::path& content) {
    // The old server is stopped and released before another opens the same data folder.
    if (standIn)
        standIn->stop();
    standIn.reset();
    standIn = services_testing::startStandIn(data.path() / "server", 4,
                                             content.empty() ? testsupport::sourceRoot() / "content" : content,
                                             [](devserver::Settings& settings) {
                                                 settings.assetsDir = testsupport::sourceRoot() / "assets";
                                                 settings.verifPublicKeyPem = fixture("test_verif_public.pem");
                                             });
}

pwk::PWKConfig EntryTest::sampleConfig() {
    rt::Settings settings;
    settings.mergeFile(testsupport::sourceRoot() / "settings.sample.json");
    // The addresses are set after the file is merged, so that they replace the sample's own.
    settings.set(pwk::PWKConfig::REST_URL, restUrl());
    settings.set(pwk::PWKConfig::CONFIG_URL, standInUrl() + "/config/");
    settings.set(pwk::PWKConfig::ASSETS_URL, standInUrl() + "/assets/");
    return pwk::PWKConfig::fromSettings(settings);
}

std::vector<std::string> EntryTest::sampleValues(const std::vector<std::string>& names) {
    rt::Settings settings;
    settings.mergeFile(testsupport::sourceRoot() / "settings.sample.json");
    std::vector<std::string> values;
    for (const auto& name : names)
        values.push_back(settings.get(name, ""));
    return values;
}

void EntryTest::startEntry() {
    // The pack's pictures and sounds, as the program packages them.
    for (const char* folder : {"SD", "sounds"}) {
        const std::filesystem::path package = packageApp() / "assets" / folder;
        // A folder already packaged is left alone, since copying onto existing files without an
        // overwrite option is an error.
        if (!std::filesystem::exists(package))
            std::filesystem::copy(testsupport::sourceRoot() / "assets" / folder, package,
                                  std::filesystem::copy_options::recursive);
    }
    wiring.config = sampleConfig();
    entry = std::make_unique<pwk::Main>(wiring);
}

bool EntryTest::runUntilReadies(int count) {
    // The count runs from the start of the test, so waiting for a second ready means asking for 2,
    // not 1.
    return runUntil([&] { return readies >= count; });
}

} // namespace game_testing
