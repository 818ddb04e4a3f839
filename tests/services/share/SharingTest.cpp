/*
 * Tests two ways of passing a message on: the native share sheet and a tweet page opened in the
 * system browser. The sheet is scripted and its outcome settles the promise of share, with
 * cancelled, failed and unsupported all rejecting alike. For tweets the browser opener is replaced
 * by one that records addresses, which are then taken apart to check their parameters. A tweet
 * resolves even if no page could be opened, so that case is visible only in the log.
 */
#include "services/FacadeTesting.h"

#include "orvane/Err.h"
#include "orvane/multiplatform/share/ShareAPI.h"
#include "orvane/multiplatform/share/ShareAPIMobile.h"
#include "orvane/multiplatform/twitter/TwitterAPI.h"
#include "runtime/classic/SystemBrowser.h"
#include "runtime/native/Settings.h"
#include "testing/runtime/native/ScriptedShareSheet.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace orvane;
using testing_support::watch;
using Outcome = rt::ShareSheet::Outcome;

// Opens up the text builder, which can then be called with parameters alone, without a service or
// a browser.
class ExposedTwitter : public TwitterAPI {
public:
    using TwitterAPI::getTweetTextFromParams;
    using TwitterAPI::TwitterAPI;
};

class SharingTest : public facade_testing::FacadeTest {
protected:
    SharingTest() {
        rt::Settings::shared().set(TwitterAPI::INTENT_HOST_SETTING, "https://intent.example/");
        // The opener captures the fixture and reads opens at the time of the call, so a test can
        // change its answer midway. The destructor has to remove it, as it would otherwise point
        // to a fixture that is gone.
        rt::SystemBrowser::setOpener([this](const std::string& url) {
            opened.push_back(url);
            return opens;
        });
    }
    ~SharingTest() override {
        rt::SystemBrowser::setOpener(nullptr);
        rt::Settings::shared().remove(TwitterAPI::INTENT_HOST_SETTING);
    }

    // The query of the one address opened, by key, still encoded.
    std::map<std::string, std::string> openedQuery() {
        EXPECT_EQ(opened.size(), 1u);
        std::map<std::string, std::string> query;
        if (opened.empty())
            return query;
        const std::string address = opened.back();
        // The host setting ends in a slash, yet only one slash may stand before "intent".
        const std::string prefix = "https://intent.example/intent/tweet?";
        EXPECT_EQ(address.rfind(prefix, 0), 0u) << address;
        std::size_t at = prefix.size();
        // For "text=t&url=u" the first round ends at the &, the second at the end of the address;
        // at then lies one past the end and the loop stops.
        while (at <= address.size()) {
            const std::size_t end = std::min(address.find('&', at), address.size());
            const std::string pair = address.substr(at, end - at);
            const std::size_t equals = pair.find('=');
            query[pair.substr(0, equals)] = equals == std::string::npos ? "" : pair.substr(equals + 1);
            at = end + 1;
        }
        opened.clear();
        return query;
    }

    std::shared_ptr<rt::ScriptedShareSheet> sheet = std::make_shared<rt::ScriptedShareSheet>();
    std::vector<std::string> opened;
    bool opens = true;
};

// An empty link is treated like none, so no blank is left at the end of the message.
TEST_F(SharingTest, TheMessageIsSharedAloneOrFollowedByOneBlankAndTheLink) {
    ShareAPIMobile share(sheet);
    auto image = std::make_shared<rt::BitmapData>();
    struct Case {
        std::optional<std::string> url;
        std::shared_ptr<const rt::BitmapData> image;
        std::string shared;
    };
    const Case cases[] = {
        {std::nullopt, nullptr, "Beat level 12!"},
        {"", nullptr, "Beat level 12!"},
        {"https://game.example/l/12", image, "Beat level 12! https://game.example/l/12"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shared);
        sheet->scriptOutcome({Outcome::Kind::Completed, ""}, 100);
        auto outcome = watch(share.share("Beat level 12!", c.url, c.image));
        loop.advance(99);
        EXPECT_FALSE(outcome->settled());
        loop.advance(1);
        EXPECT_EQ(outcome->value, true);
        EXPECT_EQ(sheet->shares().back().text, c.shared);
        // Compares pointers: the sheet must be given the very image that was passed in.
        EXPECT_EQ(sheet->shares().back().image, c.image);
        EXPECT_EQ(sheet->listenerCount(), 0u);
    }
}

TEST_F(SharingTest, UnsupportedCancelledAndFailedSharesGiveCancelled) {
    {
        // The base refuses outright, and the mobile service does the same when its sheet is
        // unsupported, without handing anything to the sheet.
        ShareAPI base;
        EXPECT_FALSE(base.isSupported());
        auto refused = watch(base.share("text"));
        auto unsupported = std::make_shared<rt::ScriptedShareSheet>(false);
        ShareAPIMobile mobile(unsupported);
        EXPECT_FALSE(mobile.isSupported());
        auto none = watch(mobile.share("text"));
        loop.flush();
        EXPECT_EQ(refused->reason->message(), Err::CANCELLED);
        EXPECT_EQ(none->reason->message(), Err::CANCELLED);
        EXPECT_TRUE(unsupported->shares().empty());
        EXPECT_EQ(errorLines({"share: not supported"}).size(), 1u);
    }
    ShareAPIMobile share(sheet);
    // The caller can't tell a cancelled share from a failed one; "disk full" is found only in the
    // log.
    for (const auto& outcome : {Outcome{Outcome::Kind::Cancelled, ""}, Outcome{Outcome::Kind::Failed, "disk full"}}) {
        sheet->scriptOutcome(outcome);
        auto result = watch(share.share("text"));
        loop.flush();
        ASSERT_TRUE(result->reason);
        EXPECT_EQ(result->reason->message(), Err::CANCELLED);
    }
    EXPECT_TRUE(logHolds("share: failed or cancelled disk full"));
    EXPECT_EQ(sheet->listenerCount(), 0u);

    // A share left open when the service goes answers nothing.
    auto pending = watch(share.share("text"));
    // Disposing removes the listener, so the promise neither resolves nor rejects afterwards.
    share.dispose();
    EXPECT_EQ(sheet->listenerCount(), 0u);
    loop.flush();
    EXPECT_FALSE(pending->settled());
}

TEST_F(SharingTest, TweetsCarryTheCallersValuesElseTheDefaultsEachPercentEncoded) {
    TwitterAPI plain;
    auto done = watch(plain.tweet("hello", "https://game.example"));
    loop.flush();
    EXPECT_EQ(done->value, true);
    // Without defaults, "via" and "hashtags" are left out of the address instead of being sent
    // empty.
    EXPECT_EQ(openedQuery(),
              (std::map<std::string, std::string>{{"text", "hello"}, {"url", "https%3A%2F%2Fgame.example"}}));

    TwitterAPI withDefaults("gamestudio", "match3,puzzle");
    // The page is opened during the call itself, so the query can be read without flushing the
    // loop.
    withDefaults.tweet("t", "u");
    EXPECT_EQ(openedQuery(), (std::map<std::string, std::string>{
                                 {"text", "t"}, {"url", "u"}, {"via", "gamestudio"}, {"hashtags", "match3%2Cpuzzle"}}));
    // Values given with the call replace the defaults; they are not added to them.
    withDefaults.tweet("t", "u", "friend", "won");
    EXPECT_EQ(openedQuery(), (std::map<std::string, std::string>{
                                 {"text", "t"}, {"url", "u"}, {"via", "friend"}, {"hashtags", "won"}}));

    plain.tweet("a b&c#é", "x+y=z?!*'()~");
    const auto query = openedQuery();
    // A blank becomes %20, not +, and é is encoded as its two UTF-8 bytes, C3 and A9. In the link,
    // the characters !*'()~ stay as they are.
    EXPECT_EQ(query.at("text"), "a%20b%26c%23%C3%A9");
    EXPECT_EQ(query.at("url"), "x%2By%3Dz%3F!*'()~");
}

TEST_F(SharingTest, ATweetThatCannotBeOpenedIsLoggedAndStillResolves) {
    TwitterAPI twitter;
    struct Case {
        const char* what;
        // Runs just before the tweet of its case. Its changes are not undone in between, so opens
        // stays false from the first case on.
        std::function<void()> arrange;
        const char* logged;
    };
    const Case cases[] = {
        {"refused by the system", [this] { opens = false; }, "showTweetDialog: the intent page was not opened"},
        {"an http host", [] { rt::Settings::shared().set(TwitterAPI::INTENT_HOST_SETTING, "http://intent.example"); },
         "showTweetDialog: the intent page was not opened"},
        {"no host", [] { rt::Settings::shared().remove(TwitterAPI::INTENT_HOST_SETTING); },
         "showTweetDialog: no intent host in the settings"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Empties the log, since the first two cases expect the same line and each must produce it
        // once.
        lines.clear();
        c.arrange();
        auto done = watch(twitter.tweet("text", "https://game.example"));
        loop.flush();
        EXPECT_EQ(done->value, true);
        EXPECT_EQ(errorLines({c.logged}).size(), 1u);
    }
    EXPECT_EQ(opened.size(), 1u) << "only the allowed address reached the system";
}

// The parts are joined by single blanks in a fixed order: text, link, one # word for each
// comma-separated hashtag, then "via @" and the source. Parts that are missing leave no blank
// behind.
TEST_F(SharingTest, TheTweetAsOneTextEndsWithTheHashtagsAndTheSource) {
    const Value params{{"text", "I won"}, {"url", "https://game.example"}, {"hashtags", "a,b"}, {"via", "src"}};
    EXPECT_EQ(ExposedTwitter::getTweetTextFromParams(params), "I won https://game.example #a #b via @src");
    EXPECT_EQ(ExposedTwitter::getTweetTextFromParams(Value{{"text", "I won"}}), "I won");
}

} // namespace
