// The splash pictures stored in the program at build time, so that the splash shows before any
// asset folder is read.
#pragma once

#include <memory>
#include <string_view>

namespace rt {
struct BitmapData;
}

namespace pwk {

class SplashImages {
public:
    SplashImages() = delete;

    // The picture of that name decoded once; none for a name the program does not hold.
    static std::shared_ptr<rt::BitmapData> image(std::string_view name);
    // The stored bytes; empty for an unknown name.
    static std::string_view bytes(std::string_view name);
};

} // namespace pwk
