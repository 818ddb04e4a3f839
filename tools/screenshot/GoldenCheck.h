// A capture held against its golden picture (NAME.png in the golden folder). On a mismatch the
// capture and a diff image are written beside the run's output as NAME.actual.png and NAME.diff.png.
#pragma once

#include "runtime/display/BitmapData.h"
#include "screenshot/ImageDiff.h"

#include <filesystem>
#include <string>

namespace screenshot {

class GoldenCheck {
public:
    struct Outcome {
        bool matches = false;
        std::string message;
        std::filesystem::path capture; // written on a mismatch
        std::filesystem::path diff;
    };

    GoldenCheck() = delete;

    static Outcome check(const std::string& name, const rt::BitmapData& capture, const std::filesystem::path& golden,
                         const std::filesystem::path& out, const ImageDiff::Tolerance& tolerance = {});
    // Writes the capture as the new golden picture.
    static void update(const std::string& name, const rt::BitmapData& capture, const std::filesystem::path& golden);
    static void writePng(const rt::BitmapData& bitmap, const std::filesystem::path& path);
};

} // namespace screenshot
