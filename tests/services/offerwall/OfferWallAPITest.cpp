/*
 * Checks how the offer wall hub picks a provider and passes on credit notices. Two scripted
 * providers are registered in the order A, B, and the hub's list is then narrowed or reordered by
 * setProviders() or by a configuration entry. Opening is judged by what the providers recorded,
 * and a missing provider or broken entry by the log.
 */
#include "services/FacadeTesting.h"
#include "services/offerwall/ScriptedOfferWallService.h"

#include "orvane/multiplatform/offerwall/OfferWallAPI.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace orvane;
using offerwall_testing::ScriptedOfferWallService;

class OfferWallTest : public facade_testing::FacadeTest {
protected:
    OfferWallTest() {
        external.setOfferwall(wall);
        wall->addService(a);
        wall->addService(b);
        wall->signalUpdateRequired.add([this] { ++notices; });
    }

    std::shared_ptr<OfferWallAPI> wall = std::make_shared<OfferWallAPI>();
    std::shared_ptr<ScriptedOfferWallService> a = std::make_shared<ScriptedOfferWallService>("A", "Free coins");
    std::shared_ptr<ScriptedOfferWallService> b = std::make_shared<ScriptedOfferWallService>("B");
    int notices = 0;
};

TEST_F(OfferWallTest, ThePreferredRegisteredProviderOpensForTheMember) {
    EXPECT_EQ(a->title, "Free coins");
    EXPECT_EQ(b->title, "B");
    EXPECT_EQ(wall->getService("B"), b);
    EXPECT_EQ(wall->getService("C"), nullptr);
    EXPECT_EQ(wall->services(), (std::vector<std::shared_ptr<OfferWallService>>{a, b})) << "registration order";

    // The preferred order filters the registered providers: "C" is not registered and drops out,
    // which leaves B alone.
    wall->setProviders({"B", "C"});
    EXPECT_TRUE(wall->isAvailable());
    EXPECT_EQ(wall->services(), (std::vector<std::shared_ptr<OfferWallService>>{b}));
    wall->open("s1", "m7");
    EXPECT_EQ(b->opened, (std::vector<std::string>{"s1-m7"}));
    EXPECT_TRUE(a->opened.empty());
    // A provider passed in directly is used even though A is not in the current order.
    wall->open("s1", "m7", a);
    EXPECT_EQ(a->opened, (std::vector<std::string>{"s1-m7"}));

    wall->setProviders({"C"});
    EXPECT_FALSE(wall->isAvailable());
    EXPECT_TRUE(wall->services().empty());
    wall->open("s1", "m7");
    // One opening each from before; the call without a provider adds none and logs a warning
    // instead.
    EXPECT_EQ(a->opened.size() + b->opened.size(), 2u);
    const auto warning = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("open: no provider") != line.npos;
    });
    ASSERT_NE(warning, lines.end());
    EXPECT_NE(warning->find(std::string(Log::LOG_NAMES[Log::LOG_LEVEL_WARN])), std::string::npos) << *warning;
}

TEST_F(OfferWallTest, TheDevicesEntryOfTheConfigurationReplacesTheOrder) {
    const Value entry = Value::parse(R"({"providers": {"android": ["B"], "ios": ["A", "B"]}})");
    // The entry has no "amazon" list, so the registration order stays in force.
    wall->applyConfig(entry, "amazon");
    EXPECT_EQ(wall->services(), (std::vector<std::shared_ptr<OfferWallService>>{a, b}));
    wall->applyConfig(entry, "android");
    EXPECT_EQ(wall->services(), (std::vector<std::shared_ptr<OfferWallService>>{b}));
    // "ios" holds a string where a list is expected. The order set for "android" stays, and one
    // error is logged.
    wall->applyConfig(Value::parse(R"({"providers": {"ios": "A"}})"), "ios");
    EXPECT_EQ(wall->services(), (std::vector<std::shared_ptr<OfferWallService>>{b}))
        << "a broken entry changes nothing";
    EXPECT_EQ(errorLines({"applyConfig"}).size(), 1u);
}

TEST_F(OfferWallTest, EachProvidersNoticeIsPassedOnOnce) {
    a->notifyCredit();
    EXPECT_EQ(notices, 1);
    b->notifyCredit();
    EXPECT_EQ(notices, 2);
    EXPECT_TRUE(logHolds("dispatchUpdateRequired"));

    wall->dispose();
    // After dispose() the hub no longer passes on a provider's notice, so the count stays at 2.
    a->notifyCredit();
    EXPECT_EQ(notices, 2);
}

} // namespace
