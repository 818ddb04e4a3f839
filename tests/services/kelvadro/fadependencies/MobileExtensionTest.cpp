/*
 * Checks how MobileExtension uses the native extension context: it refuses to exist without one,
 * shares one between instances and turns status events into MobileEvents. A factory installed by
 * the test supplies scripted contexts and counts them. Status events pass through the loop, so a
 * test has to flush it before it looks at what arrived.
 */
#include "services/ServicesTesting.h"

#include "kelvadro/fadependencies/MobileEvent.h"
#include "kelvadro/fadependencies/MobileExtension.h"
#include "testing/runtime/native/ScriptedExtensionContext.h"

#include <memory>
#include <stdexcept>

namespace {

using namespace kelvadro;
using orvane::Value;

class MobileExtensionTest : public services_testing::ServicesTest {
protected:
    MobileExtensionTest() { MobileExtension::resetForTesting(); }
    ~MobileExtensionTest() override {
        // The factory captures the fixture, so it has to be removed before the fixture is gone.
        rt::ExtensionContext::setFactory(nullptr);
        MobileExtension::resetForTesting();
    }

    // Contexts are made by a counting factory from now on.
    void provideContexts() {
        rt::ExtensionContext::setFactory([this](const std::string& id) {
            ++made;
            context = std::make_shared<rt::ScriptedExtensionContext>(id);
            return context;
        });
    }

    int made = 0;
    std::shared_ptr<rt::ScriptedExtensionContext> context;
};

TEST_F(MobileExtensionTest, WithoutTheNativePartConstructionThrows) {
    try {
        MobileExtension extension;
        FAIL() << "constructed";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Mobile extension is not supported on this platform.");
    }
}

TEST_F(MobileExtensionTest, InstancesShareOneContextAndInitCallsIt) {
    provideContexts();
    MobileExtension first;
    MobileExtension second;
    // Called on the second instance, yet recorded by the one context that both share.
    second.init();

    EXPECT_EQ(made, 1);
    EXPECT_EQ(context->extensionId(), "com.kelvadro.fadependencies");
    EXPECT_EQ(MobileExtension::extContext(), context);
    EXPECT_EQ(context->calls(), std::vector<std::string>{"init"});
}

TEST_F(MobileExtensionTest, StatusEventsBecomeMobileEventsWithParsedData) {
    provideContexts();
    // Held by pointer so that the test can destroy it midway and look at the listeners left.
    auto extension = std::make_unique<MobileExtension>();
    std::vector<std::pair<std::string, Value>> received;
    for (const auto& type : {MobileEvent::LOG, MobileEvent::EXCEPTION})
        extension->addEventListener(
            type, [&](rt::Event& event) { received.emplace_back(event.type(), event.as<MobileEvent>().data()); });

    // Three kinds of data: a JSON object is parsed, text that is not JSON stays a string, and "42"
    // is valid JSON and so becomes the number 42.
    context->scriptStatus("LOG", R"({"level":"info","text":"ready"})");
    context->scriptStatus("EXCEPTION", "native crash: not JSON");
    context->scriptStatus("LOG", "42");
    EXPECT_TRUE(received.empty());
    loop.flush();

    const std::vector<std::pair<std::string, Value>> expected{
        {"LOG", Value{{"level", "info"}, {"text", "ready"}}},
        {"EXCEPTION", Value("native crash: not JSON")},
        {"LOG", Value(42)},
    };
    EXPECT_EQ(received, expected);

    extension.reset();
    // Destroying the extension has to remove its listener, since the shared context may outlive
    // it.
    EXPECT_EQ(context->statusListenerCount(), 0u);
}

} // namespace
