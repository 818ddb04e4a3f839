/*
 * Pins what the base file service answers when asked for files: browsing rejects with "cancelled"
 * and an existence check throws.
 */
#include "services/ServicesTesting.h"

#include "orvane/multiplatform/file/FileAPI.h"

#include <stdexcept>

namespace {

using namespace orvane;

using FileAPITest = services_testing::ServicesTest;

TEST_F(FileAPITest, BrowseIsCancelledAndExistsIsNotSupported) {
    FileAPI files;
    std::optional<Reason> reason;
    files.browse("zones").then([](const std::string&) {}, [&](const Reason& r) { reason = r; });
    // Promise handlers get their turn on the loop, so flush before reading reason.
    loop.flush();
    ASSERT_TRUE(reason.has_value());
    EXPECT_TRUE(*reason == "cancelled");

    try {
        files.exists("assets/SD/tree.png", FileAPI::DIRECTORY_APPLICATION);
        FAIL() << "exists answered";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Not supported");
    }
}

} // namespace
