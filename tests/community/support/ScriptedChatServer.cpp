/*
 * Keeps each request in sent with an open reply and settles the replies in the order asked;
 * answer() and fail() share one index, so a call of either uses up one waiting request.
 */
#include "community/support/ScriptedChatServer.h"

#include <stdexcept>

namespace community_testing {

orvane::Promise<orvane::Value> ScriptedChatServer::request(const std::string& verb, const std::string& uri,
                                                           orvane::Value params,
                                                           const orvane::RequestOptions& options) {
    sent.push_back({verb, uri, std::move(params), options, {}});
    return sent.back().reply.promise();
}

void ScriptedChatServer::answer(const orvane::Value& data) {
    if (answered >= sent.size())
        throw std::logic_error("answer: no request waits");
    // The index moves on before the reply resolves, so pending() has already dropped when
    // callbacks run.
    sent[answered++].reply.resolve(data);
}

void ScriptedChatServer::fail(const orvane::Reason& reason) {
    if (answered >= sent.size())
        throw std::logic_error("fail: no request waits");
    sent[answered++].reply.reject(reason);
}

} // namespace community_testing
