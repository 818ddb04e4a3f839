// One link's arrow in the chapter graph: the editor atlas's "arrow" stretched along its length, its
// pivot at the left end, vertically centred.
#pragma once

#include "runtime/display/Image.h"
#include "runtime/display/Rectangle.h"

#include <cstdint>
#include <memory>

namespace match3 {

class CMain;
class StoryParagraph;

class VEditorParagraphEdge : public rt::Image {
public:
    // The stretched centre cell of the arrow's picture.
    static constexpr rt::Rectangle RECT{51, 0, 82, 40};
    static constexpr double REST_ALPHA = 0.2;

    explicit VEditorParagraphEdge(CMain* cmain);

    std::shared_ptr<StoryParagraph> from;
    std::shared_ptr<StoryParagraph> to;

    // From the pivot to the end point, turned towards it.
    void stretch(double startX, double startY, double endX, double endY);
    // Scale 1, no rotation, white at the rest alpha.
    void reset();
};

} // namespace match3
