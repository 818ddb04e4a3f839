#include "app/support/StandInPurchase.h"

#include "common/SourceRoot.h"
#include "devserver/support/TestSigner.h"
#include "orvane/utils/Value.h"
#include "runtime/net/FormBody.h"

#include <gtest/gtest.h>
#include <httplib.h>

namespace app_testing {

void verifyPurchase(devserver::DevServer& standIn, const std::string& memberId, const std::string& product,
                    const std::string& orderId) {
    devserver_test::TestSigner signer(testsupport::fixturesRoot() / "devserver" / "test_store_private.pem");
    // Serialised once and kept, because the signature covers these exact bytes and the same string
    // has to be sent.
    const std::string record = orvane::Value{
        {"orderId", orderId},
        {"appId", standIn.settings().applicationId},
        {"productId", product},
        {"accountId", memberId}}.dump();
    rt::FormBody body;
    body.add("key", standIn.settings().serverId + "-" + memberId);
    body.add("productId", product);
    body.add("signedData", record);
    body.add("signature", signer.sign(record));
    httplib::Client client("127.0.0.1", standIn.port());
    const auto res = client.Post("/rest/action/payment", body.str(), rt::FormBody::contentType);
    // The result is empty when no answer came, so it is tested before its status.
    ASSERT_TRUE(res && res->status == 200);
    ASSERT_FALSE(orvane::Value::parse(res->body).contains("error")) << res->body;
}

} // namespace app_testing
