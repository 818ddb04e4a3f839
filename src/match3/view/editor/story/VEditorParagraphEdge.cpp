/*
 * Draws a link as one image laid from its start point: its width becomes the distance to the end
 * and its rotation the direction, while the scale-9 grid keeps the arrow's ends from distorting.
 */
#include "match3/view/editor/story/VEditorParagraphEdge.h"

#include "match3/controller/app/CMain.h"
#include "match3/controller/assets/CAssets.h"
#include "runtime/display/ConcreteTexture.h"
#include "runtime/display/Texture.h"

#include <cmath>

namespace match3 {

namespace {

std::shared_ptr<rt::Texture> arrowTexture(CMain* cmain) {
    std::shared_ptr<rt::Texture> texture;
    if (cmain && cmain->cassets)
        texture = cmain->cassets->getAtlasTexture("editor/editor", "arrow");
    // Without the editor's atlas the arrow is a plain band of the same size.
    if (!texture)
        texture = rt::Texture::empty(184, 40);
    return texture;
}

} // namespace

VEditorParagraphEdge::VEditorParagraphEdge(CMain* cmain) : rt::Image(arrowTexture(cmain)) {
    setScale9Grid(RECT);
    // stretch() turns the image about this pivot, so half the height keeps it centred on the line.
    setPivotY(height() / 2);
    reset();
}

void VEditorParagraphEdge::stretch(double startX, double startY, double endX, double endY) {
    setX(startX);
    setY(startY);
    // From (0, 0) to (30, 40) the width is 50 and the angle about 0.93 radians; the height stays
    // as it is.
    readjustSize(std::hypot(endX - startX, endY - startY), rect().height);
    setRotation(std::atan2(endY - startY, endX - startX));
}

void VEditorParagraphEdge::reset() {
    setScale(1);
    setRotation(0);
    setColor(0xFFFFFF);
    setAlpha(REST_ALPHA);
}

} // namespace match3
