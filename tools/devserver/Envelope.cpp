/*
 * Builds both reply shapes as ordered JSON trees and turns either into bytes; encode alone chooses
 * the wire form, so contentType must be asked with the same flag.
 */
#include "devserver/Envelope.h"

#include "runtime/net/Amf3Encoder.h"

namespace devserver {

nlohmann::ordered_json Envelope::data(nlohmann::ordered_json value) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    out["data"] = std::move(value);
    return out;
}

nlohmann::ordered_json Envelope::error(const std::string& code, const nlohmann::ordered_json& params) {
    // A null params leaves the key out altogether.
    nlohmann::ordered_json error = {{"message", code}};
    if (!params.is_null())
        error["params"] = params;
    return {{"error", std::move(error)}};
}

std::string Envelope::encode(const nlohmann::ordered_json& envelope, bool amf) {
    return amf ? rt::Amf3Encoder::encode(envelope) : envelope.dump();
}

} // namespace devserver
