// The Chapter tab: the chapter's sheet, the sheet of the paragraph chosen last and a scrollable
// graph of the chapter's paragraphs, one box per paragraph in rows by distance and one arrow per
// link. A click chooses a paragraph or offers a link for deletion; a ctrl drag from box to box
// links two paragraphs; any other drag scrolls.
#pragma once

#include "match3/view/editor/story/VEditorParagraphEdge.h"
#include "match3/view/editor/story/VEditorParagraphNode.h"
#include "match3/view/ui/VContainer.h"
#include "orvane/utils/ObjectPool.h"
#include "runtime/display/Point.h"
#include "runtime/signal/Signal.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace editorstory {
class ChapterEditor;
}
namespace orvane {
class KeyboardListener;
class Scroller;
class TouchListener;
} // namespace orvane
namespace rt {
class DisplayObject;
}
namespace utils {
class Properties;
class VProperties;
} // namespace utils

namespace match3 {

class VEditorChapter : public VContainer {
public:
    static constexpr double BOX_WIDTH = 450;
    static constexpr double BOX_HEIGHT = 100;
    static constexpr double ROW_HEIGHT = 160;
    static constexpr double COLUMN_WIDTH = 510;
    // Per row a link skips, its arrow moves this far right at both ends.
    static constexpr double SKIP_OFFSET = 30;

    explicit VEditorChapter(CMain* cmain);
    ~VEditorChapter() override;

    std::shared_ptr<editorstory::ChapterEditor> editor;
    std::shared_ptr<utils::VProperties> vpropertiesChapter;
    std::shared_ptr<utils::VProperties> vpropertiesParagraph;
    std::shared_ptr<orvane::Scroller> vgraph;
    std::map<std::string, std::shared_ptr<VEditorParagraphNode>> vnodes;
    std::vector<std::shared_ptr<VEditorParagraphEdge>> vedges;
    orvane::ObjectPool<VEditorParagraphNode> vnodePool;
    orvane::ObjectPool<VEditorParagraphEdge> vedgePool;
    std::shared_ptr<VEditorParagraphNode> vfrom;
    std::shared_ptr<VEditorParagraphNode> vto;
    std::shared_ptr<VEditorParagraphNode> vselected;
    std::shared_ptr<VEditorParagraphEdge> vdrag;
    std::unique_ptr<orvane::KeyboardListener> kl;
    std::unique_ptr<orvane::TouchListener> tl;

    // Shows the chapter sheet and chooses the chapter's first paragraph; draws nothing.
    void setup(const std::shared_ptr<editorstory::ChapterEditor>& shown);
    using VContainer::setup;
    void cleanup() override;
    void resize(double width, double height) override;
    // The chosen paragraph's sheet between the chapter sheet and the graph.
    void select(const std::shared_ptr<utils::Properties>& properties);
    void draw();

    // The pointer's handlers, in the graph content's units.
    void onClick(const rt::Point& point, const rt::DisplayObject* touched);
    void onDragStart(const rt::Point& start);
    void onDragMove(const rt::Point& point);
    void onDragStop(const rt::Point& point);

    // The box under the content point; none between boxes.
    std::shared_ptr<VEditorParagraphNode> nodeAt(const rt::Point& point) const;

private:
    void restack();
    void askDeletion(const std::shared_ptr<VEditorParagraphEdge>& edge);

    rt::SlotId changedSlot_ = 0;
    rt::SlotId paragraphsSlot_ = 0;
    rt::SlotId selectedSlot_ = 0;
    double height_ = 0;
};

} // namespace match3
