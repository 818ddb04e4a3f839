/*
 * Sets a source for a device id and reads it back as the title of that device's page, calling the
 * page object directly without a server. The tests each make their own object, because it holds
 * both the sources and the request log. The title is compared as it stands in the HTML, so
 * escaping is checked too.
 */
#include "devserver/InstallSource.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using devserver::InstallSource;
using Json = InstallSource::Json;

// Skips the 7 characters of "<title>". A page without a title gives "(none)", which fails a
// comparison readably.
std::string title(const InstallSource::Reply& reply) {
    const auto open = reply.body.find("<title>");
    const auto close = reply.body.find("</title>");
    if (open == std::string::npos || close == std::string::npos)
        return "(none)";
    return reply.body.substr(open + 7, close - open - 7);
}

TEST(InstallSourceTest, ThePageTitleIsTheDevicesSourceOrOrganic) {
    InstallSource page;
    ASSERT_EQ(page.setSource({{"id", "dev-1"}, {"source", "ads <spring> & \"co\""}}).status, 200);

    const auto known = page.page("pwk.playstore", "dev-1", "linux");
    EXPECT_EQ(known.status, 200);
    EXPECT_EQ(title(known), "ads &lt;spring&gt; &amp; &quot;co&quot;");
    EXPECT_EQ(title(page.page("pwk.playstore", "dev-2", "linux")), InstallSource::DEFAULT_SOURCE);
}

TEST(InstallSourceTest, EveryRequestIsListedAndOneWithoutAppOrIdIsRefused) {
    InstallSource page;
    EXPECT_EQ(page.page("", "dev-1", "linux").status, 400);
    EXPECT_EQ(page.page("pwk.playstore", "", "linux").status, 400);
    EXPECT_EQ(page.page("pwk.playstore", "dev-1", "").status, 200);
    EXPECT_EQ(page.requests(), (Json{{{"app", ""}, {"id", "dev-1"}, {"os", "linux"}},
                                     {{"app", "pwk.playstore"}, {"id", ""}, {"os", "linux"}},
                                     {{"app", "pwk.playstore"}, {"id", "dev-1"}, {"os", ""}}}));
}

TEST(InstallSourceTest, ASourceNeedsAnIdAndASourceText) {
    InstallSource page;
    for (const Json& body : {Json(), Json::array(), Json{{"id", "dev-1"}}, Json{{"id", 3}, {"source", "x"}},
                             Json{{"id", "dev-1"}, {"source", nullptr}}}) {
        SCOPED_TRACE(body.dump());
        EXPECT_EQ(page.setSource(body).status, 400);
    }
    // Two of the refused bodies named dev-1, and neither left a source behind.
    EXPECT_EQ(title(page.page("pwk.playstore", "dev-1", "linux")), InstallSource::DEFAULT_SOURCE);
}

} // namespace
