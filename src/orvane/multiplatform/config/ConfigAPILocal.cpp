#include "orvane/multiplatform/config/ConfigAPILocal.h"

#include "orvane/Err.h"

#include <map>
#include <memory>
#include <vector>

namespace orvane {

ConfigAPILocal::ConfigAPILocal(std::string configUrl, Value versions)
    : ConfigAPI({}, std::move(configUrl), {}), localVersions_(std::move(versions)) {}

Promise<Value> ConfigAPILocal::load() {
    folder_->setUrl(configUrl_);
    std::map<std::string, Promise<Value>> loads;
    if (localVersions_.is_object()) {
        for (const auto& item : localVersions_.items()) {
            const std::string& path = item.key();
            loads.emplace(
                path, folder_->load(path, formatOf(path)).then([](const Asset& asset) { return contentOf(asset); }));
        }
    }
    std::weak_ptr<void> life = lifeToken();
    return Promise<>::all(loads).then(
        [versions = localVersions_](const std::map<std::string, Value>& contents) {
            Value result = Value::object();
            for (const auto& [path, content] : contents)
                result[resultKey(path)] = content;
            result["versions"] = versions;
            return result;
        },
        [this, life](const Reason& reason) -> Value {
            if (!life.expired())
                log().error("load failed:", reason.message());
            throw Reason(std::string(Err::LOAD_CONFIG_FAILED));
        });
}

Log& ConfigAPILocal::log() const {
    static Log& log = Log::use(LogClass("orvane.multiplatform.config.ConfigAPILocal"));
    return log;
}

} // namespace orvane
