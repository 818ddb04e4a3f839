/*
 * Checks two static functions of ContentStore without a server: validKey() judges one key, and
 * parseKeys() splits a comma list into pairs of key and version, refusing the whole list for one
 * bad part.
 */
#include "devserver/ApiError.h"
#include "devserver/ContentStore.h"

#include <gtest/gtest.h>

namespace {

using devserver::ContentStore;

TEST(ContentKeys, ValidKeysFollowTheAllowedAlphabet) {
    for (const char* key : {"level/17", "story/chapter/a_b-c.d", "episodes/config", "a..b", "x/y/z"})
        EXPECT_TRUE(ContentStore::validKey(key)) << key;
    // "level/17\n" shows that the match must cover the whole string, up to its last character.
    for (const char* key : {"", "../config", "level/../x", "..", "a b", "a;DROP", "a'b", "level/17\n", "ä"})
        EXPECT_FALSE(ContentStore::validKey(key)) << key;
}

TEST(ContentKeys, ListCarriesVersions) {
    const auto keys = ContentStore::parseKeys("level/1,level/2:12");
    ASSERT_EQ(keys.size(), 2u);
    // A key without a version carries 0.
    EXPECT_EQ(keys[0], std::make_pair(std::string("level/1"), std::int64_t(0)));
    EXPECT_EQ(keys[1], std::make_pair(std::string("level/2"), std::int64_t(12)));
    for (const char* bad : {"level/1:", "level/1:x", "level/1:-2", "a,,b", "../x"})
        EXPECT_THROW(ContentStore::parseKeys(bad), devserver::ApiError) << bad;
}

} // namespace
