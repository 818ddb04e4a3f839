// What a hostile player may try with the game's own protocol, one row each: every attack is refused or
// answered within its bound, stores nothing of what was refused, and another player is served meanwhile.
// Sizes are scaled down through the settings; the costs that must stay linear are in the benchmark.
// Requests may take ten minutes to arrive, so a stall would show as a test that never ends.
#include "devserver/support/RawClient.h"
#include "devserver/support/ServerHarness.h"
#include "devserver/support/SocialLink.h"
#include "devserver/support/TestSigner.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

namespace {

using devserver_test::errorOf;
using devserver_test::Fields;
using devserver_test::Json;
using devserver_test::MemberClient;
using devserver_test::RawClient;
using devserver_test::ServerHarness;

// Members run from "k0" to "k<members-1>" and hold their own index, so objectOf(500) ends with
// k499 = 499 and a test can check the last one to see that the whole object came through.
Json objectOf(int members) {
    Json out = Json::object();
    for (int i = 0; i < members; ++i)
        out["k" + std::to_string(i)] = i;
    return out;
}

// The comma goes before every item but the first, so no empty entry is left at either end:
// repeated("7", 3) gives "7,7,7", and zero times gives an empty string.
std::string repeated(const std::string& item, int times) {
    std::string out;
    for (int i = 0; i < times; ++i)
        out += (i ? "," : "") + item;
    return out;
}

// `fields` is taken by value, so the caller's object stays as it was. The three underscore names
// are written last and replace any the caller gave.
Json act(const std::string& name, double date, Json fields = Json::object()) {
    fields["_a"] = name;
    fields["_d"] = date;
    fields["_t"] = 1;
    return fields;
}

// Gives the session id, or the error code when the connect is refused. Both come back as one
// string, so a caller can compare the result with "serverIsLoading" directly. Without a code the
// "c" field is left out altogether, not sent empty.
std::string contentSession(const ServerHarness& server, const std::string& code = {}) {
    Fields fields = {{"version", "0"}};
    if (!code.empty())
        fields["c"] = code;
    const Json reply = server.rest().call("POST", "/connect", fields);
    return reply.contains("data") ? reply["data"]["sid"].get<std::string>() : errorOf(reply);
}

std::string guildOf(MemberClient& chief, Fields fields = {}) {
    Fields form{{"name", "Lighthouse"}, {"country", "FR"}};
    // The caller's fields go in after the defaults, so they can replace the name or country as
    // well as add to them.
    for (auto& [key, value] : fields)
        form[key] = value;
    const Json reply = chief.request("PUT", "/guilds", form);
    EXPECT_EQ(errorOf(reply), "") << reply.dump();
    return reply.contains("data") ? reply["data"]["guildId"].get<std::string>() : std::string();
}

void manySmallKeys(ServerHarness& server) {
    MemberClient m(server.rest());
    // The row's limit is 500 members, so 501 is the smallest object refused. It is tried both
    // inside the saved data and inside the list of actions, since either could carry it.
    const Json refused = m.save({{"o", objectOf(501)}}, nullptr);
    EXPECT_EQ(errorOf(refused), "request.invalidData");
    EXPECT_EQ(refused["error"]["params"], Json({{"field", "data"}, {"limit", 500}}));
    EXPECT_EQ(errorOf(m.save(nullptr, Json::array({objectOf(501)}))), "request.invalidData");
    // A refused save must leave no part of itself behind, so the new member's data is still the
    // empty object.
    EXPECT_EQ(server.record(m.memberId())["data"], Json::object());
    // As many as the client's own reader takes are kept.
    ASSERT_EQ(errorOf(m.save({{"o", objectOf(500)}, {"p", objectOf(500)}}, nullptr)), "");
    // The state may not grow past its size, however it is sent.
    EXPECT_EQ(errorOf(m.save({{"q", std::string(60 * 1024, 'q')}}, nullptr)), "request.invalidData");
    const Json stored = server.record(m.memberId())["data"];
    EXPECT_EQ(stored["o"].size(), 500u);
    EXPECT_FALSE(stored.contains("q"));
    // The member still logs in and loads what it has.
    MemberClient again(server.rest(), m.code());
    EXPECT_EQ(again.login()["data"]["data"]["p"], objectOf(500));
    // k499 is the last member of the largest object allowed, so finding it shows that the object
    // was not cut on its way back.
    EXPECT_EQ(again.request("POST", "/load")["data"]["data"]["o"]["k499"], 499);
}

void oneRecipientManyTimes(ServerHarness& server) {
    MemberClient sender(server.rest());
    MemberClient victim(server.rest());
    ASSERT_EQ(errorOf(victim.save({{"messagesAllowed", true}}, nullptr)), "");
    const auto send = [&](const std::string& ids) {
        return sender.request("PUT", "/messages", {{"memberIds", ids}, {"title", "Hi"}, {"message", "x"}});
    };
    // The limit of five recipients applies to distinct ids: 4000 copies of one id shrink to one
    // recipient, which passes the limit and is delivered once.
    const Json once = send(repeated(victim.memberId(), 4000));
    EXPECT_EQ(once["data"], Json({{"ok", true}, {"delivered", 1}}));
    const std::string stored = "SELECT COUNT(*) FROM inbox_messages WHERE member_id = " + victim.memberId();
    EXPECT_EQ(server.count(stored), 1);
    const Json inbox = victim.request("GET", "/messages")["data"]["messages"];
    ASSERT_EQ(inbox.size(), 1u);
    EXPECT_EQ(inbox[0]["to"].size(), 1u);
    // A delivery leaves a row in two tables, the inbox and the queue of messages for the client.
    // Both are counted, because a repeated recipient could be multiplied in either one.
    const std::string queued = "SELECT COUNT(*) FROM messages WHERE member_id = " + victim.memberId();
    EXPECT_EQ(server.count(queued), 1);

    // Six names are one more than a message may have.
    const Json tooMany = send(repeated(victim.memberId(), 3) + ",901,902,903,904,905");
    EXPECT_EQ(errorOf(tooMany), "request.invalidData");
    EXPECT_EQ(tooMany["error"]["params"], Json({{"field", "memberIds"}, {"limit", 5}}));
    EXPECT_EQ(server.count(stored), 1);
    // The third send of the hour is the last.
    EXPECT_EQ(errorOf(send(victim.memberId())), "");
    // The send refused for its six names used up part of the allowance too: one delivered, one
    // refused and one delivered make the three, so this fourth is turned away and both tables stay
    // at two rows.
    EXPECT_EQ(errorOf(send(victim.memberId())), "serverIsLoading");
    EXPECT_EQ(server.count(stored), 2);
    EXPECT_EQ(server.count(queued), 2);
}

// The row allows ten messages and 4096 bytes a reply. Ids are noted in the order they were queued,
// which lets the comparison at the end show any message lost, repeated or out of order.
void manyServerMessages(ServerHarness& server) {
    MemberClient victim(server.rest());
    std::vector<std::int64_t> queued;
    for (int i = 0; i < 25; ++i)
        queued.push_back(server.queueMessage(victim.memberId(), "message", {{"n", i}}));
    // This message alone is larger than the reply's 4096 bytes. It must neither be dropped nor
    // block the one queued behind it.
    queued.push_back(server.queueMessage(victim.memberId(), "message", {{"text", std::string(10 * 1024, 't')}}));
    queued.push_back(server.queueMessage(victim.memberId(), "message", {{"n", 25}}));
    // A login carries the oldest ten; each later reply the next ones, the large one alone.
    MemberClient again(server.rest(), victim.code());
    std::vector<std::int64_t> seen;
    std::vector<std::size_t> sizes;
    Json reply = again.login();
    // Five replies are enough to empty the queue. The bound of ten turns a queue that never
    // empties into a failed comparison instead of an endless loop.
    for (int i = 0; i < 10 && reply["data"].contains("polling"); ++i) {
        sizes.push_back(reply["data"]["polling"].size());
        for (const Json& m : reply["data"]["polling"])
            seen.push_back(m["id"].get<std::int64_t>());
        reply = again.request("GET", "/polling");
    }
    EXPECT_EQ(seen, queued);
    // The 27 messages split like this: n = 0 to 9, then 10 to 19, then 20 to 24, where the batch
    // stops short of ten because the large message would not fit. That one follows alone, and n =
    // 25 comes last.
    EXPECT_EQ(sizes, (std::vector<std::size_t>{10, 10, 5, 1, 1}));
}

void oneKeyManyTimes(ServerHarness& server) {
    const std::string sid = contentSession(server);
    const auto read = [&](const std::string& keys) {
        return server.rest().call("GET", "/data", {{"sid", sid}, {"keys", keys}});
    };
    // Repeated keys count once against the limit of three, so 4000 copies are answered with a
    // single document, while four different keys are refused.
    EXPECT_EQ(read(repeated("level/1", 4000))["data"].size(), 1u);
    const Json tooMany = read("level/1,level/2,level/3,level/4");
    EXPECT_EQ(errorOf(tooMany), "request.invalidData");
    EXPECT_EQ(tooMany["error"]["params"], Json({{"field", "keys"}, {"limit", 3}}));
    // Documents past the reply's size are not answered.
    const std::string editor = contentSession(server, ServerHarness::editorCredential);
    // One such document of about 40 KB fits the 64 KB reply, but two need about 80 KB. So each can
    // be read by itself and only the pair is refused, although two keys are within the key limit.
    const Json big = {{"size", {1, 1}}, {"cells", {"?"}}, {"text", std::string(40 * 1024, 'l')}};
    for (const char* key : {"level/2", "level/3"}) {
        ASSERT_EQ(errorOf(server.rest().call("PUT", "/data", {{"sid", editor}, {"key", key}, {"data", big.dump()}})),
                  "");
        ASSERT_EQ(errorOf(server.rest().call("POST", "/data/live", {{"sid", editor}, {"keys", key}})), "");
    }
    EXPECT_EQ(read("level/2")["data"].size(), 1u);
    EXPECT_EQ(errorOf(read("level/2,level/3")), "request.invalidData");
    // Sessions without a credential: three at once from one peer; another peer still gets its own.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(contentSession(server).size(), sid.size());
    // The session opened first and the two from the loop make the three. The editor's session,
    // opened in between with a credential, has not used up any of them, or the loop would already
    // have been refused.
    EXPECT_EQ(contentSession(server), "serverIsLoading");
    // Counted after the refusal, so the rise by exactly one below can only be the other peer's
    // session.
    const std::int64_t sessions = server.count("SELECT COUNT(*) FROM sessions");
    // The address makes this connection come from a second loopback address, which the server
    // counts as a different peer.
    RawClient other(server.port(), "127.0.0.2");
    ASSERT_TRUE(other.send(RawClient::post("/rest/connect", "method=POST&version=0")));
    EXPECT_NE(other.readReply().find("\"sid\""), std::string::npos);
    EXPECT_EQ(server.count("SELECT COUNT(*) FROM sessions"), sessions + 1);
}

void unframeableHeads(ServerHarness& server) {
    const char* heads[] = {
        "Transfer-Encoding: gzip\r\n",
        "Content-Length: 5\r\nContent-Length: 6\r\n",
        "Transfer-Encoding: chunked, identity\r\n",
    };
    std::vector<std::unique_ptr<RawClient>> clients;
    // Addresses alternate by two and heads by three, so over 32 connections both addresses send
    // all three kinds. All are sent before the first reply is read, which puts them on the server
    // together.
    for (int i = 0; i < 32; ++i) {
        clients.push_back(std::make_unique<RawClient>(server.port(), i % 2 ? "127.0.0.2" : "127.0.0.3"));
        clients.back()->send(std::string("POST /rest/log/error HTTP/1.1\r\nHost: h\r\n") + heads[i % 3] +
                             "\r\nmethod=POST");
    }
    for (auto& c : clients) {
        // With a start position of 0, rfind can match only at the very beginning, so 0 means the
        // reply starts with this status line.
        EXPECT_EQ(c->readReply().rfind("HTTP/1.1 400", 0), 0u);
        // After such a head nobody can tell where the body ends and the next request begins.
        // Keeping the connection open would risk reading "method=POST" as the start of another
        // request.
        EXPECT_TRUE(c->closedByServer());
    }
    EXPECT_EQ(server.count("SELECT COUNT(*) FROM error_reports"), 0);
}

void madeUpWins(ServerHarness& server) {
    MemberClient chief(server.rest());
    // The entry requirement equals the number of wins forged below: if each were worth a point,
    // the forger would have exactly the 500 needed to join.
    const std::string guild = guildOf(chief, {{"requiresPoints", "500"}});
    MemberClient forger(server.rest());
    Json wins = Json::array();
    // The number after "#" makes 500 different levels, so the zero result cannot come from repeats
    // of one level being dropped.
    for (int i = 0; i < 500; ++i)
        wins.push_back(act("level/success", 1700000000000.0 + i, {{"level", "001-0001 #" + std::to_string(i)}}));
    // The save itself is accepted. Wins without a start are not an error; they just earn no
    // points.
    ASSERT_EQ(errorOf(forger.save(nullptr, wins)), "");
    EXPECT_EQ(errorOf(forger.request("POST", "/guilds/join", {{"guildId", guild}})), "guild.forbidden");
    const Json ranking = chief.request("GET", "/guilds/ranking")["data"]["list"];
    ASSERT_EQ(ranking.size(), 1u);
    EXPECT_EQ(ranking[0]["points"], 0);
    // Won after their own start, published levels count.
    Json played = Json::array();
    // Dates interleave as start +0, success +1, start +2, success +3 and so on, so each success
    // comes right after a start of its own.
    for (int i = 0; i < 3; ++i) {
        played.push_back(act("level/start", 1700000001000.0 + 2 * i, {{"level", "001-0001 #1"}}));
        played.push_back(act("level/success", 1700000001001.0 + 2 * i, {{"level", "001-0001 #1"}}));
    }
    ASSERT_EQ(errorOf(chief.save(nullptr, played)), "");
    // Three wins of the same level give three points, so winning a level again counts as long as
    // it was started again.
    EXPECT_EQ(chief.request("GET", "/guilds/ranking")["data"]["list"][0]["points"], 3);
    // Offered to another device, each account is worth the levels it won.
    const devserver_test::TestSigner signer(ServerHarness::fixture("test_verif_private.pem"));
    MemberClient device(server.rest());
    // The account is linked to its owner first and only then offered by a device that belongs to
    // neither player. The value in the offer must agree with the points: 0 for 500 forged wins, 3
    // for the played ones.
    for (auto [owner, login, value] : {std::tuple{&forger, "fb-forger", 0}, std::tuple{&chief, "fb-chief", 3}}) {
        ASSERT_TRUE(devserver_test::linkSocial(*owner, signer, login));
        const std::string verif = devserver_test::signedLink(signer, devserver_test::socialLinkFields(login));
        const Json offer =
            device.request("POST", "/linkService", {{"service", "facebook"}, {"login", login}, {"verif", verif}});
        EXPECT_EQ(offer["data"]["value"], value) << login;
    }
}

void sendsSessionsAndTokens(ServerHarness& server) {
    MemberClient chief(server.rest());
    const std::string guild = guildOf(chief);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(errorOf(chief.request("POST", "/chats", {{"id", "0"}, {"m", "hello " + std::to_string(i)}})), "");
    EXPECT_EQ(errorOf(chief.request("POST", "/chats", {{"id", "0"}, {"m", "one more"}})), "serverIsLoading");
    // A poll still answers; the guild keeps its newest four items (the join and three messages).
    const Json list = chief.request("POST", "/chats", {{"id", "0"}})["data"]["list"];
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[3]["m"], "hello 2");
    chief.request("POST", "/guilds", {{"description", "edited"}});
    // Counts the stored rows, not the reply: the table itself is trimmed to four, and that still
    // holds after the guild has been edited.
    EXPECT_EQ(server.count("SELECT COUNT(*) FROM chat_items WHERE guild_id = " + guild), 4);

    // Two sessions a member: the one used least recently goes.
    MemberClient second(server.rest(), chief.code());
    MemberClient third(server.rest(), chief.code());
    EXPECT_EQ(server.count("SELECT COUNT(*) FROM sessions WHERE member_id = " + chief.memberId()), 2);
    // The two later logins used the same member code and came after the chief's last request, so
    // the chief's session is the one dropped when the third is opened.
    EXPECT_EQ(errorOf(chief.request("POST", "/load")), "session_expired");
    EXPECT_EQ(errorOf(third.request("POST", "/load")), "");

    // Two push tokens a member: the ones set last.
    for (const char* device : {"a", "b", "c"})
        ASSERT_EQ(errorOf(third.request(
                      "POST", "/pushToken",
                      {{"pushToken", std::string("t-") + device}, {"device", "android"}, {"deviceId", device}})),
                  "");
    // Tokens were set for devices a, b and c in that order. With room for two, a is dropped and
    // the others keep their order.
    const Json tokens = server.record(third.memberId())["pushTokens"];
    ASSERT_EQ(tokens.size(), 2u);
    EXPECT_EQ(tokens[0]["deviceId"], "b");
    EXPECT_EQ(tokens[1]["deviceId"], "c");
}

void hiddenGuildNames(ServerHarness& server) {
    // The names are, in order: blanks only, two letters padded with blanks, a control character, a
    // zero-width space, two marks that change text direction, a byte order mark, and three accents
    // stacked on one letter. The control character's literal is split because "\x01cd" would be
    // read as one long hex escape.
    for (const char* name : {"      ", "  ab  ",
                             "Ab\x01"
                             "cd",
                             "Ab\u200Bcd", "Ab\u202Ecd", "Ab\u2066cd", "Abcd\uFEFF", "Abce\u0301\u0301\u0301"}) {
        // A new member founds each guild, so no name can be refused because of what an earlier
        // founder did.
        MemberClient founder(server.rest());
        const Json reply = founder.request("PUT", "/guilds", {{"name", name}, {"country", "FR"}});
        EXPECT_EQ(errorOf(reply), "request.invalidData") << name;
    }
    EXPECT_EQ(server.count("SELECT COUNT(*) FROM guilds"), 0);
    // Honest names pass: outer blanks are trimmed, accented letters stay, and two combining marks
    // on one letter are kept as typed, unlike the three refused above.
    for (const auto& [given, kept] :
         {std::pair{"  Éclair  ", "Éclair"}, std::pair{"Vie\u0323\u0302t nam", "Vie\u0323\u0302t nam"}}) {
        MemberClient founder(server.rest());
        const Json reply = founder.request("PUT", "/guilds", {{"name", given}, {"country", "FR"}});
        EXPECT_EQ(reply["data"]["name"], kept) << given;
    }
}

void brokenPublishing(ServerHarness& server) {
    const std::string editor = contentSession(server, ServerHarness::editorCredential);
    // Publishing takes two steps: the document is saved as a new version, then its key is set
    // live. The returned reply is that of the second step, where a broken document must be
    // stopped.
    const auto publish = [&](const std::string& key, const Json& document) {
        // A save names the version it builds on, 0 for a key never saved. "story/config" is saved
        // several times here, so the base is looked up again for each save; a fixed one would be
        // out of date from the second save on.
        const std::string base =
            std::to_string(server.count("SELECT COALESCE(MAX(version), 0) FROM content WHERE key = '" + key + "'"));
        const Json saved = server.rest().call(
            "PUT", "/data", {{"sid", editor}, {"key", key}, {"version", base}, {"data", document.dump()}});
        // Saving has to succeed even for a broken document; otherwise the refusal checked by the
        // caller would not come from going live.
        EXPECT_EQ(errorOf(saved), "") << key;
        return server.rest().call("POST", "/data/live", {{"sid", editor}, {"keys", key}});
    };
    // In the JSON library's brace syntax, a list of pairs that start with a string becomes an
    // object. The extra braces around the zone therefore make an array holding one object.
    const Json zones = {{"zones", {{{"id", "1"}, {"name", "Square"}, {"height", 2880}}}}};
    struct Case {
        const char* key;
        Json document;
        const char* problem;
    };
    const Case cases[] = {
        {"story/config", {{"zones", zones}, {"story", {{"chapters", Json::array()}}}}, "noChapters"},
        {"story/config", {{"zones", zones}, {"story", {{"chapters", {{{"id", "1"}, {"zone", "9"}}}}}}}, "unknownZone"},
        {"story/config", {{"zones", {{"zones", {{{"id", "../1"}}}}}}, {"story", Json::object()}}, "invalidZone"},
        {"story/chapter/1", {{"paragraphs", {{{"id", "1"}}, {{"id", "1"}}}}}, "duplicateParagraph"},
        {"track/zone/1", {{"entities", "none"}}, "invalidEntities"},
        {"track/assets", {{"track\\images\\well", {{"w", "wide"}}}}, "invalidAsset"},
        {"level/2", {{"size", {9, 9}}, {"moves", 20}}, "invalidCells"},
        {"level/3", {{"size", {40, 2}}, {"cells", Json::array()}}, "invalidSize"},
        {"level/4", {{"size", {1, 1}}, {"cells", {"?"}}, {"objectives", {{{"type", "made-up"}}}}}, "unknownObjective"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const Json refused = publish(c.key, c.document);
        EXPECT_EQ(errorOf(refused), "request.invalidData");
        EXPECT_EQ(refused["error"]["params"]["key"], c.key);
        EXPECT_EQ(refused["error"]["params"]["problem"], c.problem);
    }
    // All the broken documents were saved, so their rows exist, but none may be live. The two keys
    // left out of the count are not published by this test.
    EXPECT_EQ(server.count("SELECT COUNT(*) FROM content WHERE live = 1 AND key != 'episodes/config' AND key != "
                           "'level/1'"),
              0);
    // The chapter refers to its zone by the name "Square", not by the id "1". The "9" in the
    // refused case matches neither.
    const Json good = {{"zones", zones}, {"story", {{"chapters", {{{"id", "1"}, {"zone", "Square"}}}}}}};
    EXPECT_EQ(errorOf(publish("story/config", good)), "");
    const Json live = server.rest().call("GET", "/data", {{"sid", contentSession(server)}, {"keys", "story/config"}});
    EXPECT_EQ(live["data"][0]["data"], good);
}

// One row of the table: `limits` adjusts the settings while the server is being set up, and `run`
// then attacks that server, which no other row shares.
struct Attack {
    const char* name;
    std::function<void(devserver::Settings&)> limits;
    std::function<void(ServerHarness&)> run;
};

TEST(HostilePlayer, EveryAttackIsBoundedAndOthersAreServedMeanwhile) {
    using S = devserver::Settings;
    const Attack attacks[] = {
        {"a save of more members than an object may hold",
         [](S& s) {
             s.maxObjectMembers = 500;
             s.maxMemberDataBytes = 48 * 1024;
         },
         manySmallKeys},
        {"one recipient named thousands of times",
         [](S& s) {
             s.inboxMaxRecipients = 5;
             s.inboxSends = {3, 3600};
         },
         oneRecipientManyTimes},
        {"server messages piled up for one member",
         [](S& s) {
             s.pollingMaxMessages = 10;
             s.pollingMaxBytes = 4096;
         },
         manyServerMessages},
        {"a content read naming one key thousands of times",
         [](S& s) {
             s.contentMaxKeys = 3;
             s.contentMaxReplyBytes = 64 * 1024;
             s.contentSessions = {3, 3600};
         },
         oneKeyManyTimes},
        {"heads that cannot be framed, from two addresses", [](S&) {}, unframeableHeads},
        {"wins made up in a save", [](S&) {}, madeUpWins},
        {"chat posts, sessions and push tokens of one member",
         [](S& s) {
             s.chatSends = {3, 3600};
             s.chatKeptItems = 4;
             s.maxSessionsPerMember = 2;
             s.maxPushTokensPerMember = 2;
         },
         sendsSessionsAndTokens},
        {"guild names that hide what they show", [](S&) {}, hiddenGuildNames},
        {"publishing documents the game cannot start or play on", [](S&) {}, brokenPublishing},
    };
    for (const Attack& attack : attacks) {
        SCOPED_TRACE(attack.name);
        // The row's own limits are applied last, so they could also replace the thread count or
        // the read time set here.
        ServerHarness server([&](S& s) {
            s.threads = 4;
            s.requestReadMs = 600000;
            attack.limits(s);
        });
        // Another player saves all along.
        std::atomic<bool> over{false};
        // Only `over` is shared while both threads run. The count, failure text and player id are
        // written by the other thread and read here after join(), so they need no lock.
        std::int64_t saves = 0;
        std::string failure;
        std::string player;
        std::thread other([&] {
            // An exception that leaves a thread's function ends the whole process, so it is caught
            // and reported as this row's failure.
            try {
                MemberClient m(server.rest());
                player = m.memberId();
                // The body runs at least once, even if the attack is already over, so there is
                // always a saved "n" to compare at the end.
                do {
                    const Json reply = m.save({{"n", ++saves}}, nullptr);
                    if (reply.contains("error"))
                        failure = reply.dump();
                } while (failure.empty() && !over && saves < 500);
            } catch (const std::exception& e) {
                failure = e.what();
            }
        });
        attack.run(server);
        // A failed ASSERT inside the attack returns only from that function, so the flag is still
        // set and the thread still joined.
        over = true;
        other.join();
        EXPECT_EQ(failure, "");
        // `saves` is raised before it is sent and so equals the last "n" written. The stored value
        // matching it shows that the last save was kept, not just answered.
        EXPECT_EQ(server.record(player)["data"]["n"], saves);
    }
}

} // namespace
