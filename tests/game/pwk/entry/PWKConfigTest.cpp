/*
 * Checks how settings become a configuration and how the command line becomes options, without
 * booting a game. Each settings test starts from a fresh valid sample, spoils one value and
 * compares the whole refusal text, so a message that named the wrong setting or repeated a value
 * would fail. The endpoint rule is tried both directly and through the settings.
 */
#include "pwk/entry/PWKConfig.h"
#include "common/SourceRoot.h"
#include "orvane/multiplatform/rating/RatingAPIMobile.h"
#include "orvane/multiplatform/twitter/TwitterAPI.h"
#include "pwk/entry/ProgramOptions.h"
#include "runtime/native/Settings.h"

#include <gtest/gtest.h>

namespace {

// A complete set that is accepted as it stands. The three endpoints are set after the file is
// merged, so they win over what the file says. Tests change one setting of the copy they get,
// which leaves that setting as the only possible reason for a refusal.
rt::Settings sample() {
    rt::Settings settings;
    settings.mergeFile(testsupport::sourceRoot() / "settings.sample.json");
    settings.set(pwk::PWKConfig::REST_URL, "http://127.0.0.1:4000/rest");
    settings.set(pwk::PWKConfig::CONFIG_URL, "https://game.example.org/config/");
    settings.set(pwk::PWKConfig::ASSETS_URL, "http://localhost:4000/assets/");
    return settings;
}

// Turns the outcome into a text that can be compared in one line. Only a SettingError counts as a
// refusal; another exception passes through and fails the test.
std::string refusal(const rt::Settings& settings) {
    try {
        pwk::PWKConfig::fromSettings(settings);
    } catch (const pwk::SettingError& error) {
        return error.what();
    }
    return "accepted";
}

TEST(PWKConfigTest, TheSampleGivesEveryValue) {
    const auto config = pwk::PWKConfig::fromSettings(sample());
    // Compares sizes and not contents, so a failure prints a number and not the key. The same goes
    // for the tokens and the secret below.
    EXPECT_EQ(config.storePublicKey.size(), 392u);
    EXPECT_EQ(config.attributionTokens.size(), 18u);
    EXPECT_EQ(config.attributionSecret.size(), 5u);
    EXPECT_EQ(config.socialGraphPrefix, "/v3.2");
    EXPECT_EQ(config.restUrl, "http://127.0.0.1:4000/rest");
}

TEST(PWKConfigTest, AMissingSettingStopsTheStartNamingItAndNotAValue) {
    for (const char* name :
         {pwk::PWKConfig::STORE_APP_ID, pwk::PWKConfig::STORE_PUBLIC_KEY, pwk::PWKConfig::PUSH_SENDER_ID,
          pwk::PWKConfig::SOCIAL_APP_ID, pwk::PWKConfig::SOCIAL_NAMESPACE, pwk::PWKConfig::WEB_ANALYTICS_ID,
          pwk::PWKConfig::ATTRIBUTION_ID, pwk::PWKConfig::ATTRIBUTION_TOKENS, pwk::PWKConfig::ATTRIBUTION_SECRET,
          pwk::PWKConfig::ANALYTICS_APP_KEY, pwk::PWKConfig::REST_URL}) {
        // A new sample for each name: with a shared one the removals would pile up and the message
        // could name an earlier setting.
        rt::Settings settings = sample();
        const std::string value = settings.get(name, "");
        settings.remove(name);
        EXPECT_EQ(refusal(settings), std::string("setting ") + name + ": missing");
        // A setting that is present but empty has to be refused with the same message as one that
        // is absent.
        settings.set(name, "");
        EXPECT_EQ(refusal(settings), std::string("setting ") + name + ": missing") << "an empty " << name;
    }
}

TEST(PWKConfigTest, MalformedSecretsAreRefusedWithoutTheirValues) {
    // The tokens fail in three ways: an entry that is no text, a list in place of an object, and
    // text that does not parse. The secret fails once for having three numbers and once for a
    // negative one among five.
    const struct {
        const char* name;
        const char* value;
        const char* message;
    } cases[] = {
        {pwk::PWKConfig::ATTRIBUTION_TOKENS, "{\"a\": 1}",
         "setting attributionEventTokens: the token of a is not a text"},
        {pwk::PWKConfig::ATTRIBUTION_TOKENS, "[\"x\"]", "setting attributionEventTokens: not an object"},
        {pwk::PWKConfig::ATTRIBUTION_TOKENS, "{broken", "setting attributionEventTokens: not valid JSON"},
        {pwk::PWKConfig::ATTRIBUTION_SECRET, "[1, 2, 3]", "setting attributionAppSecret: not a list of five numbers"},
        {pwk::PWKConfig::ATTRIBUTION_SECRET, "[1, 2, 3, 4, -5]",
         "setting attributionAppSecret: not a list of five numbers"},
    };
    for (const auto& row : cases) {
        rt::Settings settings = sample();
        settings.set(row.name, row.value);
        // Equality with the full message also shows that the refused value is not part of it.
        EXPECT_EQ(refusal(settings), row.message) << row.value;
    }
}

TEST(PWKConfigTest, EndpointsAreHttpsOrPlainHttpToThisMachineOnly) {
    const struct {
        const char* url;
        bool allowed;
    } cases[] = {
        {"https://game.example.org/rest", true},
        {"http://127.0.0.1:4000/rest", true},
        {"http://localhost/rest", true},
        {"http://[::1]:80/rest", true},
        {"http://192.0.2.1/", false},
        {"http://game.example.org/rest", false},
        {"ftp://127.0.0.1/", false},
        {"not an address", false},
    };
    for (const auto& row : cases) {
        bool allowed = true;
        try {
            pwk::PWKConfig::checkEndpoint("--server", row.url);
        } catch (const pwk::SettingError&) {
            allowed = false;
        }
        EXPECT_EQ(allowed, row.allowed) << row.url;
    }
    // The same rule has to hold when the address comes from the settings, with the setting's name
    // in the message in place of the switch.
    rt::Settings settings = sample();
    settings.set(pwk::PWKConfig::ASSETS_URL, "http://192.0.2.1/assets/");
    EXPECT_EQ(refusal(settings), "setting remoteAssetsUrl: plain http is allowed to this machine only; use https");
}

TEST(ProgramOptionsTest, ReadsTheSwitchesAndRefusesTheRest) {
    const auto options =
        pwk::ProgramOptions::parse({"--settings", "s.json", "--headless", "--exit-on-ready", "--screenshot", "out.png",
                                    "--scale", "0.5", "--server", "https://game.example.org"});
    EXPECT_EQ(options.settings, std::filesystem::path("s.json"));
    EXPECT_TRUE(options.headless);
    EXPECT_TRUE(options.exitOnReady);
    EXPECT_EQ(options.screenshot, std::filesystem::path("out.png"));
    // Exact comparison works here because 0.5 has an exact binary form.
    EXPECT_EQ(options.scale, 0.5);
    EXPECT_EQ(options.server, "https://game.example.org");
    // One case for each kind of refusal: a switch without its value, a scale that is no number, a
    // scale out of range, an unknown switch, and a bare argument.
    for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{
             {"--settings"}, {"--scale", "x"}, {"--scale", "9"}, {"--fullscreen"}, {"level.json"}})
        EXPECT_THROW(pwk::ProgramOptions::parse(bad), std::invalid_argument) << bad.front();
}

} // namespace

// Stands outside the unnamed namespace but can still call sample(), as both are in one translation
// unit. A result of 0 from rfind with position 0 means that the text starts with the prefix.
TEST(PWKConfigSample, CarriesTheIdentifiersTheGameNames) {
    const auto config = pwk::PWKConfig::fromSettings(sample());
    // The rater takes an id of the runtime's Android packages for the Android store.
    EXPECT_EQ(config.storeAppId.rfind(orvane::RatingAPIMobile::ANDROID_PREFIX, 0), 0u) << config.storeAppId;
    EXPECT_EQ(config.analyticsAppKey, "pwk.playstore");
    const std::string host = sample().get(orvane::TwitterAPI::INTENT_HOST_SETTING, "");
    EXPECT_EQ(host.rfind("https://", 0), 0u) << host;
}
