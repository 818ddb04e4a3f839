/*
 * Compares a capture with the stored picture of the same name and leaves files behind only when
 * they do not match. A missing or undecodable golden counts as a mismatch with its own message,
 * not as an exception, whereas a failed write throws. update() stores a capture at the path that
 * check() reads.
 */
#include "screenshot/GoldenCheck.h"

#include "runtime/display/BitmapCodec.h"
#include "runtime/display/FormatError.h"

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

namespace screenshot {

void GoldenCheck::writePng(const rt::BitmapData& bitmap, const std::filesystem::path& path) {
    const auto bytes = rt::BitmapCodec::encodePng(bitmap);
    // A bare file name has no parent path, and there is then no folder to create.
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffered bytes, so a write that fails only at that point still shows in
    // the stream state tested next.
    out.close();
    if (!out)
        throw std::runtime_error("GoldenCheck: cannot write " + path.string());
}

GoldenCheck::Outcome GoldenCheck::check(const std::string& name, const rt::BitmapData& capture,
                                        const std::filesystem::path& golden, const std::filesystem::path& out,
                                        const ImageDiff::Tolerance& tolerance) {
    Outcome o;
    const std::filesystem::path goldenPath = golden / (name + ".png");
    std::ifstream in(goldenPath, std::ios::binary);
    ImageDiff::Result diff;
    if (!in) {
        o.message = "no golden picture at " + goldenPath.string();
    } else {
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        try {
            diff = ImageDiff::compare(capture, rt::BitmapCodec::decode(bytes), tolerance);
            o.matches = diff.matches;
            o.message = diff.summary();
        } catch (const rt::FormatError& e) {
            o.message = goldenPath.string() + " is no picture: " + e.what();
        }
    }
    if (o.matches)
        return o;
    o.capture = out / (name + ".actual.png");
    writePng(capture, o.capture);
    // Without a decoded golden there was no comparison, so the diff is empty and Outcome::diff
    // stays an empty path.
    if (!diff.diff.rgba.empty()) {
        o.diff = out / (name + ".diff.png");
        writePng(diff.diff, o.diff);
    }
    return o;
}

void GoldenCheck::update(const std::string& name, const rt::BitmapData& capture, const std::filesystem::path& golden) {
    writePng(capture, golden / (name + ".png"));
}

} // namespace screenshot
