// The asset pack drawn by code: the board atlas (seven gems of distinct shapes, cells, a
// nine-slice panel, a trimmed spark, a white square), the block bitmap font, the test skeleton,
// the game's pictures and skeletons and its sounds.
// Every file by its path in the asset folder; the same build gives the same bytes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace assetgen {

class AssetPack {
public:
    using Files = std::map<std::string, std::vector<std::uint8_t>>;

    AssetPack() = delete;

    // Paths such as "SD/board.png" and "SD/fonts/block.xml".
    static Files build();
    // Writes every file under the folder, making folders as needed. Throws std::runtime_error
    // when a file cannot be written.
    static void write(const Files& files, const std::filesystem::path& folder);
    // The paths under the folder whose bytes differ from the pack's (missing ones included).
    static std::vector<std::string> differences(const Files& files, const std::filesystem::path& folder);
};

} // namespace assetgen
