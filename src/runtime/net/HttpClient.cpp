/*
 * Runs HTTP exchanges on libcurl's multi handle without blocking the loop. send stores a Transfer
 * in transfers_, sets up an easy handle and starts the poll timer; poll drives libcurl and passes
 * each completed exchange to finish, which fills in the response, frees the handles and queues the
 * id in ready_. deliverReady then takes each queued transfer out of the map and runs its callback,
 * so bad requests, time-outs and normal ends share one path. HttpClient only forwards to State,
 * which is shared so that timers can hold it weakly and a callback may destroy the client.
 */
#include "runtime/net/HttpClient.h"

#include <curl/curl.h>

#include <cstring>
#include <exception>
#include <mutex>
#include <stdexcept>
#include <unordered_map>
#include <vector>

namespace rt {

namespace {

void globalInit() {
    static std::once_flag once;
    // When the lambda throws, call_once leaves the flag unset, so the next client tries the set-up
    // again.
    std::call_once(once, [] {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
            throw std::runtime_error("HttpClient: libcurl failed to start");
    });
}

HttpError errorOf(CURLcode code) {
    switch (code) {
    case CURLE_OK:
        return HttpError::None;
    case CURLE_URL_MALFORMAT:
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_BAD_FUNCTION_ARGUMENT:
        return HttpError::InvalidRequest;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        return HttpError::Resolve;
    case CURLE_COULDNT_CONNECT:
        return HttpError::Connect;
    case CURLE_PEER_FAILED_VERIFICATION:
        return HttpError::Certificate;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
        return HttpError::Tls;
    case CURLE_OPERATION_TIMEDOUT:
        return HttpError::Timeout;
    // Codes not listed above, such as a connection lost midway, count as Transfer.
    default:
        return HttpError::Transfer;
    }
}

bool hasLineBreak(const std::string& s) {
    // The count of 3 takes in the literal's closing NUL, so a NUL byte is refused like a line
    // break.
    return s.find_first_of("\r\n", 0, 3) != std::string::npos;
}

std::string trim(std::string_view s) {
    std::size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t'))
        ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r' || s[e - 1] == '\n'))
        --e;
    return std::string(s.substr(b, e - b));
}

} // namespace

// Holds a transfer from send until its callback is about to run or it is cancelled. Nothing here
// is locked, so calls must come from the loop's thread.
class HttpClient::State : public std::enable_shared_from_this<HttpClient::State> {
public:
    explicit State(Loop& loop) : loop_(loop) {
        globalInit();
        multi_ = curl_multi_init();
        if (!multi_)
            throw std::runtime_error("HttpClient: libcurl multi handle failed");
    }

    ~State() { dispose(); }

    HttpRequestId send(HttpRequest request, Callback done);
    bool cancel(HttpRequestId id);
    void cancelAll();
    void dispose();
    bool isPending(HttpRequestId id) const { return transfers_.count(id) != 0; }
    std::size_t pendingCount() const { return transfers_.size(); }

private:
    // libcurl keeps raw pointers to this struct, its error buffer and its request body, so it must
    // stay at one address until release has cleaned up the easy handle. The unique_ptr in
    // transfers_ sees to that even when the map rehashes.
    struct Transfer {
        HttpRequestId id = 0;
        CURL* easy = nullptr;
        curl_slist* headerList = nullptr;
        HttpRequest request; // owns the body libcurl reads
        HttpResponse response;
        Callback done;
        TimerId timeoutTimer = 0;
        bool inMulti = false;
        char errorBuffer[CURL_ERROR_SIZE] = {};
    };

    static size_t onBody(char* data, size_t size, size_t count, void* user);
    static size_t onHeader(char* data, size_t size, size_t count, void* user);

    bool configure(Transfer& t);
    void release(Transfer& t);
    void finish(Transfer& t, CURLcode code, HttpError error, const std::string& text);
    void fail(Transfer& t, HttpError error, const std::string& text) { finish(t, CURLE_OK, error, text); }
    void poll();
    void timedOut(HttpRequestId id);
    void deliverReady();
    void ensurePolling();

    Loop& loop_;
    CURLM* multi_ = nullptr;
    std::unordered_map<HttpRequestId, std::unique_ptr<Transfer>> transfers_;
    // Ids that have finished but whose callbacks have not run. Their transfers are still in
    // transfers_, so they count as pending and can still be cancelled.
    std::vector<HttpRequestId> ready_;
    std::vector<HttpRequestId> delivering_;
    HttpRequestId nextId_ = 1;
    TimerId pollTimer_ = 0;
    bool disposed_ = false;
};

size_t HttpClient::State::onBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    // The body arrives in pieces, so each is appended. Returning anything but the full byte count
    // would make libcurl abort the transfer.
    t->response.body.append(data, size * count);
    return size * count;
}

size_t HttpClient::State::onHeader(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const std::string_view line(data, size * count);
    if (line.rfind("HTTP/", 0) == 0) {
        // A new response begins (after a redirect or an interim 100): keep only the last one's headers.
        t->response.headers.clear();
    } else if (auto colon = line.find(':'); colon != std::string_view::npos) {
        // Only the first colon splits the line: "Date: 10:15\r\n" gives "Date" and "10:15", as
        // trim also drops the line end. A repeated name keeps one entry per line.
        t->response.headers.emplace_back(trim(line.substr(0, colon)), trim(line.substr(colon + 1)));
    }
    return size * count;
}

bool HttpClient::State::configure(Transfer& t) {
    CURL* e = t.easy;
    const HttpRequest& r = t.request;
    curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_URL, r.url.c_str());
    // Addresses can come from configuration and replies: never let them reach file:// or other schemes.
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &State::onBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &State::onHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, &t);

    switch (r.method) {
    case HttpMethod::Get:
        curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
        break;
    case HttpMethod::Post:
    case HttpMethod::Put:
        // POSTFIELDS does not copy the body, so it must stay unchanged until release. The explicit
        // size lets it hold NUL bytes.
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, r.body.data());
        // The body options make this a POST; for PUT only the verb is replaced.
        if (r.method == HttpMethod::Put)
            curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, "PUT");
        break;
    }

    // No "Expect: 100-continue" round trip before larger bodies.
    t.headerList = curl_slist_append(nullptr, "Expect:");
    if (!t.headerList)
        return false;
    for (const auto& [name, value] : r.headers) {
        // libcurl takes "name:" with nothing after it as an order to leave the header out; "name;"
        // sends it with an empty value.
        const std::string line = value.empty() ? name + ";" : name + ": " + value;
        // On failure the old list is left intact and still belongs to t.headerList, so release
        // frees it.
        curl_slist* next = curl_slist_append(t.headerList, line.c_str());
        if (!next)
            return false;
        t.headerList = next;
    }
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headerList);
    return true;
}

// Stores the transfer before checking it, so that a refused request can also be queued by fail and
// gets an id that is pending like the others.
HttpRequestId HttpClient::State::send(HttpRequest request, Callback done) {
    if (disposed_)
        throw std::logic_error("send: the client is disposed");
    if (!done)
        throw std::logic_error("send: a callback is required");
    auto t = std::make_unique<Transfer>();
    t->id = nextId_++;
    t->request = std::move(request);
    t->done = std::move(done);
    Transfer& ref = *t;
    transfers_.emplace(ref.id, std::move(t));

    // Every failure found here is still reported from the loop, never inside send.
    for (const auto& [name, value] : ref.request.headers) {
        if (name.empty() || hasLineBreak(name) || hasLineBreak(value) || name.find(':') != std::string::npos) {
            fail(ref, HttpError::InvalidRequest, "header \"" + name + "\" is not a valid header");
            return ref.id;
        }
    }
    if (ref.request.url.find('\0') != std::string::npos) {
        fail(ref, HttpError::InvalidRequest, "the address holds a NUL character");
        return ref.id;
    }
    ref.easy = curl_easy_init();
    if (!ref.easy || !configure(ref)) {
        fail(ref, HttpError::InvalidRequest, "libcurl could not set up the request");
        return ref.id;
    }
    if (curl_multi_add_handle(multi_, ref.easy) != CURLM_OK) {
        fail(ref, HttpError::InvalidRequest, "libcurl refused the request");
        return ref.id;
    }
    ref.inMulti = true;
    if (ref.request.timeoutMs > 0) {
        std::weak_ptr<State> weak = weak_from_this();
        const HttpRequestId id = ref.id;
        // The timer holds the state weakly and the transfer by id, so it does nothing when either
        // has gone by the time it fires.
        ref.timeoutTimer = loop_.setTimeout(ref.request.timeoutMs, [weak, id] {
            if (auto self = weak.lock())
                self->timedOut(id);
        });
    }
    ensurePolling();
    return ref.id;
}

// Frees what libcurl uses in the order it needs: the easy handle leaves the multi handle before
// its clean-up, and the header list goes after the handle that reads it. Each member is reset, so
// a second call does nothing.
void HttpClient::State::release(Transfer& t) {
    if (t.timeoutTimer) {
        loop_.clearTimer(t.timeoutTimer);
        t.timeoutTimer = 0;
    }
    if (t.easy) {
        if (t.inMulti && multi_)
            curl_multi_remove_handle(multi_, t.easy);
        curl_easy_cleanup(t.easy);
        t.easy = nullptr;
        t.inMulti = false;
    }
    if (t.headerList) {
        curl_slist_free_all(t.headerList);
        t.headerList = nullptr;
    }
}

// Ends a transfer in one of two ways: poll passes libcurl's code with error None, while fail
// passes an error of its own and the code is ignored. An HTTP status such as 404 is not an error
// here.
void HttpClient::State::finish(Transfer& t, CURLcode code, HttpError error, const std::string& text) {
    if (t.easy && error == HttpError::None) {
        error = errorOf(code);
        if (error == HttpError::None) {
            long status = 0;
            curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
            t.response.status = static_cast<int>(status);
            char* effective = nullptr;
            if (curl_easy_getinfo(t.easy, CURLINFO_EFFECTIVE_URL, &effective) == CURLE_OK && effective) {
                // The string belongs to the easy handle, so it is copied before release frees
                // that.
                t.response.url = effective;
            }
        } else {
            t.response.errorText = t.errorBuffer[0] ? t.errorBuffer : curl_easy_strerror(code);
        }
    } else if (error != HttpError::None) {
        t.response.errorText = text;
    }
    t.response.error = error;
    if (error != HttpError::None) {
        // A failed exchange has no answer: nothing partial is handed on.
        t.response.status = 0;
        t.response.headers.clear();
        t.response.body.clear();
    }
    if (t.response.url.empty())
        t.response.url = t.request.url;
    release(t);
    ready_.push_back(t.id);
    ensurePolling();
}

void HttpClient::State::ensurePolling() {
    if (pollTimer_ || disposed_)
        return;
    std::weak_ptr<State> weak = weak_from_this();
    pollTimer_ = loop_.setInterval(pollIntervalMs, [weak] {
        if (auto self = weak.lock())
            self->poll();
    });
}

void HttpClient::State::poll() {
    auto keep = shared_from_this(); // a callback may destroy the client
    int running = 0;
    curl_multi_perform(multi_, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
        if (msg->msg != CURLMSG_DONE)
            continue;
        Transfer* t = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
        // The result is passed by value because finish removes the easy handle, after which msg
        // may no longer be read.
        if (t)
            finish(*t, msg->data.result, HttpError::None, {});
    }
    deliverReady();
    // Checked after the callbacks, since one of them may have sent a new request or disposed of
    // the client.
    if (!disposed_ && transfers_.empty() && ready_.empty() && pollTimer_) {
        loop_.clearTimer(pollTimer_);
        pollTimer_ = 0;
    }
}

void HttpClient::State::timedOut(HttpRequestId id) {
    auto keep = shared_from_this();
    auto it = transfers_.find(id);
    if (it == transfers_.end())
        return;
    Transfer& t = *it->second;
    t.timeoutTimer = 0; // this timer has fired
    if (!t.easy)
        return; // already finished, waiting for delivery
    const double ms = t.request.timeoutMs;
    fail(t, HttpError::Timeout, "no answer within " + std::to_string(static_cast<long long>(ms)) + " ms");
    deliverReady();
}

void HttpClient::State::deliverReady() {
    delivering_.clear();
    // The ids are swapped out first: a callback that sends a refused request adds to ready_, which
    // then waits for a later round and does not change the vector being walked.
    delivering_.swap(ready_);
    for (HttpRequestId id : delivering_) {
        if (disposed_)
            return;
        auto it = transfers_.find(id);
        if (it == transfers_.end())
            continue; // cancelled by an earlier callback
        // Taken out of the map before the call, so inside its own callback the request is no
        // longer pending and cancel returns false.
        std::unique_ptr<Transfer> t = std::move(it->second);
        transfers_.erase(it);
        try {
            t->done(std::move(t->response));
        } catch (...) {
            // A throwing callback is reported to the loop and the remaining replies are still
            // delivered.
            loop_.reportUncaught(std::current_exception());
        }
    }
    delivering_.clear();
}

bool HttpClient::State::cancel(HttpRequestId id) {
    auto it = transfers_.find(id);
    if (it == transfers_.end())
        return false;
    std::unique_ptr<Transfer> t = std::move(it->second);
    transfers_.erase(it);
    release(*t);
    return true;
}

void HttpClient::State::cancelAll() {
    // Ids that deliverReady is still walking then find no transfer and are skipped, so calling
    // this from a callback also stops the replies behind it.
    auto all = std::move(transfers_);
    transfers_.clear();
    for (auto& [id, t] : all)
        release(*t);
    ready_.clear();
}

// The easy handles must leave multi_ before it is cleaned up, so cancelAll comes first. Only the
// first call does anything; ~HttpClient makes one and ~State another.
void HttpClient::State::dispose() {
    if (disposed_)
        return;
    cancelAll();
    disposed_ = true;
    if (pollTimer_) {
        loop_.clearTimer(pollTimer_);
        pollTimer_ = 0;
    }
    if (multi_) {
        curl_multi_cleanup(multi_);
        multi_ = nullptr;
    }
}

HttpClient::HttpClient() : HttpClient(Loop::current()) {}

HttpClient::HttpClient(Loop& loop) : state_(std::make_shared<State>(loop)) {}

HttpClient::~HttpClient() {
    // When a callback destroys the client, poll or timedOut still holds the state; disposing here
    // makes deliverReady stop before the next callback.
    state_->dispose();
}

HttpRequestId HttpClient::send(HttpRequest request, Callback done) {
    return state_->send(std::move(request), std::move(done));
}

bool HttpClient::cancel(HttpRequestId id) {
    return state_->cancel(id);
}

void HttpClient::cancelAll() {
    state_->cancelAll();
}

bool HttpClient::isPending(HttpRequestId id) const {
    return state_->isPending(id);
}

std::size_t HttpClient::pendingCount() const {
    return state_->pendingCount();
}

} // namespace rt
