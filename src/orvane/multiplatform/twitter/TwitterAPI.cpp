/*
 * Builds the address of the web page for composing a post and opens it in the system browser.
 * tweet gathers the text, link, source account and hashtags into one parameter object,
 * showTweetDialog gets the address from intentAddress, and each value is escaped on the way.
 * Failures on that path are only logged, so the promise resolves with true either way.
 * getTweetTextFromParams renders the same parameters as plain text.
 */
#include "orvane/multiplatform/twitter/TwitterAPI.h"

#include "orvane/utils/StringUtils.h"
#include "runtime/classic/SystemBrowser.h"
#include "runtime/native/Settings.h"

#include <string_view>

namespace orvane {

namespace {

// A URI component: the standard escapes, with ! * ' ( ) given back as they are.
std::string encodeComponent(std::string_view value) {
    const std::string escaped = StringUtils::urlEncode(value);
    std::string out;
    out.reserve(escaped.size());
    for (std::size_t i = 0; i < escaped.size(); ++i) {
        // An escape needs two characters after the percent sign; one too close to the end is
        // copied as it stands.
        if (escaped[i] != '%' || i + 2 >= escaped.size()) {
            out += escaped[i];
            continue;
        }
        const std::string_view code(escaped.data() + i + 1, 2);
        // "%21" becomes "!" again, while "%20" is copied whole.
        if (code == "21" || code == "2A" || code == "27" || code == "28" || code == "29")
            out += static_cast<char>(std::stoi(std::string(code), nullptr, 16));
        else
            out.append(escaped, i, 3);
        // Together with the loop's own step this passes the three characters of the escape.
        i += 2;
    }
    return out;
}

// A missing key and a value that is not a string both read as empty, so callers need only test for
// empty.
std::string textAt(const Value& params, const char* key) {
    const auto found = params.find(key);
    return found != params.end() && found->is_string() ? found->get<std::string>() : std::string();
}

} // namespace

TwitterAPI::TwitterAPI(std::optional<std::string> viaDefault, std::optional<std::string> hashtagsDefault)
    : viaDefault(std::move(viaDefault)), hashtagsDefault(std::move(hashtagsDefault)) {}

Promise<bool> TwitterAPI::tweet(const std::string& text, const std::string& url, const std::optional<std::string>& via,
                                const std::optional<std::string>& hashtags, bool confirm) {
    Value params{{"text", text}, {"url", url}};
    // An empty string from the caller still counts as given and keeps the default out.
    if (const auto& source = via ? via : viaDefault)
        params["via"] = *source;
    if (const auto& tags = hashtags ? hashtags : hashtagsDefault)
        params["hashtags"] = *tags;
    return showTweetDialog(params, confirm);
}

std::string TwitterAPI::intentAddress(const Value& params) {
    std::string host = rt::Settings::shared().get(INTENT_HOST_SETTING, "");
    // The path begins with a slash, so those ending the host are dropped to avoid a double one.
    while (!host.empty() && host.back() == '/')
        host.pop_back();
    if (host.empty())
        return {};
    std::string address = host + INTENT_PATH + "?";
    bool first = true;
    // A value that is not a string keeps its key and goes out empty.
    for (auto it = params.begin(); it != params.end(); ++it) {
        address += (first ? "" : "&") + it.key() + "=" +
                   encodeComponent(it->is_string() ? it->get<std::string>() : std::string());
        first = false;
    }
    return address;
}

Promise<bool> TwitterAPI::showTweetDialog(const Value& params, bool) {
    try {
        const std::string address = intentAddress(params);
        if (address.empty())
            log().error("showTweetDialog: no intent host in the settings");
        else if (!rt::SystemBrowser::open(address))
            log().error("showTweetDialog: the intent page was not opened");
    } catch (...) {
        log().error("showTweetDialog: failed", Log::uncaughtText(std::current_exception()));
    }
    return Promise<bool>::resolvedWith(true);
}

std::string TwitterAPI::getTweetTextFromParams(const Value& params) {
    std::string text = textAt(params, "text");
    if (const std::string url = textAt(params, "url"); !url.empty())
        text += " " + url;
    if (const std::string tags = textAt(params, "hashtags"); !tags.empty()) {
        std::size_t start = 0;
        // For "a,b" the first turn adds " #a" and moves to 2; no comma is left, so the end at 3
        // stands in, " #b" is added and start 4 ends the loop.
        while (start <= tags.size()) {
            const std::size_t comma = std::min(tags.find(',', start), tags.size());
            text += " #" + tags.substr(start, comma - start);
            start = comma + 1;
        }
    }
    if (const std::string via = textAt(params, "via"); !via.empty())
        text += " via @" + via;
    return text;
}

Log& TwitterAPI::log() const {
    static Log& log = Log::use(LogClass("orvane.multiplatform.twitter.TwitterAPI"));
    return log;
}

} // namespace orvane
