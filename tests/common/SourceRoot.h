// The repository's root folder, for tests that read fixtures and content. It comes from the build
// rather than __FILE__, which a compiler cache may make relative to the build folder.
#pragma once

#include <filesystem>

namespace testsupport {

inline std::filesystem::path sourceRoot() {
    return ORVANE_SOURCE_ROOT;
}

inline std::filesystem::path fixturesRoot() {
    return sourceRoot() / "tests" / "fixtures";
}

} // namespace testsupport
