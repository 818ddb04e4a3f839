/*
 * Makes the coloured bars that stand for a teleporter's two mouths and its link. setup stores the
 * teleporter before the create methods run, so an override can read it. Under the mask each mouth
 * follows the viewport state of its own cell, so one can be hidden while the other shows; the link
 * is left as it is.
 */
#include "match3/view/game/cells/VTeleporter.h"

#include "match3/model/game/Cell.h"
#include "match3/model/game/Teleporter.h"
#include "match3/view/game/grids/VGrid.h"
#include "runtime/display/Quad.h"

namespace match3 {

namespace {

std::shared_ptr<rt::DisplayObject> mouth(std::uint32_t colour) {
    auto bar = std::make_shared<rt::Quad>(100, 12, colour);
    bar->setPivotX(50);
    bar->setPivotY(6);
    // The bar is 100 wide, so this factor makes it span one cell.
    bar->setScaleX(VGrid::CELL_SIZE / 100);
    return bar;
}

} // namespace

void VTeleporter::setup(Teleporter& shown) {
    teleporter = &shown;
    entry = createEntryDisplay();
    exit = createExitDisplay();
    link = createLinkDisplay();
}

std::shared_ptr<rt::DisplayObject> VTeleporter::createEntryDisplay() {
    return mouth(0xFF0000);
}

std::shared_ptr<rt::DisplayObject> VTeleporter::createExitDisplay() {
    return mouth(0x0000FF);
}

std::shared_ptr<rt::DisplayObject> VTeleporter::createLinkDisplay() {
    // Pivot at the middle of its left end, so that stretching and turning lay it along the link.
    auto bar = std::make_shared<rt::Quad>(100, 12, 0x0000FF);
    bar->setPivotY(6);
    bar->setAlpha(0.3);
    return bar;
}

void VTeleporter::maskOn() {
    // A missing teleporter or source cell leaves the mouth visible.
    if (entry)
        entry->setVisible(!teleporter || !teleporter->from || teleporter->from->isInViewport());
    if (exit)
        exit->setVisible(!teleporter || !teleporter->to || teleporter->to->isInViewport());
}

void VTeleporter::maskOff() {
    if (entry)
        entry->setVisible(true);
    if (exit)
        exit->setVisible(true);
}

} // namespace match3
