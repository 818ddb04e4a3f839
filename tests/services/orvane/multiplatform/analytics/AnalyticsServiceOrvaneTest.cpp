#include "orvane/multiplatform/analytics/services/AnalyticsServiceOrvane.h"

#include "common/PromiseOutcome.h"
#include "devserver/DevServer.h"
#include "devserver/Settings.h"
#include "orvane/multiplatform/ExternalAPI.h"
#include "orvane/multiplatform/device/DeviceAPI.h"
#include "runtime/native/Settings.h"
#include "services/StandInServer.h"
#include "services/orvane/multiplatform/analytics/AnalyticsTesting.h"
#include "testing/runtime/native/ScriptedDevice.h"

#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace {

using namespace orvane;
using testing_support::describe;
using testing_support::watch;

// A device id that needs encoding in a query.
const std::string DEVICE_ID = "a&b=c d/é";

class FixedId : public DeviceIDProvider {
public:
    // id() is called from the body because only then is id_ set and a virtual call reaches the
    // getId() below; while the base is being constructed neither holds.
    explicit FixedId(Value id) : DeviceIDProvider(nullptr, 0, StartLater{}), id_(std::move(id)) { this->id(); }

protected:
    Promise<Value> getId() override { return Promise<Value>::resolvedWith(id_); }

private:
    Value id_;
};

// The stand-in server's install-source page, with its test switch.
class SourcePage {
public:
    SourcePage() : server_(services_testing::startStandIn(dir_.path())) {}
    std::string site() const { return "http://127.0.0.1:" + std::to_string(server_->port()); }
    void setSource(const std::string& id, const std::string& source) {
        httplib::Client client("127.0.0.1", server_->port());
        client.Post("/_test/tracked/source", Value{{"id", id}, {"source", source}}.dump(), "application/json");
    }
    // Gives a null Value when the page doesn't answer, which can't equal the array a test expects.
    Value requests() const {
        httplib::Client client("127.0.0.1", server_->port());
        const auto answer = client.Get("/_test/tracked/requests");
        return answer ? Value::parse(answer->body) : Value();
    }

private:
    // Must stay above server_: the server is started on this folder, and members are destroyed in
    // reverse, so the server goes before its files do.
    testing_support::TempDir dir_;
    std::unique_ptr<devserver::DevServer> server_;
};

class AnalyticsServiceOrvaneTest : public analytics_testing::AnalyticsTest {
protected:
    // The setting is shared by the whole process, so the destructor has to remove it again. The
    // source holds <, > and & so that the title's decoding is tested along with the request.
    AnalyticsServiceOrvaneTest() {
        rt::Settings::shared().set(AnalyticsServiceOrvane::SITE_SETTING, page.site());
        page.setSource(DEVICE_ID, "campaign <spring> & co");
    }
    ~AnalyticsServiceOrvaneTest() override { rt::Settings::shared().remove(AnalyticsServiceOrvane::SITE_SETTING); }

    // A facade with a device that knows its id and a hub holding the tracker, as a boot builds them
    // once the previous ones are gone.
    AnalyticsServiceOrvane& boot(Value id = DEVICE_ID) {
        // Assigning alone would build each new object while the old one still lived. The resets
        // end the former boot completely before the next begins.
        tracker.reset();
        analytics.reset();
        external.reset();
        external = std::make_unique<ExternalAPI>();
        auto device = std::make_shared<DeviceAPI>(std::make_shared<rt::ScriptedDevice>());
        device->idProvider = std::make_shared<FixedId>(std::move(id));
        external->setDevice(device);
        analytics = hub();
        external->setAnalytics(analytics);
        tracker = std::make_shared<AnalyticsServiceOrvane>("pwk.playstore", record(AnalyticsServiceOrvane::RECORD));
        analytics->addService(tracker);
        return *tracker;
    }

    SourcePage page;
    std::unique_ptr<ExternalAPI> external;
    std::shared_ptr<AnalyticsAPI> analytics;
    std::shared_ptr<AnalyticsServiceOrvane> tracker;
};

TEST_F(AnalyticsServiceOrvaneTest, TheFirstLaunchAsksOnceAndLaterCallsAnswerFromTheRecord) {
    boot();
    analytics->launch(1.2);
    const auto first = settle(tracker->getOrvaneSource()); // joins the install's request
    ASSERT_TRUE(first->value) << (first->reason ? describe(*first->reason) : "");
    EXPECT_EQ(*first->value, "campaign <spring> & co");
    EXPECT_EQ(page.requests(), (Value::array({{{"app", "pwk.playstore"}, {"id", DEVICE_ID}, {"os", "scripted"}}})));
    loop.advance(1);
    EXPECT_TRUE(logHolds("trackInstall: tracked campaign <spring> & co"));

    for (int reboot = 0; reboot < 2; ++reboot) {
        SCOPED_TRACE(reboot);
        boot();
        analytics->launch(1.2);
        const auto kept = watch(tracker->getOrvaneSource());
        loop.flush();
        ASSERT_TRUE(kept->value);
        EXPECT_EQ(*kept->value, "campaign <spring> & co");
    }
    // Three boots have asked for the source by now, so a single request means the last two
    // answered from the record.
    EXPECT_EQ(page.requests().size(), 1u);
}

TEST_F(AnalyticsServiceOrvaneTest, AFailedRequestRejectsAndKeepsNothing) {
    struct Case {
        const char* what;
        Value id;
        std::string site;
    };
    // An HTTP refusal, a dead port and a missing site end in the same reason, so callers can't
    // tell them apart.
    const Case cases[] = {
        {"the page refuses an empty id", "", page.site()},
        {"nothing listens", DEVICE_ID, "http://127.0.0.1:1"},
        {"no site is set", DEVICE_ID, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Replaces the site taken from the setting. launch() isn't called here, so
        // getOrvaneSource() has to start the request itself.
        boot(c.id).setSiteUrl(c.site);
        const auto outcome = settle(tracker->getOrvaneSource());
        ASSERT_TRUE(outcome->reason);
        EXPECT_EQ(describe(*outcome->reason), "request.failed|null");
        EXPECT_TRUE(record(AnalyticsServiceOrvane::RECORD)->data().empty());
    }
}

TEST_F(AnalyticsServiceOrvaneTest, OnlyHttpsOrThisMachinesHttpIsAcceptedAsTheSite) {
    struct Case {
        const char* url;
        const char* kept;
    };
    // Order matters: the refused http address follows an accepted one, so the expected empty
    // string shows that a refusal clears the site instead of keeping the previous one.
    const Case cases[] = {
        {"https://tracker.example/", "https://tracker.example"},
        {"http://127.0.0.1:8080", "http://127.0.0.1:8080"},
        {"http://tracker.example", ""},
        {"file:///etc/hosts", ""},
    };
    auto& provider = boot();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        provider.setSiteUrl(c.url);
        EXPECT_EQ(provider.siteUrl(), c.kept);
    }
    EXPECT_EQ(errorLines({"tracker site refused"}).size(), 2u);
}

TEST_F(AnalyticsServiceOrvaneTest, TheSourceIsTheTitleElementsText) {
    struct Case {
        const char* html;
        std::optional<std::string> title;
    };
    // The tag name matches in either case and may carry attributes, but has to be whole, so
    // <titles> is passed over. Text is trimmed and its entities decoded. A title that is never
    // closed counts as none, not as the text so far.
    const Case cases[] = {
        {"<html><head><TITLE lang=en>\n  paid &amp; &lt;ok&gt; </title></head></html>", "paid & <ok>"},
        {"<titles>no</titles><title>yes</title>", "yes"},
        {"<html><body>organic</body></html>", std::nullopt},
        {"<title>cut short", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.html);
        EXPECT_EQ(AnalyticsServiceOrvane::titleOf(c.html), c.title);
    }
}

} // namespace
