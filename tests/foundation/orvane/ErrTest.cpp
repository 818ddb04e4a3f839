/*
 * Pins down the error type that carries a code and optional data: the code's text, the printed
 * form, and the rules that decide whether a failure is ignored. The code doubles as the message,
 * and the data is appended on a second line when it counts as set. The ignore rule works on that
 * printed text, which is why a bare "cancelled" and an Err with the same code are treated
 * differently. The last test sends errors through promises and needs a loop flush before the
 * handlers' results can be read.
 */
#include "orvane/Err.h"

#include "common/ManualLoop.h"
#include "orvane/promise/CancellationError.h"
#include "orvane/promise/Deferred.h"
#include "orvane/promise/Promise.h"
#include "orvane/promise/Reason.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using orvane::CancellationError;
using orvane::Err;
using orvane::Promise;
using orvane::Reason;
using orvane::Value;

namespace {

// The texts are compared literally, so renaming one breaks this table even if the constant keeps
// its name.
TEST(ErrTest, CodesHaveTheirTexts) {
    const std::vector<std::pair<std::string_view, std::string_view>> codes = {
        {Err::REBOOTING, "rebooting"},
        {Err::ABSTRACT, "abstract"},
        {Err::CANCELLED, "cancelled"},
        {Err::TIMEOUT, "timeout"},
        {Err::UNKNOWN_ERROR, "unknownError"},
        {Err::NOT_READY, "notReady"},
        {Err::NOT_FOUND, "notFound"},
        {Err::INVALID_DATA, "invalidData"},
        {Err::NETWORK_NOT_CONNECTED, "network.notConnected"},
        {Err::REQUEST_FAILED, "request.failed"},
        {Err::REQUEST_NODATA_NOERROR, "request.nodata.noerror"},
        {Err::REQUEST_INVALID_DATA, "request.invalidData"},
        {Err::REQUEST_EXPIRED, "request.expired"},
        {Err::SESSION_EXPIRED, "session_expired"},
        {Err::SERVER_REBOOTING, "serverIsLoading"},
        {Err::BAD_LOGIN, "connect.badLogin"},
        {Err::PAYMENT_ITEMS_TIMEOUT, "payment.itemsTimeout"},
        {Err::PAYMENT_ITEM_NOT_LOADED, "payment.itemNotLoaded"},
        {Err::PAYMENT_INVALID_RECEIPT, "payment.invalidReceipt"},
        {Err::PAYMENT_PACK_ALREADY_BOUGHT, "payment.packAlreadyBought"},
        {Err::PAYMENT_FAILED, "payment.failed"},
        {Err::FACEBOOK_LOGIN_READ_FAILED, "facebook.loginReadFailed"},
        {Err::FACEBOOK_LOGIN_PUBLISH_FAILED, "facebook.loginPublishFailed"},
        {Err::FACEBOOK_SESSION_REQUIRED, "facebook.required"},
        {Err::FACEBOOK_SESSION_EXPIRED, "facebook.sessionExpired"},
        {Err::FACEBOOK_APPLICATION_DISABLED, "facebook.applicationDisabled"},
        {Err::FACEBOOK_INVALID_APPID, "facebook.invalidAppId"},
        {Err::FACEBOOK_OPENGRAPH_DISABLED, "facebook.openGraphDisabled"},
        {Err::FACEBOOK_PICTURE_FAILED, "facebook.pictureFailed"},
        {Err::GAMECENTER_NOTSUPPORTED, "gamecenter.notSupported"},
        {Err::GAMECENTER_NOTCONNECTED, "gamecenter.notConnected"},
        {Err::GAMECENTER_ACHIEVEMENT_UNKNOWN, "gamecenter.achievementUnknown"},
        {Err::GAMECENTER_LEADERBOARD_UNKNOWN, "gamecenter.leaderboardUnknown"},
        {Err::GAMECENTER_REJECTED, "gamecenter.rejected"},
        {Err::PUSH_UNSUPPORTED, "push.unsupported"},
        {Err::PUSH_REGISTRATION_ERROR, "push.registration.error"},
        {Err::PUSH_REGISTRATION_REJECTED, "push.registration.rejected"},
        {Err::PUSH_REGISTRATION_NOTOKEN, "push.registration.notoken"},
        {Err::PUSH_REGISTRATION_DISABLED, "push.disabled"},
        {Err::LOAD_SCENE_FAILED, "load.sceneFailed"},
        {Err::LOAD_CONFIG_LOCAL_FAILED, "load.configLocalFailed"},
        {Err::LOAD_CONFIG_FAILED, "load.configFailed"},
        {Err::LOAD_CONFIG_INIT_FAILED, "load.configInitFailed"},
        {Err::LOAD_LANG_FAILED, "load.langFailed"},
        {Err::LOAD_LOGIN_FAILED, "load.loginFailed"},
        {Err::LOAD_FILE_FAILED, "load.fileFailed"},
        {Err::LOAD_FILE_MISSING, "load.fileMissing"},
    };
    for (const auto& [constant, text] : codes) {
        EXPECT_EQ(constant, text);
        // The code is the error's message, as callers compare it.
        const Err err(constant);
        EXPECT_EQ(err.message(), text);
        // The text is copied into a std::string because a string_view does not promise the
        // terminating zero that a C string comparison needs.
        EXPECT_STREQ(err.what(), std::string(text).c_str());
    }
}

// Both accessors must return the same object, not equal copies, so the addresses are compared. An
// error built without data holds null.
TEST(ErrTest, DataIsAlsoReadAsParams) {
    const Err plain(Err::TIMEOUT);
    EXPECT_TRUE(plain.data().is_null());
    const Err withData(Err::LOAD_LANG_FAILED, "lang/fr.json");
    EXPECT_EQ(withData.data(), "lang/fr.json");
    EXPECT_EQ(&withData.params(), &withData.data());
}

// Printing is the class name, the code and then the data, with text data written without quotes
// and other kinds as compact JSON.
TEST(ErrTest, ToStringAddsSetDataOnItsOwnLine) {
    struct Case {
        Value data;
        std::string expected;
    };
    // Null, empty text, 0 and false count as not set and leave a single line. An empty object does
    // count, so it still prints "{}" on the second line.
    const std::vector<Case> cases = {
        {"assets/lang/fr.json", "Err: load.fileFailed\nassets/lang/fr.json"},
        {nullptr, "Err: load.fileFailed"},
        // Data that does not count as set adds nothing.
        {"", "Err: load.fileFailed"},
        {0, "Err: load.fileFailed"},
        {false, "Err: load.fileFailed"},
        {Value::parse(R"({"path":"a.png","status":404})"), "Err: load.fileFailed\n{\"path\":\"a.png\",\"status\":404}"},
        {Value::object(), "Err: load.fileFailed\n{}"},
        {Value::array({1, "b"}), "Err: load.fileFailed\n[1,\"b\"]"},
        {12.5, "Err: load.fileFailed\n12.5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Err(Err::LOAD_FILE_FAILED, c.data).toString(), c.expected) << c.data.dump();
}

// JSON libraries commonly refuse to write text that is not valid UTF-8, so printing has to cope
// with such bytes instead of throwing while an error is being reported.
TEST(ErrTest, ToStringSurvivesDataThatIsNotUtf8) {
    Value data = Value::object();
    // The explicit length of 2 fixes exactly which bytes are stored.
    data["bad"] = std::string("\xFF\xFE", 2);
    const std::string text = Err(Err::INVALID_DATA, data).toString();
    // Searching backwards from position 0 can only match at the start, so this is a prefix test.
    // How the bad bytes are shown is left open.
    EXPECT_EQ(text.rfind("Err: invalidData\n{\"bad\":", 0), 0u) << text;
}

// There are two ways to be ignored: the text is exactly "cancelled", or it contains
// NSURLErrorDomain anywhere. Case and a trailing space matter for the first.
TEST(ErrTest, OnlyTheBareCancelledTextOrAnUrlDomainFailureIsIgnored) {
    EXPECT_TRUE(Err::isIgnored("cancelled"));
    EXPECT_TRUE(Err::isIgnored(std::string("cancelled")));
    EXPECT_TRUE(Err::isIgnored("Error #2032: NSURLErrorDomain -1009"));
    EXPECT_TRUE(Err::isIgnored(Value("cancelled")));
    EXPECT_TRUE(Err::isIgnored(Reason("cancelled")));
    // The marker sits in the data here, so the match depends on the printed text including the
    // data and not just the code.
    EXPECT_TRUE(Err::isIgnored(Err(Err::REQUEST_FAILED, "NSURLErrorDomain code -1001")));
    EXPECT_TRUE(Err::isIgnored(std::runtime_error("NSURLErrorDomain")));

    EXPECT_FALSE(Err::isIgnored("Cancelled"));
    EXPECT_FALSE(Err::isIgnored("cancelled "));
    EXPECT_FALSE(Err::isIgnored("notReady"));
    EXPECT_FALSE(Err::isIgnored(Value(0)));
    EXPECT_FALSE(Err::isIgnored(Value(nullptr)));
    // The cast selects the C string form, since a plain nullptr could also be taken for other
    // parameter types. A null pointer is not ignored.
    EXPECT_FALSE(Err::isIgnored(static_cast<const char*>(nullptr)));
    // Error objects carrying the code are shown: their text starts with their class.
    EXPECT_FALSE(Err::isIgnored(Err(Err::CANCELLED)));
    EXPECT_FALSE(Err::isIgnored(CancellationError("cancelled")));
    EXPECT_FALSE(Err::isIgnored(std::runtime_error("cancelled")));
    EXPECT_FALSE(Err::isIgnored(Reason(Err(Err::CANCELLED))));
    EXPECT_FALSE(Err::isIgnored(Reason(CancellationError("cancelled"))));
    // A reason that holds nothing is not ignored either.
    EXPECT_FALSE(Err::isIgnored(Reason()));
}

// The class name is printed without its namespace, so std::invalid_argument becomes
// "invalid_argument: bad".
TEST(ErrTest, TextOfAnErrorObjectBeginsWithItsClass) {
    EXPECT_EQ(Err::textOf(Err(Err::NOT_FOUND, "level/12")), "Err: notFound\nlevel/12");
    EXPECT_EQ(Err::textOf(CancellationError("cancelled")), "CancellationError: cancelled");
    EXPECT_EQ(Err::textOf(std::invalid_argument("bad")), "invalid_argument: bad");
}

TEST(ErrTest, NothingIsAWarning) {
    EXPECT_FALSE(Err::isWarning(Err(Err::TIMEOUT)));
    EXPECT_FALSE(Err::isWarning("timeout"));
}

// Covers both ways into a rejection: an Err passed to reject, and an Err thrown inside a then
// handler. Each must arrive as an Err with its data intact.
TEST(ErrTest, TravelsAsARejectionReasonWithItsCodeAndData) {
    testing_support::ManualLoop loop;
    orvane::Deferred<int> deferred;
    std::optional<Reason> direct;
    std::optional<Reason> thrown;
    deferred.promise().then([](int) {}, [&](const Reason& r) { direct = r; });
    Promise<int>::resolvedWith(1)
        .then([](int) -> int {
            // The throw leaves a handler that should return an int, so the promise of that then is
            // rejected and the next rejection handler receives the reason.
            throw Err(Err::NOT_FOUND, Value{{"key", "level/3"}});
        })
        .then([](int) {}, [&](const Reason& r) { thrown = r; });
    deferred.reject(Err(Err::TIMEOUT, 5000));
    // Handlers run from the loop, so both results are read only after this flush.
    loop.flush();

    // Stops the test if either handler was not called, because the pointers taken below require
    // both optionals to be filled.
    ASSERT_TRUE(direct && thrown);
    for (const Reason* reason : {&*direct, &*thrown}) {
        ASSERT_TRUE(reason->isError());
        ASSERT_NE(reason->as<Err>(), nullptr);
        EXPECT_FALSE(reason->isCancellation());
    }
    EXPECT_EQ(direct->message(), "timeout");
    EXPECT_EQ(direct->as<Err>()->data(), 5000);
    EXPECT_EQ(thrown->as<Err>()->message(), "notFound");
    EXPECT_EQ(thrown->as<Err>()->params()["key"], "level/3");
}

} // namespace
