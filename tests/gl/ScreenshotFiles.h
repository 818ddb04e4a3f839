// Shared by the screenshot tests: where the fixture pack and the goldens lie, reading a fixture, the
// test chest's atlas, and holding a capture against its golden (with ORVANE_UPDATE_GOLDENS set, the
// capture becomes the golden).
#pragma once

#include "runtime/display/BitmapData.h"
#include "runtime/display/ConcreteTexture.h"
#include "runtime/display/Texture.h"
#include "runtime/display/TextureAtlas.h"
#include "screenshot/GoldenCheck.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace screenshot_assets {

inline const std::filesystem::path kSource = ORVANE_SOURCE_ROOT;
inline const std::filesystem::path kAssets = kSource / "tests/fixtures/screenshot";

inline std::vector<std::uint8_t> readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::string readText(const std::filesystem::path& path) {
    const auto bytes = readFile(path);
    return {bytes.begin(), bytes.end()};
}

// The test chest's atlas page and regions, its pictures under "chest/".
inline std::shared_ptr<rt::TextureAtlas> chestAtlas() {
    auto page = rt::Texture::fromEncodedImage(readFile(kAssets / "SD/skeletons/chest.png"));
    return std::make_shared<rt::TextureAtlas>(page, readText(kAssets / "SD/skeletons/chest.xml"));
}

inline void expectGolden(const std::string& name, const rt::BitmapData& shot) {
    const auto golden = kSource / "tests/golden";
    if (std::getenv("ORVANE_UPDATE_GOLDENS")) {
        screenshot::GoldenCheck::update(name, shot, golden);
        return;
    }
    const auto outcome =
        screenshot::GoldenCheck::check(name, shot, golden, std::filesystem::current_path() / "screenshot-failures");
    EXPECT_TRUE(outcome.matches) << outcome.message << "\n  capture: " << outcome.capture.string()
                                 << "\n  diff: " << outcome.diff.string()
                                 << "\n  (ORVANE_UPDATE_GOLDENS=1 rewrites the golden once a change is meant)";
}

} // namespace screenshot_assets
