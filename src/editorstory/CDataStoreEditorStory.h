// The editor's content store: it reads the newest versions (the drafts), saves every edited
// document as a new version and makes a consistent set of versions live. Its session opens with
// the editor credential handed over at start-up, never with the configuration's code nor the
// member's session; the credential is kept in memory only and never logged.
#pragma once

#include "match3/controller/datastore/CDataStore.h"

#include <optional>
#include <string>
#include <vector>

namespace editorstory {

class CDataStoreEditorStory : public match3::CDataStore {
public:
    static constexpr const char* SAVE_FAILED = "Could not save: errors occured:";
    static constexpr const char* PUBLISH_FAILED = "Could not publish: errors occured:";
    static constexpr const char* PUBLISH_QUESTION = "WARNING: Are you sure you want to publish the changes?";
    static constexpr const char* PROCEED_QUESTION = "Fetched latest versions. Proceed to publish?";

    explicit CDataStoreEditorStory(match3::CMain* cmain);

    // The credential the editor's session opens with; an empty one opens a session that cannot write.
    void setCredential(std::string credential) { credential_ = std::move(credential); }

    // track/assets, story/config, every loaded zone that is no placeholder and every loaded
    // chapter, all at once behind the loading modal; the first failure is shown and rejects.
    orvane::Promise<void> saveAll() override;
    // After a first question: save, read the newest version of every zone (no placeholder) and
    // chapter, ask again, then make those versions live. Any failure or refusal is shown and rejects.
    orvane::Promise<void> publishStory();

    // Whether a key prefix passes the store's key rule: letters, digits, "_", ".", "/" and "-",
    // without "..".
    static bool isValidPrefix(const std::string& prefix);

protected:
    orvane::Promise<orvane::Value> saveAssets();
    orvane::Promise<orvane::Value> saveConfig();
    // Later requests use that key prefix; throws std::logic_error for one the store's key rule refuses.
    void changePrefix(const std::string& newprefix);

    bool usesMemberSession() const override { return false; }
    std::optional<std::string> sessionCode() const override { return credential_; }

private:
    // The keys publishing covers, in order.
    std::vector<std::string> publishKeys() const;
    // The alert of a failure, a line break and the reason as text.
    void alertFailure(const char* heading, const orvane::Reason& reason) const;

    std::optional<std::string> credential_;
};

} // namespace editorstory
