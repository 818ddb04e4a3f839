// Test helper: signs texts with a PEM private key (RSA, SHA-256, base64), as the billing stand-in and the
// desktop doubles do.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace devserver_test {

class TestSigner {
public:
    explicit TestSigner(const std::filesystem::path& privateKeyPem);
    ~TestSigner();
    TestSigner(const TestSigner&) = delete;
    TestSigner& operator=(const TestSigner&) = delete;

    std::string sign(std::string_view message) const;

private:
    void* key_ = nullptr;
};

} // namespace devserver_test
