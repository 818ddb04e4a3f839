// The game offers its country list and the stand-in checks guilds against its own copy: the two
// lists must stay the same.
#include "devserver/Countries.h"
#include "orvane/minigames/MiniGameOptions.h"

#include <gtest/gtest.h>

namespace {

TEST(GuildCountries, TheStandInKnowsExactlyTheCountriesTheGameOffers) {
    const orvane::MiniGameOptions options;
    ASSERT_FALSE(options.countries.empty());
    for (const std::string& code : options.countries)
        EXPECT_TRUE(devserver::Countries::known(code)) << code;
    EXPECT_EQ(devserver::Countries::count(), options.countries.size());
    for (const char* code : {"BQ", "CW", "SX", "XX", "fr", ""})
        EXPECT_FALSE(devserver::Countries::known(code)) << code;
}

} // namespace
