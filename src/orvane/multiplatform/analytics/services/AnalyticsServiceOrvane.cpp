/*
 * Finds out the install's source by requesting a tracker page and reading the page's title.
 * trackInstall calls getOrvaneSource, which answers from the record when it can; otherwise it gets
 * the device id and request() fetches the page. Success stores the source and resolves, while
 * failures go through fail(). Callers that arrive during a request share its promise through
 * pending_.
 */
#include "orvane/multiplatform/analytics/services/AnalyticsServiceOrvane.h"

#include "orvane/Err.h"
#include "orvane/multiplatform/ExternalAPI.h"
#include "orvane/multiplatform/analytics/AnalyticsAPI.h"
#include "orvane/multiplatform/config/ConfigAPIApp.h"
#include "orvane/multiplatform/device/DeviceAPI.h"
#include "orvane/utils/StringUtils.h"
#include "runtime/native/Settings.h"
#include "runtime/net/HttpClient.h"

#include <algorithm>
#include <cctype>

namespace orvane {

namespace {

// Gives a position in the whole text, not one relative to from. Characters are cast to unsigned
// char because tolower is undefined for negative values.
std::size_t findNoCase(std::string_view text, std::string_view needle, std::size_t from) {
    const auto same = [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    };
    // An iterator past the end would be undefined; from equal to the size is still allowed and
    // simply finds nothing.
    if (from > text.size())
        return std::string_view::npos;
    const auto found =
        std::search(text.begin() + static_cast<std::ptrdiff_t>(from), text.end(), needle.begin(), needle.end(), same);
    return found == text.end() ? std::string_view::npos : static_cast<std::size_t>(found - text.begin());
}

// Decodes in one pass and does not look at its own output again, so &amp;lt; becomes &lt; and is
// not decoded further. An unknown entity is copied unchanged.
std::string decodeEntities(std::string_view text) {
    static constexpr std::pair<std::string_view, char> entities[] = {
        {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&#39;", '\''}, {"&apos;", '\''}};
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        bool replaced = false;
        if (text[i] == '&') {
            for (const auto& [entity, character] : entities) {
                if (text.substr(i, entity.size()) == entity) {
                    out += character;
                    i += entity.size();
                    replaced = true;
                    break;
                }
            }
        }
        if (!replaced)
            out += text[i++];
    }
    return out;
}

} // namespace

AnalyticsServiceOrvane::AnalyticsServiceOrvane(std::string appKey, std::shared_ptr<LocalData> shared)
    : appKey_(std::move(appKey)), shared_(std::move(shared)) {
    if (const auto url = rt::Settings::shared().get(SITE_SETTING))
        setSiteUrl(*url);
}

AnalyticsServiceOrvane::~AnalyticsServiceOrvane() = default;

void AnalyticsServiceOrvane::setSiteUrl(const std::string& url) {
    // Cleared first, so an empty or refused address leaves no site at all instead of the previous
    // one.
    siteUrl_.clear();
    if (url.empty())
        return;
    if (!ConfigAPIApp::isAllowedRemoteUrl(url)) {
        log().error("tracker site refused (https, or http on this machine only)");
        return;
    }
    siteUrl_ = url;
    // PAGE_PATH is appended directly, so "site//" is cut to "site".
    while (!siteUrl_.empty() && siteUrl_.back() == '/')
        siteUrl_.pop_back();
}

// Upper and lower case are treated alike and attributes are skipped. A title holding " A &amp; B "
// gives "A & B"; an unclosed one gives none.
std::optional<std::string> AnalyticsServiceOrvane::titleOf(std::string_view html) {
    std::size_t open = findNoCase(html, "<title", 0);
    while (open != std::string_view::npos) {
        // Not a longer tag name such as "<titles".
        const char next = open + 6 < html.size() ? html[open + 6] : '\0';
        // The 6 is the length of the searched text, so next is the character right behind it. At
        // the end of the page it is '\0', which matches neither test, and the next search finds
        // nothing.
        if (next == '>' || std::isspace(static_cast<unsigned char>(next)))
            break;
        open = findNoCase(html, "<title", open + 6);
    }
    if (open == std::string_view::npos)
        return std::nullopt;
    const std::size_t start = html.find('>', open);
    if (start == std::string_view::npos)
        return std::nullopt;
    const std::size_t end = findNoCase(html, "</title", start + 1);
    if (end == std::string_view::npos)
        return std::nullopt;
    return decodeEntities(StringUtils::trim(html.substr(start + 1, end - start - 1)));
}

// Replaces the base's install event: the outcome is only logged, and a failure goes no further
// than the warning.
void AnalyticsServiceOrvane::trackInstall() {
    getOrvaneSource().then([](const std::string& source) { log().info("trackInstall: tracked", source); },
                           [](const Reason&) { log().warn("trackInstall: failed"); });
}

LocalData& AnalyticsServiceOrvane::record() {
    if (!shared_)
        shared_ = std::make_shared<LocalData>(RECORD);
    return *shared_;
}

Promise<std::string> AnalyticsServiceOrvane::getOrvaneSource() {
    const Value& data = record().data();
    // Once stored, the source is answered from the record without a request; a stored value that
    // is not a text is ignored and asked for again.
    if (const auto kept = data.find("source"); kept != data.end() && kept->is_string())
        return Promise<std::string>::resolvedWith(kept->get<std::string>());
    if (pending_)
        return pending_->promise();
    // Must exist before any step below, since both fail() and the reply settle the promise through
    // it.
    pending_.emplace();
    // Taken now because fail() may reset pending_ before this method returns, and the caller still
    // needs the rejected promise.
    const Promise<std::string> answer = pending_->promise();

    const AnalyticsAPI* analytics = hub();
    ExternalAPI* external = analytics ? analytics->external() : nullptr;
    const auto device = external ? external->device() : nullptr;
    if (!device) {
        fail("no device service");
        return answer;
    }
    std::string os;
    try {
        os = device->stage() ? device->stage()->operatingSystem() : "unknown";
        // The device id may arrive after the provider is gone. The callbacks hold a plain this, so
        // they test this weak pointer before touching it.
        std::weak_ptr<int> life = life_;
        device->getDeviceId().then(
            [this, life, os](const Value& id) {
                if (!life.expired())
                    request(id, os);
            },
            [this, life](const Reason&) {
                if (!life.expired())
                    fail("no device id");
            });
    } catch (const std::exception& error) {
        // An exception from the device service becomes a rejection, so the caller need not handle
        // both.
        fail(error.what());
    }
    return answer;
}

void AnalyticsServiceOrvane::request(const Value& deviceId, const std::string& os) {
    if (siteUrl_.empty())
        return fail("no tracker site");
    // An id that is not a text is sent as an empty one; the request still goes out.
    const std::string id = deviceId.is_string() ? deviceId.get<std::string>() : std::string();
    std::string address = siteUrl_ + PAGE_PATH + "?app=" + StringUtils::urlEncode(appKey_) +
                          "&id=" + StringUtils::urlEncode(id) + "&os=" + StringUtils::urlEncode(os);
    if (!http_)
        http_ = std::make_unique<rt::HttpClient>();
    http_->send(rt::HttpRequest::get(std::move(address)), [this](rt::HttpResponse reply) {
        // A reply with a bad status is logged by its number, a failed transport by the name of its
        // error.
        if (!reply.success())
            return fail(reply.transportOk() ? "status " + std::to_string(reply.status)
                                            : std::string(rt::httpErrorName(reply.error)));
        auto title = titleOf(reply.body);
        if (!title || title->empty())
            return fail("no title");
        // Stored before the promise resolves, so a handler that asks again is answered from the
        // record.
        record().data()["source"] = *title;
        record().save();
        // Moved out and reset before settling, so a handler that calls getOrvaneSource does not
        // find the finished request still pending.
        auto done = std::move(*pending_);
        pending_.reset();
        done.resolve(std::move(*title));
    });
}

// The reason goes only to the log; callers get REQUEST_FAILED whatever happened. Nothing is
// stored, so the next call to getOrvaneSource tries again.
void AnalyticsServiceOrvane::fail(const std::string& why) {
    log().warn("getOrvaneSource: request failed", why);
    if (!pending_)
        return;
    auto done = std::move(*pending_);
    pending_.reset();
    done.reject(Err(Err::REQUEST_FAILED));
}

Log& AnalyticsServiceOrvane::log() {
    static Log& log = Log::use(LogClass("orvane.multiplatform.analytics.services.AnalyticsServiceOrvane"));
    return log;
}

} // namespace orvane
