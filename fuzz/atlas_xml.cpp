// Atlas XML over a texture of the atlas's size: the regions it names, or a FormatError and none.
#include "FuzzSupport.h"
#include "runtime/display/FormatError.h"
#include "runtime/display/SubTexture.h"
#include "runtime/display/TextureAtlas.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Built on the first input and shared by all later ones, so nothing below may alter it.
    static const auto page = fuzzing::display().texture(256, 256, 2);
    const std::string_view xml(reinterpret_cast<const char*>(data), size);
    // A fresh atlas for each input keeps one input's names out of the next one's check.
    rt::TextureAtlas atlas(page);
    try {
        atlas.addRegionsFromXml(xml);
    } catch (const rt::FormatError&) {
        // Refusal is all or nothing: if the third region is bad, the first two must be gone too.
        if (!atlas.getNames().empty()) {
            std::fprintf(stderr, "atlas_xml: a refused description left regions behind\n");
            std::abort();
        }
        return 0;
    }
    // No handler covers these reads, so an exception on accepted XML ends the run; each listed
    // name must also yield a non-null texture.
    for (const auto& name : atlas.getNames()) {
        const auto region = atlas.getTexture(name);
        (void)region->width();
        (void)region->height();
        (void)region->frameWidth();
        (void)atlas.getRegion(name);
        (void)atlas.getFrame(name);
        (void)atlas.getRotation(name);
    }
    (void)atlas.getTextures("a");
    return 0;
}
