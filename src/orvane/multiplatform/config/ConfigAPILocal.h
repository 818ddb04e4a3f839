// A configuration loader that reads every file named at the top level of a given versions object
// from one folder, under plain names; for starts that never go online.
#pragma once

#include "orvane/multiplatform/config/ConfigAPI.h"

#include <string>

namespace orvane {

class ConfigAPILocal : public ConfigAPI {
public:
    ConfigAPILocal(std::string configUrl, Value versions);

    // {file path up to its last ".": content, ..., "versions": the given object}; when any file
    // fails, rejects with "load.configFailed".
    Promise<Value> load() override;

    const Value& versions() const { return localVersions_; }

protected:
    Log& log() const override;

private:
    Value localVersions_;
};

} // namespace orvane
