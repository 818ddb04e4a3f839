// The configuration service of the installed app: per file, a newer copy from the server's folder,
// else the copy kept in app storage, else the packaged one, guided by the versions file and the
// record "config2".
#pragma once

#include "orvane/multiplatform/config/ConfigAPI.h"
#include "orvane/utils/LocalData.h"
#include "runtime/native/Settings.h"
#include "runtime/store/AppStorage.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace orvane {

class ConfigAPIApp : public ConfigAPI {
public:
    static constexpr const char* RECORD_NAME = "config2";
    // The setting that holds the server's configuration folder, ending with "/".
    static constexpr const char* CONFIG_URL_SETTING = "configUrl";
    static constexpr double VERSIONS_TIMEOUT = 5000;
    static constexpr double FILE_TIMEOUT = 20000;

    // Throws std::logic_error "UPDATE CONFIG CONSTRUCTOR" when configFolder holds "http". Another
    // build than the recorded one erases the stored copies and the record first. A remote folder
    // that is neither https nor http on this machine is refused (logged): nothing is then downloaded.
    // The stored copies live in the app storage of the record store.
    ConfigAPIApp(double build, std::string remoteConfigUrl, std::string configFolder = "config",
                 std::string versionFile = "versions_light.json", std::string configFile = "config.json",
                 std::shared_ptr<rt::SharedRecordStore> store = LocalData::sharedStore());
    ~ConfigAPIApp() override;

    // Rejects with the error of the first file that no copy could serve; the record is then not
    // saved, so a version downloaded meanwhile is downloaded again next time.
    Promise<Value> load() override;
    // Deletes the stored copies and empties the record.
    void clear() override;
    void dispose() override;

    const LocalData& shared() const { return shared_; }
    const std::string& localConfigUrl() const { return localConfigUrl_; }
    // False when the remote folder was refused.
    bool remoteAllowed() const { return remoteAllowed_; }

    // https to any host, or http to 127.0.0.0/8, [::1] or localhost.
    static bool isAllowedRemoteUrl(std::string_view url);
    // The remote folder from the settings; empty when not set.
    static std::string remoteConfigUrl(const rt::Settings& settings = rt::Settings::shared());

protected:
    Log& log() const override;

private:
    struct LoadState;

    bool connected() const;
    void loadLocalVersioning();
    void loadFiles(const std::shared_ptr<LoadState>& state, Value table);
    Promise<Value> loadFile(const std::string& path, const std::shared_ptr<LoadState>& state);
    void loadStored(const std::string& path, const Deferred<Value>& done);
    void loadPackaged(const std::string& path, const Deferred<Value>& done);
    void finish(const std::shared_ptr<LoadState>& state);

    // The stored copy's name in app storage.
    std::string storedName(const std::string& path) const { return configFolder_ + "/" + path; }
    void writeStored(const std::string& path, const Value& content) const;
    std::uint32_t recordVersion(const std::string& path) const;
    void setRecordVersion(const std::string& path, std::uint32_t version);
    void makeFolder(const std::string& name) const;

    double build_;
    bool remoteAllowed_ = false;
    std::string localConfigUrl_;
    LocalData shared_;
    std::optional<rt::AppStorage> storage_;
    std::shared_ptr<RemoteFolder> localFolder_;
};

} // namespace orvane
