/*
 * Resets the process-wide initializer and shares a scripted core, working in one round and failing
 * in the other, then calls create four times as four services would.
 */
#include "services/ServicesTesting.h"

#include "orvane/multiplatform/CoreMobileIntializer.h"
#include "testing/runtime/native/ScriptedNativeCore.h"

#include <memory>

namespace {

using namespace orvane;

using CoreMobileIntializerTest = services_testing::ServicesTest;

TEST_F(CoreMobileIntializerTest, SetsTheCoreUpOncePerProcess) {
    for (bool failing : {false, true}) {
        SCOPED_TRACE(failing ? "failing core" : "working core");
        CoreMobileIntializer::resetForTesting();
        lines.clear();
        auto core = std::make_shared<rt::ScriptedNativeCore>();
        core->setFailing(failing);
        rt::NativeCore::setShared(core);
        EXPECT_FALSE(CoreMobileIntializer::created());

        for (int service = 0; service < 4; ++service)
            EXPECT_NO_THROW(CoreMobileIntializer::create());

        EXPECT_TRUE(CoreMobileIntializer::created());
        // A failed attempt is not retried: the failing round also ends with one initialization,
        // one error line and created() true.
        EXPECT_EQ(core->initializations(), 1);
        EXPECT_EQ(errorLines({"create: failed", "scripted failure"}).size(), failing ? 1u : 0u);
    }
}

} // namespace
