// The "/rest" endpoint: form-encoded POSTs whose `method` field names the verb, answered with the reply
// envelope (AMF3 when amf=1, else JSON) and HTTP 200; a failure of the server itself is HTTP 500 so that
// the client tries again. Member requests need a live session; each (session, qid) is answered once and
// its reply kept for a repeat; server messages ride on replies whose data is an object. New members, error
// reports and failed guesses of the editor credential are throttled per peer address.
#pragma once

#include "devserver/ContentStore.h"
#include "devserver/Database.h"
#include "devserver/FormFields.h"
#include "devserver/Messages.h"
#include "devserver/Payments.h"
#include "devserver/Sessions.h"
#include "devserver/Settings.h"
#include "devserver/SignatureVerifier.h"
#include "devserver/Throttle.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace devserver {

class Graph;

class RestApi {
public:
    struct Reply {
        int status = 200;
        std::string body;
        std::string contentType = "application/json";
    };

    RestApi(Database& db, const Settings& settings, Payments& payments);

    // The social graph whose friend lists "/load/friends" reads; without one it answers nobody.
    void useGraph(Graph* graph) { graph_ = graph; }

    // path: below "/rest" ("/save"); query: the URL's query text without "?"; peer: the client's address.
    Reply handle(const std::string& path, const std::string& body, const std::string& query, const std::string& peer);
    // "/message" (memberId, type, data) and "/expire" (sid): test switches, below "/_test".
    Reply handleTest(const std::string& path, const std::string& body);

private:
    using Json = nlohmann::ordered_json;
    // Returns the reply's data; clears keep for a reply that must not be stored (it holds a login code).
    using MemberHandler = std::function<Json(std::int64_t member, const FormFields& fields, bool& keep)>;

    Json dispatch(const std::string& method, const std::string& path, const FormFields& fields,
                  const std::string& peer);
    // pollingId: the request's `id` is the highest server message seen, as GET "/polling" sends it.
    Json memberRequest(const FormFields& fields, const MemberHandler& handler, bool pollingId = false);
    // The member's fields for the login and load replies, with its guild and its unread messages.
    Json memberReply(std::int64_t member);
    Json community(const std::string& method, const std::string& path, std::int64_t member, const FormFields& fields);
    Json memberConnect(const FormFields& fields, const std::string& peer);
    Json contentConnect(const FormFields& fields, const std::string& peer);
    Json contentRequest(const std::string& method, const std::string& path, const FormFields& fields);
    Json logError(const FormFields& fields, const std::string& peer);

    // A save's data and actions, read before the request reaches the database queue.
    struct SaveInput;
    SaveInput readSave(const FormFields& fields) const;
    Json save(std::int64_t member, const SaveInput& input);
    Messages messages();
    Json link(std::int64_t member, const FormFields& fields, bool& keep);

    Database& db_;
    const Settings& settings_;
    Payments& payments_;
    Sessions sessions_;
    ContentStore content_;
    SignatureVerifier verif_;
    std::string codeKey_;
    Throttle newMembers_;
    Throttle errorReports_;
    Throttle editorGuesses_;
    Throttle contentSessions_;
    Throttle chatSends_;
    Throttle inboxSends_;
    Graph* graph_ = nullptr;
};

} // namespace devserver
