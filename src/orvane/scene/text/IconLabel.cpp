/*
 * Lays out an icon and a label in a row, with the work put off until it is needed. Changes to the
 * children, text, alignment or size only raise a flag; drawing, measuring bounds and asking for
 * the text's right end run the placement, which clears it. The flag is mutable so that const
 * measuring can do this. Width and height are worked out from the children unless a fixed size was
 * set, and reading them does not trigger placement. Counting tweens feed the text through the same
 * setter, so each step asks for a new placement.
 */
#include "orvane/scene/text/IconLabel.h"

#include "orvane/scene/containers/Spacing.h"
#include "orvane/scene/display/Image.h"
#include "runtime/tween/Tween.h"

#include <algorithm>
#include <cstdint>

namespace orvane {

namespace {

// Cuts a size to a whole, non-negative number: 12.7 becomes 12 and -3 becomes 0. The clamp has to
// come first, since converting a negative double to an unsigned integer is undefined.
double unsignedSize(double v) {
    return static_cast<double>(static_cast<std::uint32_t>(std::max(v, 0.0)));
}

double widthOf(const std::shared_ptr<rt::DisplayObject>& o) {
    return o ? unsignedSize(Container::getWidth(*o)) : 0;
}

double heightOf(const std::shared_ptr<rt::DisplayObject>& o) {
    return o ? unsignedSize(Container::getHeight(*o)) : 0;
}

} // namespace

void IconLabel::addLabel(const std::shared_ptr<Text>& l) {
    label_ = l;
    addChild(l);
    requiresReposition_ = true;
}

void IconLabel::addIcon(const std::shared_ptr<rt::DisplayObject>& i) {
    icon_ = i;
    addChild(i);
    requiresReposition_ = true;
}

std::shared_ptr<Image> IconLabel::iconImage() const {
    return std::dynamic_pointer_cast<Image>(icon_);
}

std::optional<std::string> IconLabel::text() const {
    if (!label_)
        return std::nullopt;
    return label_->text();
}

// Without a label the value is dropped, not kept for a label added later.
void IconLabel::setText(std::string value) {
    if (label_)
        label_->setText(std::move(value));
    requiresReposition_ = true;
}

double IconLabel::textRight() const {
    if (!label_)
        return 0;
    // The label's x is only current after placement. With the label at 30 and text bounds starting
    // at 2 with width 50, the result is 82.
    reposition();
    const rt::Rectangle r = label_->textBounds();
    return label_->x() + r.x + r.width;
}

// Any string is accepted; one that is not "left", "center" or "right" places the row as left and
// leaves the label's own text alignment untouched.
void IconLabel::setHorizontalAlign(std::string align) {
    horizontalAlign_ = std::move(align);
    requiresReposition_ = true;
}

void IconLabel::setIconAlign(const std::string& align) {
    if (align != "left" && align != "right")
        return;
    iconAlign_ = align;
    requiresReposition_ = true;
}

// The gap counts only between two children: icon 20, label 50 and gap 5 give 75, while the label
// alone gives 50. A negative gap larger than the content yields 0.
double IconLabel::naturalWidth() const {
    double sum = widthOf(icon_) + widthOf(label_);
    if (icon_ && label_)
        sum += gap;
    return unsignedSize(sum);
}

double IconLabel::naturalHeight() const {
    return std::max(heightOf(icon_), heightOf(label_));
}

double IconLabel::w() const {
    return fixedWidth_ ? explicitWidth_ : naturalWidth();
}

// After this call the row keeps a fixed width, as nothing sets fixedWidth_ back; setH does the
// same for the height.
void IconLabel::setW(double value) {
    Container::setW(value);
    fixedWidth_ = true;
    requiresReposition_ = true;
}

double IconLabel::h() const {
    return fixedHeight_ ? explicitHeight_ : naturalHeight();
}

void IconLabel::setH(double value) {
    Container::setH(value);
    fixedHeight_ = true;
    requiresReposition_ = true;
}

void IconLabel::reposition() const {
    if (!requiresReposition_)
        return;
    // Cleared before the work, so a nested call made while measuring returns at once.
    requiresReposition_ = false;
    const bool labelGrows = label_ && label_->autoSizeH();
    if (label_) {
        // The alignment is also passed to the label's format, since a label wider than its text
        // has to align the text inside its own box.
        rt::TextFormat f = label_->format();
        if (horizontalAlign_ == "left" || horizontalAlign_ == "center" || horizontalAlign_ == "right") {
            f.setHorizontalAlign(horizontalAlign_);
            label_->setFormat(f);
        }
    }
    // A row as wide as its content has no spare room to distribute, so it is laid out from the
    // left. Only this local view changes; horizontalAlign_ keeps the requested value.
    std::string_view a = horizontalAlign_;
    if (!fixedWidth_ && (labelGrows || a == "center"))
        a = "left";
    // A label that does not grow takes all the room the icon leaves: a fixed width of 200 with
    // icon 30 and gap 10 gives it 160. The pair then fills the box, and the alignment shows
    // through the text format.
    if (fixedWidth_ && label_ && !labelGrows)
        label_->setWidth(icon_ ? explicitWidth_ - widthOf(icon_) - gap : explicitWidth_);

    std::shared_ptr<rt::DisplayObject> first = icon_;
    std::shared_ptr<rt::DisplayObject> second = label_;
    // From here on the code deals with the left and right child, whichever of them is the icon.
    if (iconAlign_ == "right")
        std::swap(first, second);
    // Measured only now, because the label's width may just have changed.
    const double fw = widthOf(first), sw = widthOf(second);
    const double width = w();
    if (first && second) {
        if (a == "right") {
            // With width 200, children of 30 and 50 and gap 10, the first lands at 110 and the
            // second at 150, ending on the right edge.
            first->setX(width - sw - gap - fw);
            second->setX(width - sw);
        } else if (a == "center") {
            first->setX(Spacing::integerHalf(width - fw - gap - sw));
            second->setX(first->x() + fw + gap);
        } else {
            first->setX(0);
            second->setX(fw + gap);
        }
    } else if (auto only = first ? first : second) {
        const double ow = widthOf(only);
        only->setX(a == "right" ? width - ow : a == "center" ? Spacing::integerHalf(width - ow) : 0);
    }
    // Each child is centred on its own against the row height, which without a fixed height is
    // that of the taller child.
    const double rowHeight = fixedHeight_ ? explicitHeight_ : naturalHeight();
    if (icon_)
        icon_->setY(Spacing::integerHalf(rowHeight - heightOf(icon_)));
    if (label_)
        label_->setY(Spacing::integerHalf(rowHeight - heightOf(label_)));
}

void IconLabel::render(rt::Painter& painter) {
    // Placement has to be done before the children are drawn, or they would appear at their old
    // positions.
    reposition();
    Container::render(painter);
}

rt::Rectangle IconLabel::contentBounds(const rt::Matrix& toTarget) const {
    reposition();
    return Container::contentBounds(toTarget);
}

std::shared_ptr<rt::Tween> IconLabel::count(double from, double to, double time, bool whole, Text::NumberFormat format,
                                            const TweenUtils::TweenOptions& options, double intervalS) {
    // The callback holds the row weakly; if the row is gone, a step of the tween does nothing.
    std::weak_ptr<rt::DisplayObject> self = weak_from_this();
    return TweenUtils::tweenNumber(
        this,
        [self, whole, format = std::move(format)](double value) {
            if (auto row = std::static_pointer_cast<IconLabel>(self.lock()))
                row->setText(Text::countText(value, whole, format));
        },
        from, to, time, options, intervalS);
}

std::shared_ptr<rt::Tween> IconLabel::tweenNumber(double from, double to, double time, Text::NumberFormat format,
                                                  const TweenUtils::TweenOptions& options, double intervalS) {
    return count(from, to, time, false, std::move(format), options, intervalS);
}

std::shared_ptr<rt::Tween> IconLabel::tweenInt(int from, int to, double time, Text::NumberFormat format,
                                               const TweenUtils::TweenOptions& options, double intervalS) {
    return count(from, to, time, true, std::move(format), options, intervalS);
}

// Built once on first use as a copy of the container's table with this class's entries added. The
// writer entries go through the setter methods, so setting them by name requests a placement just
// as a direct call does.
const SetterTable<IconLabel>& IconLabel::setters() {
    static const SetterTable<IconLabel> table = [] {
        SetterTable<IconLabel> t(Container::setters());
        t.field("gap", &IconLabel::gap)
            .writer("text", &IconLabel::setText)
            .writer("horizontalAlign", &IconLabel::setHorizontalAlign)
            .writer("iconAlign", &IconLabel::setIconAlign);
        return t;
    }();
    return table;
}

// Uses this class's table, which also covers the container's names, so there is no separate call
// to the base.
bool IconLabel::setProperty(std::string_view name, const Value& value) {
    return setters().apply(*this, name, value);
}

} // namespace orvane
