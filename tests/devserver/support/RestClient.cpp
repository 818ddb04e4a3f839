/*
 * Wraps the server's HTTP interface at two levels. RestClient sends single requests without
 * session state and decodes the envelope. MemberClient logs in on top of it and adds the session
 * id, the request counter and the highest seen message id to the requests it sends, so a test can
 * act as one member across many calls.
 */
#include "devserver/support/RestClient.h"

#include "runtime/net/Amf3Decoder.h"
#include "runtime/net/FormBody.h"

#include <httplib.h>

#include <stdexcept>

namespace devserver_test {

std::string RestClient::form(const Fields& fields) {
    rt::FormBody body;
    for (const auto& [k, v] : fields)
        body.add(k, v);
    return body.str();
}

std::pair<int, std::string> RestClient::post(const std::string& path, const std::string& body,
                                             const std::string& contentType) const {
    // A new client per request means that no connection is shared between calls.
    httplib::Client client("127.0.0.1", port_);
    client.set_read_timeout(30, 0);
    const auto res = client.Post(path.c_str(), body, contentType.c_str());
    if (!res)
        throw std::runtime_error("RestClient: POST " + path + " failed: " + httplib::to_string(res.error()));
    return {res->status, res->body};
}

std::pair<int, std::string> RestClient::get(const std::string& path) const {
    httplib::Client client("127.0.0.1", port_);
    const auto res = client.Get(path.c_str());
    if (!res)
        throw std::runtime_error("RestClient: GET " + path + " failed");
    return {res->status, res->body};
}

Json RestClient::call(const std::string& method, const std::string& path, const Fields& fields, bool amf) const {
    Fields all = fields;
    // The method is a form field. The HTTP request itself is a POST even when the method says
    // "GET".
    all["method"] = method;
    if (amf)
        all["amf"] = "1";
    const auto [status, body] = post("/rest" + path, form(all));
    if (status != 200)
        throw std::runtime_error("RestClient: " + path + " answered " + std::to_string(status));
    return amf ? Json(rt::Amf3Decoder().decode(body)) : Json::parse(body);
}

// Keeps a reference to rest, which must outlive this object. The login bypasses request(), so it
// uses no qid and repeat() cannot resend it.
MemberClient::MemberClient(const RestClient& rest, const std::string& code) : rest_(rest) {
    Fields fields = {{"deviceId", "device-1"}, {"version", "1.2"}, {"firstConnection", "true"}};
    if (!code.empty())
        fields["c"] = code;
    login_ = rest_.call("POST", "/connect", fields);
    if (!login_.contains("data"))
        throw std::runtime_error("MemberClient: login refused: " + login_.dump());
    sid_ = login_["data"]["sid"].get<std::string>();
    seeMessages(login_);
}

void MemberClient::seeMessages(const Json& envelope) {
    if (!envelope.contains("data") || !envelope["data"].is_object() || !envelope["data"].contains("polling"))
        return;
    // Taking the maximum keeps pid from going back when a reply lists older messages.
    for (const Json& m : envelope["data"]["polling"])
        pid = std::max(pid, m["id"].get<std::int64_t>());
}

Json MemberClient::request(const std::string& method, const std::string& path, Fields fields) {
    fields["sid"] = sid_;
    // Counter and fields are stored before the call, so a request that throws has still used its
    // qid and can be repeated. With qid at 0, the first request sends "1". Values the caller gave
    // for sid, qid or pid are overwritten.
    fields["qid"] = std::to_string(++qid);
    fields["pid"] = std::to_string(pid);
    lastMethod_ = method;
    lastPath_ = path;
    lastFields_ = fields;
    Json reply = rest_.call(method, path, fields);
    seeMessages(reply);
    return reply;
}

// Needs an earlier request(). It sends the stored pid too, even if pid has risen since.
Json MemberClient::repeat() {
    Json reply = rest_.call(lastMethod_, lastPath_, lastFields_);
    seeMessages(reply);
    return reply;
}

Json MemberClient::save(const Json& diff, const Json& actions) {
    Fields fields = {{"dataTime", "0"}};
    // Null leaves the field out, whereas an empty object is still sent, as "{}".
    if (!diff.is_null())
        fields["data"] = diff.dump();
    if (!actions.is_null())
        fields["actions"] = actions.dump();
    return request("POST", "/save", fields);
}

} // namespace devserver_test
