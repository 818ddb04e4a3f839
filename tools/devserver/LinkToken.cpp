/*
 * Writes and reads signed link tokens of the form base64(record) "." signature. record() builds
 * the bytes to sign and text() joins them with the signature made elsewhere. read() goes the other
 * way: it splits, decodes, has the signature checked over the decoded bytes, and only then takes
 * the fields apart. The order of fields in record() and the positions used in read() must change
 * together.
 */
#include "devserver/LinkToken.h"

#include "devserver/SignatureVerifier.h"

#include <array>
#include <charconv>
#include <vector>

namespace devserver {

namespace {

// The length counts bytes, not characters: "link" becomes "4:link" and an empty value "0:".
void field(std::string& out, std::string_view value) {
    out += std::to_string(value.size());
    out += ':';
    out += value;
}

std::string base64(std::string_view bytes) {
    static constexpr char table[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    std::size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        // The casts to an unsigned byte keep bytes of 128 and up from being sign-extended into the
        // neighbouring bits.
        const unsigned v = unsigned(std::uint8_t(bytes[i])) << 16 | unsigned(std::uint8_t(bytes[i + 1])) << 8 |
                           std::uint8_t(bytes[i + 2]);
        out += {table[v >> 18], table[v >> 12 & 63], table[v >> 6 & 63], table[v & 63]};
    }
    // One byte left over gives two letters and "==", two give three letters and "=": "a" becomes
    // "YQ==".
    if (i < bytes.size()) {
        unsigned v = unsigned(std::uint8_t(bytes[i])) << 16;
        if (i + 1 < bytes.size())
            v |= unsigned(std::uint8_t(bytes[i + 1])) << 8;
        out += {table[v >> 18], table[v >> 12 & 63], i + 1 < bytes.size() ? table[v >> 6 & 63] : '=', '='};
    }
    return out;
}

// Reads the fields of a record, all of it and nothing more; false for anything that breaks the format.
bool fields(std::string_view record, std::array<std::string_view, 6>& out) {
    std::size_t pos = 0;
    for (std::string_view& f : out) {
        // A length has one to four digits, enough for maxFieldBytes.
        const std::size_t colon = record.find(':', pos);
        if (colon == std::string_view::npos || colon == pos || colon - pos > 4)
            return false;
        const std::string_view digits = record.substr(pos, colon - pos);
        // Each length has one spelling: "0" passes, "04" does not.
        if (digits.size() > 1 && digits[0] == '0')
            return false;
        std::size_t length = 0;
        const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), length);
        // The length is held against the bytes left after the colon, so pos never passes the end
        // of the record.
        if (ec != std::errc() || end != digits.data() + digits.size() || length > LinkToken::maxFieldBytes ||
            length > record.size() - colon - 1)
            return false;
        f = record.substr(colon + 1, length);
        pos = colon + 1 + length;
    }
    return pos == record.size();
}

} // namespace

std::string LinkToken::record() const {
    std::string out;
    field(out, KIND);
    field(out, service);
    field(out, login);
    field(out, audience);
    field(out, std::to_string(issuedAtMs));
    field(out, nonce);
    return out;
}

std::string LinkToken::text(const std::string& record, const std::string& signatureBase64) {
    return base64(record) + "." + signatureBase64;
}

std::optional<LinkToken> LinkToken::read(std::string_view token, const SignatureVerifier& verifier) {
    const std::size_t dot = token.find('.');
    if (dot == std::string_view::npos || token.find('.', dot + 1) != std::string_view::npos)
        return std::nullopt;
    std::string record;
    if (!SignatureVerifier::decodeBase64(token.substr(0, dot), record) ||
        !verifier.verify(record, token.substr(dot + 1)))
        return std::nullopt;
    std::array<std::string_view, 6> f;
    if (!fields(record, f) || f[0] != KIND)
        return std::nullopt;
    LinkToken out;
    const std::string_view issued = f[4];
    const auto [end, ec] = std::from_chars(issued.data(), issued.data() + issued.size(), out.issuedAtMs);
    // from_chars accepts a minus sign, hence the test for negatives. The audience may be empty,
    // but service and login may not, and the nonce needs 16 bytes. The audience and the age of the
    // token are not judged here; the caller gets them as they are.
    if (issued.empty() || ec != std::errc() || end != issued.data() + issued.size() || out.issuedAtMs < 0 ||
        (issued.size() > 1 && issued[0] == '0') || f[1].empty() || f[2].empty() || f[5].size() < 16)
        return std::nullopt;
    // The views in f point into the local record, so the fields are copied out before it goes
    // away.
    out.service = f[1];
    out.login = f[2];
    out.audience = f[3];
    out.nonce = f[5];
    return out;
}

} // namespace devserver
