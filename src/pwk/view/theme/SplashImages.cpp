/*
 * Finds a picture by name in the built-in table and decodes it on first request. The result stays
 * cached until the program ends, and later callers get the same bitmap, so a change made through
 * one pointer shows in all.
 */
#include "pwk/view/theme/SplashImages.h"

#include "pwk/view/theme/SplashImagesData.h"
#include "runtime/display/BitmapCodec.h"
#include "runtime/display/BitmapData.h"

#include <map>
#include <mutex>
#include <span>
#include <string>

namespace pwk {

std::string_view SplashImages::bytes(std::string_view name) {
    for (std::size_t i = 0; i < splash_data::count; ++i)
        if (splash_data::entries[i].name == name)
            return {reinterpret_cast<const char*>(splash_data::entries[i].bytes), splash_data::entries[i].size};
    return {};
}

std::shared_ptr<rt::BitmapData> SplashImages::image(std::string_view name) {
    static std::mutex lock;
    static std::map<std::string, std::shared_ptr<rt::BitmapData>, std::less<>> decoded;
    // Held during the decode too, so two threads asking for one picture cannot both decode it.
    const std::lock_guard<std::mutex> held(lock);
    if (const auto found = decoded.find(name); found != decoded.end())
        return found->second;
    const std::string_view stored = bytes(name);
    // A failed lookup is not cached.
    if (stored.empty())
        return nullptr;
    auto bitmap = std::make_shared<rt::BitmapData>(rt::BitmapCodec::decode(
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(stored.data()), stored.size())));
    decoded.emplace(std::string(name), bitmap);
    return bitmap;
}

} // namespace pwk
