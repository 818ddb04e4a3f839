/*
 * Creates a uniquely named folder under the system's temporary directory and deletes it, contents
 * included, on destruction.
 */
#include "common/TempDir.h"

#include <stdexcept>
#include <stdlib.h>
#include <string>
#include <system_error>

namespace testing_support {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "orvane-test-XXXXXX").string();
    // mkdtemp replaces the X's in this buffer, so pattern then holds the real name.
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("TempDir: mkdtemp failed");
    path_ = pattern;
}

TempDir::~TempDir() {
    // Collects a failed removal instead of throwing from the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

} // namespace testing_support
