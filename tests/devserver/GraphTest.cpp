/*
 * Drives the Graph directly through handle(), without an HTTP server in between. The fixture
 * registers two users with a token each, and call() parses the JSON reply while keeping its status
 * for the next check. The picture test skips call() because its body is an image.
 */
#include "devserver/Graph.h"
#include "runtime/display/BitmapCodec.h"
#include "runtime/display/BitmapData.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using devserver::Graph;
using Json = Graph::Json;

class GraphTest : public ::testing::Test {
protected:
    GraphTest() {
        graph.addUser({{"id", "42"}, {"name", "Ann"}, {"token", "t42"}, {"permissions", {"email"}}});
        graph.addUser({{"id", "7"}, {"name", "Bo"}, {"token", "t7"}});
    }
    // The status is overwritten by each call, so it has to be checked before the next one.
    Json call(const std::string& path, Graph::Params params) {
        const Graph::Reply reply = graph.handle(path, params);
        status = reply.status;
        return Json::parse(reply.body);
    }

    Graph graph;
    int status = 0;
};

TEST_F(GraphTest, CallsNeedAKnownToken) {
    EXPECT_EQ(call("/me", {})["error"]["code"], 190);
    EXPECT_EQ(status, 400);
    // "t4" is the start of a known token and is still refused, so tokens must match whole. The
    // version in front of the path is optional.
    EXPECT_EQ(call("/v3.2/me", {{"access_token", "t4"}})["error"]["code"], 190);
    EXPECT_EQ(call("/v3.2/me", {{"access_token", "t42"}})["id"], "42");
    EXPECT_EQ(status, 200);
    EXPECT_EQ(call("/me/permissions", {{"access_token", "t42"}})["data"][0],
              (Json{{"permission", "email"}, {"status", "granted"}}));
}

TEST_F(GraphTest, RequestsAreListedAndDeletedByTheirRecipientOnly) {
    const Json id =
        Json::parse(graph.addRequest({{"to", "42"}, {"from", {{"id", "7"}}}, {"data", "ask_lives"}}).body)["id"];
    // The sender's own token cannot delete the request; the listing that follows shows it is still
    // there for the recipient.
    EXPECT_EQ(call("/" + id.get<std::string>(), {{"access_token", "t7"}, {"method", "delete"}})["error"]["code"], 803);
    const Json listed = call("/me/apprequests", {{"access_token", "t42"}});
    ASSERT_EQ(listed["data"].size(), 1u);
    EXPECT_EQ(listed["data"][0]["from"]["id"], "7");
    EXPECT_FALSE(listed["data"][0].contains("to"));
    EXPECT_EQ(call("/" + id.get<std::string>(), {{"access_token", "t42"}, {"method", "delete"}})["success"], true);
    EXPECT_TRUE(call("/me/apprequests", {{"access_token", "t42"}})["data"].empty());
}

TEST_F(GraphTest, PictureIsAnImageOfTheAskedSize) {
    // No access token is given: pictures are answered without one.
    const Graph::Reply reply = graph.handle("/42/picture", {{"width", "50"}, {"height", "20"}});
    EXPECT_EQ(reply.contentType, "image/png");
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(reply.body.data()),
                                              reply.body.size());
    const rt::BitmapData bitmap = rt::BitmapCodec::decode(bytes);
    EXPECT_EQ(bitmap.width, 50u);
    EXPECT_EQ(bitmap.height, 20u);
}

} // namespace
