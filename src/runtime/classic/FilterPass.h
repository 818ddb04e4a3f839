// Runs bitmap filters over a picture drawn by Cairo into an image group: box blurs, and shadows or
// glows made from the picture's opacity.
#pragma once

#include "runtime/classic/BitmapFilter.h"

#include <cstdint>
#include <vector>

typedef struct _cairo_pattern cairo_pattern_t;
typedef struct _cairo_surface cairo_surface_t;

namespace rt::classic {

class FilterPass {
public:
    FilterPass() = delete;

    // A new picture: the filters applied in order. Pictures that are not image groups come back
    // unchanged (as a new reference).
    static cairo_pattern_t* apply(cairo_pattern_t* picture, const std::vector<BitmapFilter>& filters);
    // Box-blurs a premultiplied ARGB image surface in place, passes times.
    static void blur(cairo_surface_t* image, double blurX, double blurY, int passes);
};

} // namespace rt::classic
