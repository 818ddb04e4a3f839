// The microblog of the facade's `twitter` slot: its web intent page for composing a post, opened
// in the system browser with the text, link, source account and hashtags filled in.
#pragma once

#include "orvane/multiplatform/ExternalBaseAPI.h"
#include "orvane/promise/Promise.h"

#include <optional>
#include <string>

namespace orvane {

class TwitterAPI : public ExternalBaseAPI {
public:
    // The setting that holds the intent page's host, an https address such as "https://host".
    static constexpr const char* INTENT_HOST_SETTING = "microblogIntentHost";
    static constexpr const char* INTENT_PATH = "/intent/tweet";

    explicit TwitterAPI(std::optional<std::string> viaDefault = std::nullopt,
                        std::optional<std::string> hashtagsDefault = std::nullopt);

    // The account named as the source when the caller names none.
    std::optional<std::string> viaDefault;
    // Comma-separated hashtags without "#", used when the caller gives none.
    std::optional<std::string> hashtagsDefault;

    // Resolves with true at once: nothing is known of what the player does on the page.
    Promise<bool> tweet(const std::string& text, const std::string& url,
                        const std::optional<std::string>& via = std::nullopt,
                        const std::optional<std::string>& hashtags = std::nullopt, bool confirm = false);

protected:
    // The intent page's address for the parameters: each value percent-encoded in UTF-8, with only
    // letters, digits and - _ . ! ~ * ' ( ) left as they are. Empty without an intent host.
    static std::string intentAddress(const Value& params);
    // Opens the intent page; a refused or failed open is logged. `confirm` is for subclasses.
    virtual Promise<bool> showTweetDialog(const Value& params, bool confirm);
    // The post as one text: "text", " " + "url", " #" + each hashtag, " via @" + "via".
    static std::string getTweetTextFromParams(const Value& params);
    Log& log() const override;
};

} // namespace orvane
