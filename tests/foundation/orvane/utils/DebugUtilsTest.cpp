#include "orvane/utils/DebugUtils.h"
#include "common/ManualLoop.h"

#include <gtest/gtest.h>

#include <memory>

using orvane::DebugUtils;

TEST(DebugUtils, MemoryHashIsStablePerObjectAndDistinct) {
    int a = 0, b = 0;
    EXPECT_EQ(DebugUtils::getMemoryHash(&a), DebugUtils::getMemoryHash(&a));
    EXPECT_NE(DebugUtils::getMemoryHash(&a), DebugUtils::getMemoryHash(&b));
}

TEST(DebugUtils, StackTraceStartsBelowItsOwnFrame) {
    const std::string trace = DebugUtils::getStackTrace();
    ASSERT_FALSE(trace.empty());
    EXPECT_NE(trace.rfind("\tat ", 0), std::string::npos);
    EXPECT_EQ(trace.find("Error\n"), std::string::npos);
}

TEST(DebugUtils, ScoutReportsOnceTheObjectIsReleased) {
    testing_support::ManualLoop m;
    auto object = std::make_shared<int>(1);
    int calls = 0;
    DebugUtils::scoutDeallocation(
        object, [&] { ++calls; }, false, 500);
    m.advance(1000);
    EXPECT_EQ(calls, 0);
    object.reset();
    m.advance(499);
    EXPECT_EQ(calls, 0) << "checked only every interval";
    m.advance(1);
    EXPECT_EQ(calls, 1);
    m.advance(5000);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(m.loop().timerCount(), 0u);

    int atOnce = 0;
    DebugUtils::scoutDeallocation(std::weak_ptr<int>(), [&] { ++atOnce; });
    EXPECT_EQ(atOnce, 1);
}
