/*
 * Injects scripted failures into REST replies and keeps a log of the requests. script queues
 * faults per path; serve logs a request, takes at most one fault from the front of that path's
 * queue, and lets it decide whether and when handle runs. mutex_ guards the queues and the log,
 * and is released before handle runs or a delay sleeps. With testMode_ off, attach registers no
 * routes and serve only calls handle.
 */
#include "devserver/TestControls.h"

#include "devserver/ApiError.h"
#include "devserver/BodyLimit.h"
#include "devserver/Envelope.h"
#include "devserver/FormFields.h"
#include "devserver/JsonInput.h"
#include "devserver/Loopback.h"

#include <httplib.h>

#include <array>
#include <chrono>
#include <stdexcept>
#include <string_view>
#include <thread>

namespace devserver {

namespace {

// Names are matched exactly, case included. A new secret field has to be added here, or its value
// shows up in the request log.
constexpr std::array<std::string_view, 13> SECRETS{
    "sid",       "c",         "password",   "token",    "access_token", "verif",        "facebookAuth",
    "pushToken", "signature", "signedData", "jsonData", "receipt",      "purchaseToken"};
// Limits how many copies of a fault one script call can queue.
constexpr int MAX_COUNT = 1000;
constexpr int MAX_DELAY_MS = 60000;

// Masks in place. The whole value under a secret key is replaced, even an object or array, so
// nothing below it is visited; plain values under other keys stay as they are.
void maskJson(nlohmann::ordered_json& value) {
    if (value.is_object()) {
        for (auto& [key, item] : value.items()) {
            if (TestControls::isSecret(key))
                item = TestControls::MASK;
            else
                maskJson(item);
        }
    } else if (value.is_array()) {
        for (auto& item : value)
            maskJson(item);
    }
}

// A missing or empty field returns the fallback without the range check. script relies on this for
// "ms": a given value is at least 1, so the fallback 0 can only mean that the field was absent.
int integerOf(const std::map<std::string, std::string, std::less<>>& fields, const char* name, int fallback, int max) {
    const auto found = fields.find(name);
    if (found == fields.end() || found->second.empty())
        return fallback;
    std::size_t used = 0;
    int value = 0;
    try {
        // stoi stops at the first character that is not part of the number, so "12x" gives 12 with
        // used 2 against a size of 3 and is refused below.
        value = std::stoi(found->second, &used);
    } catch (const std::logic_error&) {
        // Both stoi errors, no number and out of range, are logic errors. The text is not empty
        // here, so a used of 0 is sure to fail the length check.
        used = 0;
    }
    if (used != found->second.size() || value < 1 || value > max)
        throw std::invalid_argument(std::string(name) + " must be 1 to " + std::to_string(max));
    return value;
}

} // namespace

bool TestControls::isSecret(const std::string& name) {
    for (const std::string_view secret : SECRETS) {
        if (secret == name)
            return true;
    }
    return false;
}

TestControls::Json TestControls::maskedFields(const std::map<std::string, std::string, std::less<>>& fields) {
    Json out = Json::object();
    for (const auto& [name, value] : fields) {
        // The field's own name is tested first, so a secret field is masked whatever its text
        // looks like.
        if (isSecret(name)) {
            out[name] = MASK;
            continue;
        }
        // Actions and game state travel as JSON text; their secrets are masked inside. JSON-looking
        // text the reader refuses (broken, or nested past its depth) shows only the mask.
        const bool looksLikeJson = !value.empty() && (value.front() == '{' || value.front() == '[');
        if (!looksLikeJson) {
            out[name] = value;
            continue;
        }
        try {
            Json parsed = JsonInput::parse(value, name);
            maskJson(parsed);
            // The text is written anew from the parsed value, so its spacing can differ from what
            // the client sent; the ordered JSON type keeps the order of the keys.
            out[name] = parsed.dump();
        } catch (const ApiError&) {
            out[name] = MASK;
        }
    }
    return out;
}

void TestControls::attach(httplib::Server& http, std::size_t bodyLimit) {
    if (!testMode_)
        return;
    http.Post("/_test/fail", BodyLimit::reading(bodyLimit, [this](const httplib::Request& req, const std::string& body,
                                                                  httplib::Response& res) {
                  // Other callers get the same status as for a path without a route.
                  if (!Loopback::is(req.remote_addr)) {
                      res.status = 404;
                      return;
                  }
                  try {
                      script(FormFields::parse(body).all());
                      res.set_content("{}", "application/json");
                  } catch (const std::exception& e) {
                      // The exception text goes back to the caller, so the messages thrown by
                      // script are what a test author reads.
                      res.status = 400;
                      res.set_content(Json{{"error", e.what()}}.dump(), "application/json");
                  }
              }));
    http.Get("/_test/requests", [this](const httplib::Request& req, httplib::Response& res) {
        if (!Loopback::is(req.remote_addr)) {
            res.status = 404;
            return;
        }
        // A missing "clear" parameter reads as an empty string, so the list is kept unless "1" is
        // given.
        res.set_content(requests(req.get_param_value("clear") == "1").dump(), "application/json");
    });
}

// The fields are checked before the lock is taken, so a refused call leaves the queues as they
// were.
void TestControls::script(const std::map<std::string, std::string, std::less<>>& fields) {
    const auto text = [&](const char* name) {
        const auto found = fields.find(name);
        return found == fields.end() ? std::string() : found->second;
    };
    const std::string path = text("path");
    if (path.empty() || path.front() != '/')
        throw std::invalid_argument("path must be a REST path such as /save");
    Fault fault;
    const std::string mode = text("mode");
    if (mode == "error") {
        fault.mode = Mode::Error;
        fault.code = text("code");
        if (fault.code.empty())
            throw std::invalid_argument("error needs a code");
        if (!text("params").empty()) {
            // With exceptions turned off, the parser reports bad text as a discarded value, which
            // is turned into the exception type that callers expect here.
            fault.params = Json::parse(text("params"), nullptr, false);
            if (fault.params.is_discarded())
                throw std::invalid_argument("params must be JSON text");
        }
    } else if (mode == "http500") {
        fault.mode = Mode::Http500;
    } else if (mode == "drop") {
        fault.mode = Mode::Drop;
    } else if (mode == "delay") {
        fault.mode = Mode::Delay;
        fault.ms = integerOf(fields, "ms", 0, MAX_DELAY_MS);
        if (fault.ms == 0)
            throw std::invalid_argument("delay needs ms");
    } else {
        throw std::invalid_argument("mode must be error, http500, drop or delay");
    }
    const int count = integerOf(fields, "count", 1, MAX_COUNT);
    std::lock_guard lock(mutex_);
    // Each queue entry covers one reply, and a later call for the same path adds behind the
    // earlier ones: "error" with count 2, then one "drop", gives error, error, drop.
    auto& list = faults_[path];
    for (int i = 0; i < count; ++i)
        list.push_back(fault);
}

TestControls::Json TestControls::requests(bool clear) {
    // Copying and clearing happen under one lock, so a request logged at the same time is either
    // in this answer or in the next one.
    std::lock_guard lock(mutex_);
    Json out(requests_);
    if (clear)
        requests_.clear();
    return out;
}

bool TestControls::take(const std::string& path, Fault& out) {
    std::lock_guard lock(mutex_);
    const auto found = faults_.find(path);
    // A used-up queue stays in the map, so finding the path does not yet mean that a fault is
    // left.
    if (found == faults_.end() || found->second.empty())
        return false;
    out = std::move(found->second.front());
    found->second.pop_front();
    return true;
}

void TestControls::serve(const std::string& path, const std::string& body, httplib::Response& res,
                         const std::function<void()>& handle) {
    if (!testMode_) {
        handle();
        return;
    }
    bool amf = false;
    {
        // The log entry is made before the fault is taken and before handle runs, so failed and
        // dropped requests are listed too. fields stays null and amf false when the form cannot be
        // parsed.
        Json fields = nullptr;
        try {
            const FormFields form = FormFields::parse(body);
            amf = form.text("amf") == "1";
            fields = maskedFields(form.all());
        } catch (const ApiError&) {
            // Noted without its fields; the request itself answers the refusal.
        }
        std::lock_guard lock(mutex_);
        requests_.push_back(Json{{"path", path}, {"fields", std::move(fields)}});
    }
    Fault fault;
    if (!take(path, fault)) {
        handle();
        return;
    }
    switch (fault.mode) {
    case Mode::Error:
        // The error travels inside the envelope, in the encoding the request chose through "amf",
        // so the HTTP status itself reports success.
        res.status = 200;
        res.set_content(Envelope::encode(Envelope::error(fault.code, fault.params), amf), Envelope::contentType(amf));
        return;
    case Mode::Http500:
        res.status = 500;
        return;
    case Mode::Delay:
        // Sleeps on the thread that serves this request, then answers as usual.
        std::this_thread::sleep_for(std::chrono::milliseconds(fault.ms));
        handle();
        return;
    case Mode::Drop: {
        // The request takes full effect first; only its reply is lost.
        handle();
        // The headers go, the body never does: the client sees the connection close mid-answer.
        const std::size_t length = res.body.size() + 1;
        const std::string type = res.get_header_value("Content-Type");
        res.body.clear();
        // set_content_provider adds a Content-Type header of its own, so the old one, saved in
        // type, is removed to avoid sending two.
        res.headers.erase("Content-Type");
        // The announced length is one more than the real body, so 20 bytes are announced as 21 and
        // an empty body as 1. It is thus never zero, which would be a complete answer. The
        // provider returns false at its first call, which makes the server give up the connection.
        res.set_content_provider(length, type.empty() ? "application/json" : type.c_str(),
                                 [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
        return;
    }
    }
}

} // namespace devserver
