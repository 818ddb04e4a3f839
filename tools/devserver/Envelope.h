// The REST reply envelope: {"data": ...} or {"error": {"message": code, "params": ...}}, written as AMF3
// when the request asked for it with amf=1, else as JSON text.
#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace devserver {

class Envelope {
public:
    static nlohmann::ordered_json data(nlohmann::ordered_json value);
    static nlohmann::ordered_json error(const std::string& code, const nlohmann::ordered_json& params = nullptr);

    static std::string encode(const nlohmann::ordered_json& envelope, bool amf);
    static const char* contentType(bool amf) { return amf ? "application/x-amf" : "application/json"; }
};

} // namespace devserver
