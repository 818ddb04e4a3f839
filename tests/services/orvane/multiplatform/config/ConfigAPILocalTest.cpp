/*
 * Checks the loader that reads a given listing from the packaged files. It loads every listed file
 * or fails as a whole, and the listing comes back under "versions".
 */
#include "services/orvane/multiplatform/config/ConfigTesting.h"

#include "orvane/multiplatform/config/ConfigAPILocal.h"

namespace {

using config_testing::ConfigTest;
using config_testing::describe;
using config_testing::watch;
using orvane::ConfigAPILocal;
using orvane::Value;

using ConfigAPILocalTest = ConfigTest;

TEST_F(ConfigAPILocalTest, ReadsEveryListedFileUnderItsPlainName) {
    package("config/config.json", R"({"a": 1})");
    package("config/extra.json", R"({"b": 2})");
    package("config/extra_3.json", R"({"versioned": true})");
    // extra.json is listed at version 3 and extra_3.json is packaged as a decoy: the version must
    // not enter the name that is read.
    const Value listing = {{"config.json", 0}, {"extra.json", 3}};
    ConfigAPILocal local("config/", listing);
    auto outcome = watch(local.load());
    ASSERT_TRUE(settle([&] { return outcome->settled(); }));
    ASSERT_TRUE(outcome->value) << describe(*outcome->reason);
    EXPECT_EQ(*outcome->value, (Value{{"config", {{"a", 1}}}, {"extra", {{"b", 2}}}, {"versions", listing}}));
}

// One file is present and one isn't, so a partial result would be possible; the load has to reject
// instead.
TEST_F(ConfigAPILocalTest, AMissingFileFailsTheLoad) {
    package("config/config.json", R"({"a": 1})");
    ConfigAPILocal local("config/", {{"config.json", 0}, {"missing.json", 0}});
    auto outcome = watch(local.load());
    ASSERT_TRUE(settle([&] { return outcome->settled(); }));
    ASSERT_TRUE(outcome->reason);
    // The reason doesn't name the missing file.
    EXPECT_EQ(describe(*outcome->reason), "load.configFailed");
    EXPECT_EQ(errorLines({"load failed:"}).size(), 1u);
}

} // namespace
