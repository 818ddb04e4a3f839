/*
 * Turns a chapter into a graph of pooled boxes and arrows and turns pointer input on it into calls
 * on the chapter's editor. The view does not change links itself: it asks the editor to add or
 * remove them, and the editor's and chapter's signals lead back to draw(), which rebuilds the
 * whole graph. setup() connects those signals and cleanup() has to disconnect them, since their
 * handlers hold a plain pointer to the view. A link drag runs from onDragStart() to onDragStop(),
 * with vfrom set for exactly as long as it lasts.
 */
#include "match3/view/editor/story/VEditorChapter.h"

#include "editorstory/ChapterEditor.h"
#include "match3/controller/app/CMain.h"
#include "match3/model/story/StoryChapter.h"
#include "match3/model/story/StoryParagraph.h"
#include "match3/view/editor/story/VEditorParagraphEdge.h"
#include "match3/view/editor/story/VEditorParagraphNode.h"
#include "orvane/minigames/MiniGameScene.h"
#include "orvane/minigames/seams/UiHost.h"
#include "orvane/scene/OrvaneScene.h"
#include "orvane/scene/containers/Scroller.h"
#include "orvane/scene/display/KeyboardListener.h"
#include "orvane/scene/display/TouchListener.h"
#include "runtime/display/Stage.h"
#include "runtime/display/Touch.h"
#include "runtime/display/TouchEvent.h"
#include "utils/view/vprops/VProperties.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace match3 {

VEditorChapter::VEditorChapter(CMain* cmain)
    : VContainer(cmain),
      vnodePool([cmain] { return std::make_shared<VEditorParagraphNode>(cmain, BOX_WIDTH, BOX_HEIGHT); }),
      vedgePool([cmain] { return std::make_shared<VEditorParagraphEdge>(cmain); }) {
    vpropertiesChapter = std::make_shared<utils::VProperties>(cmain, cmain->themeEditor);
    addChild(vpropertiesChapter);
    vgraph = std::make_shared<orvane::Scroller>();
    addChild(vgraph);
    vdrag = std::make_shared<VEditorParagraphEdge>(cmain);
    vdrag->setAlpha(1);
    vdrag->setTouchable(false);
    vdrag->setVisible(false);
    vgraph->addChild(vdrag);

    tl = std::make_unique<orvane::TouchListener>();
    tl->click = [this] {
        // Stays null when the listener has no event or the event has no touches; onClick() then
        // looks only for a box.
        const rt::DisplayObject* touched = nullptr;
        if (const auto* event = tl->event(); event && !event->touches().empty())
            touched = event->touches().front().target().get();
        onClick(tl->stopPoint(), touched);
    };
    tl->dragStart = [this] { onDragStart(tl->startPoint()); };
    tl->move = [this] {
        // Moves outside a drag are ignored here.
        if (tl->isDragging())
            onDragMove(tl->stopPoint());
    };
    tl->dragStop = [this] { onDragStop(tl->stopPoint()); };
    // Listening on the content rather than the scroller gives points that can be compared directly
    // with the positions of the boxes, however far the graph is scrolled.
    tl->listen(vgraph->content());
    std::shared_ptr<rt::Stage> stage;
    if (cmain->scene && cmain->scene->instance())
        stage = cmain->scene->instance()->stage();
    // Read only for the state of ctrl.
    kl = std::make_unique<orvane::KeyboardListener>(stage);
}

VEditorChapter::~VEditorChapter() = default;

// Each slot member remembers one connection, so cleanup() has to come before a setup() with
// another editor. The selection slot is connected before edit is called, so a sheet announced
// during that call already reaches select().
void VEditorChapter::setup(const std::shared_ptr<editorstory::ChapterEditor>& shown) {
    editor = shown;
    if (!editor)
        return;
    vpropertiesChapter->setup(editor->properties);
    if (editor->chapter)
        changedSlot_ = editor->chapter->signalChanged.add([this] { draw(); });
    paragraphsSlot_ = editor->signalParagraphsChanged.add([this] { draw(); });
    selectedSlot_ =
        editor->signalParagraphSelected.add([this](const std::shared_ptr<utils::Properties>& sheet) { select(sheet); });
    if (editor->chapter && !editor->chapter->paragraphs.empty() && editor->edit)
        editor->edit(editor->chapter->paragraphs.front());
}

void VEditorChapter::cleanup() {
    if (editor) {
        if (editor->chapter && changedSlot_)
            editor->chapter->signalChanged.remove(changedSlot_);
        if (paragraphsSlot_)
            editor->signalParagraphsChanged.remove(paragraphsSlot_);
        if (selectedSlot_)
            editor->signalParagraphSelected.remove(selectedSlot_);
    }
    // Zero means not connected, so a repeated cleanup() removes nothing twice.
    changedSlot_ = paragraphsSlot_ = selectedSlot_ = 0;
    if (tl)
        tl->dispose();
    if (kl)
        kl->dispose();
    VContainer::cleanup();
}

void VEditorChapter::resize(double width, double height) {
    VContainer::resize(width, height);
    // Kept because select() restacks later without being given a size.
    height_ = height;
    restack();
}

// Stacks the sheets from the top and gives the graph what is left. With a height of 900, a chapter
// sheet of 200 and a paragraph sheet of 300, the graph starts at 500 and is 400 high; when the
// sheets need more than the height, it gets 0 rather than a negative size.
void VEditorChapter::restack() {
    const double width = w();
    vpropertiesChapter->setW(width);
    double y = vpropertiesChapter->h();
    if (vpropertiesParagraph) {
        vpropertiesParagraph->setY(y);
        vpropertiesParagraph->setW(width);
        y += vpropertiesParagraph->h();
    }
    vgraph->setY(y);
    vgraph->resize(width, std::max(0.0, height_ - y));
}

// Null properties only remove the current sheet, and the graph moves up into its place.
void VEditorChapter::select(const std::shared_ptr<utils::Properties>& properties) {
    if (vpropertiesParagraph) {
        vpropertiesParagraph->removeFromParent();
        vpropertiesParagraph->dispose();
        vpropertiesParagraph.reset();
    }
    if (properties) {
        vpropertiesParagraph = std::make_shared<utils::VProperties>(cmain, cmain->themeEditor);
        vpropertiesParagraph->setup(properties);
        // Taking the graph's own index puts the sheet directly below the graph in drawing order.
        addChildAt(vpropertiesParagraph, getChildIndex(vgraph.get()));
    }
    restack();
}

void VEditorChapter::draw() {
    for (auto& [id, node] : vnodes) {
        node->setColor(VEditorParagraphNode::WHITE);
        node->removeFromParent();
        vnodePool.giveObject(node);
    }
    vnodes.clear();
    for (auto& edge : vedges) {
        edge->reset();
        edge->removeFromParent();
        // A pooled arrow must not hold on to the paragraphs it last linked.
        edge->from.reset();
        edge->to.reset();
        vedgePool.giveObject(edge);
    }
    vedges.clear();
    // The highlighted box has gone back to the pool and may come out for another paragraph.
    vselected.reset();
    if (!editor || !editor->chapter)
        return;
    const auto& paragraphs = editor->chapter->paragraphs;

    // Rows by distinct distance, in chapter order.
    int row = -1;
    // A new row starts whenever the distance differs from that of the paragraph before, so
    // paragraphs of equal distance share a row only if they are adjacent in the chapter. Rows have
    // no gaps: distances 0, 1, 1, 3 give rows 0, 1, 1, 2, and the second paragraph of distance 1
    // stands at x 510, y 160.
    unsigned column = 0;
    std::optional<unsigned> rowDistance;
    for (const auto& paragraph : paragraphs) {
        if (!rowDistance || paragraph->distance != *rowDistance) {
            rowDistance = paragraph->distance;
            ++row;
            column = 0;
        }
        auto node = vnodePool.getObject();
        node->setup(paragraph);
        node->setColor(VEditorParagraphNode::WHITE);
        node->setX(COLUMN_WIDTH * column++);
        node->setY(ROW_HEIGHT * row);
        vgraph->addChild(node);
        vnodes[paragraph->id] = node;
    }

    // One eighth of the box, in whole pixels.
    const double entry = std::floor(BOX_WIDTH / 8);
    // Arrows need a second pass, because a link can lead to a paragraph whose box comes later in
    // the list.
    for (const auto& p : paragraphs) {
        const auto from = vnodes.find(p->id);
        if (from == vnodes.end())
            continue;
        for (const auto& q : p->next) {
            const auto to = vnodes.find(q->id);
            // A link to a paragraph without a box in this chapter gets no arrow.
            if (to == vnodes.end())
                continue;
            // Computed in double, because the distances are unsigned and a link to a smaller one
            // would wrap. From distance 1 to 3 one row is skipped and the arrow shifts by 30; a
            // link back from 3 to 1 gives -3, which is raised to 0 below.
            const double skipped = static_cast<double>(q->distance) - static_cast<double>(p->distance) - 1;
            const double o = SKIP_OFFSET * std::max(0.0, skipped);
            auto edge = vedgePool.getObject();
            edge->reset();
            edge->from = p;
            edge->to = q;
            // Runs from half the height of the source box to the top edge of the target. For a
            // source at x 0 and one skipped row it starts at 0 + 56 + 30 = 86.
            edge->stretch(from->second->x() + entry + o, from->second->y() + BOX_HEIGHT / 2,
                          to->second->x() + entry + o, to->second->y());
            // At index 0 the arrows lie beneath the boxes, which therefore catch a touch first.
            vgraph->content()->addChildAt(edge, 0);
            vedges.push_back(edge);
        }
    }
    // The drag arrow stays above everything.
    vgraph->content()->addChild(vdrag);
    vgraph->update();
}

// The right and lower edges are exclusive: in the first column x 449 hits a box, while 450 to 509
// is the gap before the next one.
std::shared_ptr<VEditorParagraphNode> VEditorChapter::nodeAt(const rt::Point& point) const {
    for (const auto& [id, node] : vnodes)
        if (point.x >= node->x() && point.x < node->x() + BOX_WIDTH && point.y >= node->y() &&
            point.y < node->y() + BOX_HEIGHT)
            return node;
    return nullptr;
}

void VEditorChapter::onClick(const rt::Point& point, const rt::DisplayObject* touched) {
    if (vselected)
        vselected->setColor(VEditorParagraphNode::WHITE);
    // An arrow is touched only where no box lies over it.
    for (const auto& edge : vedges)
        if (touched && edge.get() == touched) {
            askDeletion(edge);
            return;
        }
    // Found by position, so it does not matter which child of the box was touched.
    if (const auto node = nodeAt(point)) {
        vselected = node;
        node->setColor(VEditorParagraphNode::GREEN);
        if (editor && editor->edit)
            editor->edit(node->paragraph);
    }
}

// The arrow is held weakly while the question is open. A refusal, a failed dialog or an arrow that
// has lost its ends leads to restore(), which gives it back its resting look.
void VEditorChapter::askDeletion(const std::shared_ptr<VEditorParagraphEdge>& edge) {
    edge->setColor(VEditorParagraphNode::RED);
    edge->setAlpha(1);
    if (!cmain->ui)
        return;
    std::weak_ptr<VEditorParagraphEdge> weak = edge;
    const auto restore = [weak] {
        if (const auto shown = weak.lock()) {
            shown->setColor(0xFFFFFF);
            shown->setAlpha(VEditorParagraphEdge::REST_ALPHA);
        }
    };
    cmain->ui->showConfirm("Delete?")
        .then([this, weak, restore](bool yes) {
            const auto shown = weak.lock();
            if (!yes || !shown || !shown->from || !shown->to || !editor) {
                restore();
                return;
            }
            // Removing the link can trigger draw(), which clears the ends of every arrow; these
            // copies keep both paragraphs alive during the call.
            const auto from = shown->from;
            const auto to = shown->to;
            editor->removeEdge(*from, *to);
        })
        .otherwise([restore](const orvane::Reason&) { restore(); });
}

void VEditorChapter::onDragStart(const rt::Point& start) {
    if (!orvane::KeyboardListener::ctrl())
        return;
    const auto node = nodeAt(start);
    if (!node)
        return;
    // From here on the drag is a link drag; the other two drag handlers do nothing while vfrom is
    // empty.
    vfrom = node;
    node->setColor(VEditorParagraphNode::RED);
    // Otherwise the graph would scroll along with the arrow being drawn.
    vgraph->scrollingX = false;
    vgraph->scrollingY = false;
    vdrag->setX(start.x);
    vdrag->setY(start.y);
    vdrag->readjustSize(1, vdrag->rect().height);
    vdrag->setRotation(0);
    vdrag->setVisible(true);
    vgraph->content()->addChild(vdrag);
}

void VEditorChapter::onDragMove(const rt::Point& point) {
    if (!vfrom)
        return;
    vdrag->stretch(vdrag->x(), vdrag->y(), point.x, point.y);
    auto node = nodeAt(point);
    // The source box is no target and stays red for the whole drag.
    if (node == vfrom)
        node.reset();
    if (vto && vto != node)
        vto->setColor(VEditorParagraphNode::WHITE);
    vto = node;
    if (vto)
        vto->setColor(VEditorParagraphNode::RED);
}

void VEditorChapter::onDragStop(const rt::Point& point) {
    if (!vfrom)
        return;
    const auto source = vfrom;
    const auto node = nodeAt(point);
    if (vto)
        vto->setColor(VEditorParagraphNode::WHITE);
    source->setColor(VEditorParagraphNode::WHITE);
    // The drag state is cleared and scrolling is back on before addEdge(), which can trigger a
    // redraw that returns the boxes to the pool.
    vfrom.reset();
    vto.reset();
    vdrag->setVisible(false);
    vgraph->scrollingX = true;
    vgraph->scrollingY = true;
    if (node) {
        node->setColor(VEditorParagraphNode::WHITE);
        if (editor && source->paragraph && node->paragraph)
            editor->addEdge(*source->paragraph, *node->paragraph);
    }
}

} // namespace match3
