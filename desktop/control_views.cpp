#include "control_views.h"

#include <algorithm>
#include <cmath>

#include <QAccessible>
#include <QCoreApplication>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QPixmapCache>
#include <QStyle>
#include <QStyleOptionButton>

#include "file_reading.h"

namespace brinemark {

namespace {

QColor toQColor(Rgb colour) { return QColor(colour.r, colour.g, colour.b); }

// What a screen reader calls a control that has no text of its own.
std::string kindName(ControlKind kind)
{
    const char* name = "Blank";
    switch (kind) {
    case ControlKind::Image: name = QT_TRANSLATE_NOOP("ControlViews", "Picture"); break;
    case ControlKind::Shape: name = QT_TRANSLATE_NOOP("ControlViews", "Panel"); break;
    case ControlKind::CheckBox: name = QT_TRANSLATE_NOOP("ControlViews", "Check box"); break;
    case ControlKind::Label: name = QT_TRANSLATE_NOOP("ControlViews", "Blank"); break;
    }
    return QCoreApplication::translate("ControlViews", name).toStdString();
}

constexpr int FramePen = 2;

// A dotted frame in the text's colour, as the keyboard's focus and a picked die show.
void drawFocusFrame(QPainter& painter, const QWidget& widget, QRect frame)
{
    painter.setPen(QPen(widget.palette().color(QPalette::WindowText), FramePen, Qt::DotLine));
    // A pen of two pixels centred on the rectangle's edges covers exactly the frame's outer ring.
    painter.drawRect(QRectF(frame).adjusted(1, 1, -1, -1));
}

// The frame's outer edge: up to `inset` pixels inside the box, but never over the text, which keeps
// clear of the frame by a pixel.
QRect frameClearOf(QRect box, QRect text, int inset)
{
    auto fit = [](int gap, int wanted) { return std::clamp(gap - FramePen - 1, 0, wanted); };
    if (text.isEmpty())
        return box.adjusted(inset, inset, -inset, -inset);
    const int x = fit(std::min(text.left() - box.left(), box.right() - text.right()), inset);
    const int y = fit(std::min(text.top() - box.top(), box.bottom() - text.bottom()), inset);
    return box.adjusted(x, y, -x, -y);
}

Qt::Alignment toQtAlignment(Align alignment)
{
    // Labels draw their text from the top, as the layout of the screens expects.
    switch (alignment) {
    case Align::Center: return Qt::AlignHCenter | Qt::AlignTop;
    case Align::Right: return Qt::AlignRight | Qt::AlignTop;
    case Align::Left: break;
    }
    return Qt::AlignLeft | Qt::AlignTop;
}

}  // namespace

std::unique_ptr<ControlView> ControlView::create(Control& control, QWidget* parent)
{
    switch (control.kind) {
    case ControlKind::Label: return std::make_unique<LabelView>(control, parent);
    case ControlKind::Image: return std::make_unique<ImageView>(control, parent);
    case ControlKind::CheckBox: return std::make_unique<CheckBoxView>(control, parent);
    case ControlKind::Shape: return std::make_unique<ShapeView>(control, parent);
    }
    return nullptr;
}

void ControlView::setFocusFrameShown(bool shown)
{
    if (shown == focusFrameShown_)
        return;
    focusFrameShown_ = shown;
    windowChanged();
    if (widget().hasFocus())
        widget().update();
}

int ControlView::toPixels(float twips) const
{
    return static_cast<int>(std::lround(twips / TwipsPerPixel * zoom_));
}

int ControlView::strokeWidth() const { return std::max(1, static_cast<int>(std::lround(zoom_))); }

void ControlView::syncCommon()
{
    QWidget& view = widget();
    // Edges are rounded, not sizes, so that neighbouring controls meet without gaps.
    const int left = toPixels(control_.Left), top = toPixels(control_.Top);
    const QRect geometry(origin_.x() + left, origin_.y() + top, toPixels(control_.Left + control_.Width) - left,
                         toPixels(control_.Top + control_.Height) - top);
    if (fresh_ || geometry != geometry_) {
        geometry_ = geometry;
        // Fixed, so that a new caption does not ask the window to lay out its children again.
        view.setFixedSize(geometry.size());
        view.move(geometry.topLeft());
    }
    if (fresh_ || control_.Enabled != enabled_) {
        enabled_ = control_.Enabled;
        view.setEnabled(enabled_);
    }
    // A screen reader reads this; a control's own name ("Label4(2)") means nothing to a player.
    // Looked at without a copy: this runs for every control at every frame.
    if (kindName_.empty())
        kindName_ = kindName(control_.kind);
    const std::string& name = !control_.Description.empty() ? control_.Description
                              : !control_.Caption.empty()   ? control_.Caption
                                                            : kindName_;
    if (fresh_ || name != accessibleName_) {
        accessibleName_ = name;
        spokenName_ = QString::fromStdString(name);
        nameUntold_ = true;
    }
    // Qt tells assistive tools of every new accessible name.
    if (nameUntold_ && (fresh_ || !control_.Changing)) {
        nameUntold_ = false;
        view.setAccessibleName(spokenName_);
    }
    if (fresh_ || control_.Visible != visible_) {
        visible_ = control_.Visible;
        view.setVisible(visible_);
    }
}

void ControlView::syncColours()
{
    if (!fresh_ && control_.ForeColor == foreColor_ && control_.BackColor == backColor_ && control_.Opaque == opaque_)
        return;
    foreColor_ = control_.ForeColor;
    backColor_ = control_.BackColor;
    opaque_ = control_.Opaque;
    QWidget& view = widget();
    QPalette palette = view.palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        palette.setColor(group, QPalette::WindowText, toQColor(foreColor_));
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(128, 128, 128));
    palette.setColor(QPalette::Window, toQColor(backColor_));
    view.setPalette(palette);
    // A check box would otherwise fill with the button colour.
    view.setBackgroundRole(QPalette::Window);
    view.setForegroundRole(QPalette::WindowText);
    view.setAutoFillBackground(opaque_);
}

bool ControlView::syncFont()
{
    if (!fresh_ && control_.font == font_ && zoom_ == fontZoom_)
        return false;
    font_ = control_.font;
    fontZoom_ = zoom_;
    QFont font(QString::fromStdString(font_.family));
    // Sized in pixels from twips (a point is 20 twips), so a desktop at another dpi keeps the layout.
    font.setPixelSize(std::max(1, toPixels(font_.points * 20.0f)));
    font.setBold(font_.bold);
    // The layout's boxes fit hinted glyph widths; unhinted text overruns some captions by a pixel.
    font.setHintingPreference(QFont::PreferFullHinting);
    designedFont_ = font;
    widget().setFont(font);
    // Found through fontconfig now, as the screen opens, not at the first caption drawn in it (a
    // die's first face), whose frame it would cost more than the drawing.
    QFontMetrics(font).height();
    return true;
}

int ControlView::fittingPixelSize(const std::function<bool(const QFont&)>& fits) const
{
    QFont font = designedFont_;
    while (font.pixelSize() > 1 && !fits(font))
        font.setPixelSize(font.pixelSize() - 1);
    return font.pixelSize();
}

void ControlView::drawAtPixelSize(int pixels)
{
    QWidget& view = widget();
    if (view.font().pixelSize() == pixels)
        return;
    QFont font = designedFont_;
    font.setPixelSize(pixels);
    view.setFont(font);
}

LabelView::LabelView(Control& control, QWidget* parent) : QLabel(parent), ControlView(control)
{
    setTextFormat(Qt::PlainText);
    setMouseTracking(true);
}

void LabelView::sync()
{
    const Control& label = control();
    if (syncFont())
        captionUnfitted_ = true;
    syncColours();
    if (fresh_ || label.Caption != caption_) {
        captionChanges_ = !fresh_;
        caption_ = label.Caption;
        captionUnfitted_ = true;
        setText(QString::fromStdString(caption_));
    }
    // The kept look covers the whole label, background included.
    if (keepsLooks() != testAttribute(Qt::WA_OpaquePaintEvent))
        setAttribute(Qt::WA_OpaquePaintEvent, keepsLooks());
    if (fresh_ || label.Alignment != alignment_) {
        alignment_ = label.Alignment;
        setAlignment(toQtAlignment(alignment_));
        lookStyleStale_ = true;
    }
    if (fresh_ || label.WordWrap != wordWrap_) {
        wordWrap_ = label.WordWrap;
        setWordWrap(wordWrap_);
        lookStyleStale_ = true;
    }
    if (fresh_ || label.Border != border_ || borderWidth_ != (border_ ? strokeWidth() : 0)) {
        border_ = label.Border;
        borderWidth_ = border_ ? strokeWidth() : 0;
        setContentsMargins(borderWidth_, borderWidth_, borderWidth_, borderWidth_);
        update();
        lookStyleStale_ = true;
    }
    const bool picked = !fresh_ && label.Highlighted && !highlighted_;
    if (fresh_ || label.Highlighted != highlighted_) {
        highlighted_ = label.Highlighted;
        update();
        lookStyleStale_ = true;
    }
    const bool pressable = label.onClick && label.TabStop;
    if (fresh_ || pressable != pressable_) {
        pressable_ = pressable;
        // Tab only: a click with the mouse leaves the keyboard's focus where it was.
        setFocusPolicy(pressable_ ? Qt::TabFocus : Qt::NoFocus);
    }
    syncCommon();
    fitCaption();
    // After the name, which now says it is picked.
    if (picked && isVisible()) {
        QAccessibleEvent focus(this, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }
    fresh_ = false;
}

// A caption that changes at every frame (a rolling die's) is fitted once it is still.
void LabelView::fitCaption()
{
    if (const Fitting room{designedPixelSize(), contentsRect().size(), wordWrap_}; room != fitted_) {
        fitted_ = room;
        captionUnfitted_ = true;
    }
    if (!captionUnfitted_ || control().Changing)
        return;
    captionUnfitted_ = false;
    drawAtPixelSize(fittingPixelSize([this](const QFont& font) { return captionFits(font); }));
}

bool LabelView::captionFits(const QFont& font) const
{
    if (text().isEmpty())
        return true;
    const QRect inside = contentsRect();
    const int flags = static_cast<int>(alignment()) | (wordWrap() ? Qt::TextWordWrap : 0);
    const QRect needed =
        QFontMetrics(font).boundingRect(QRect(inside.topLeft(), QSize(inside.width(), 100000)), flags, text());
    return needed.width() <= inside.width() && needed.height() <= inside.height();
}

bool LabelView::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Resize:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::ScreenChangeInternal: lookStyleStale_ = true; break;
    default: break;
    }
    return QLabel::event(event);
}

void LabelView::changeEvent(QEvent* event)
{
    lookStyleStale_ = true;
    QLabel::changeEvent(event);
}

void LabelView::paintEvent(QPaintEvent* event)
{
    if (!keepsLooks()) {
        QLabel::paintEvent(event);
        QPainter painter(this);
        paintFrames(painter);
        return;
    }
    if (lookStyleStale_) {
        lookStyleStale_ = false;
        lookRatio_ = devicePixelRatioF();
        lookStyleKey_ = lookStyleKey();
    }
    const QString key = lookStyleKey_ + text();
    QPixmap look;
    if (!QPixmapCache::find(key, &look)) {
        look = QPixmap::fromImage(drawLook(lookRatio_));
        QPixmapCache::insert(key, look);
    }
    QPainter(this).drawPixmap(0, 0, look);
}

// The whole look, background included, in device pixels.
QImage LabelView::drawLook(qreal ratio)
{
    QImage look((QSizeF(size()) * ratio).toSize(), QImage::Format_RGB32);
    look.setDevicePixelRatio(ratio);
    look.fill(palette().color(backgroundRole()));
    QPainter onLook(&look);
    paintCaption(onLook);
    paintFrames(onLook);
    onLook.end();
    return look;
}

QString LabelView::lookStyleKey()
{
    const QPalette::ColorGroup group = isEnabled() ? QPalette::Active : QPalette::Disabled;
    return QStringLiteral("brinemark-label %1x%2@%3 %4 %5 %6 %7 %8 %9 %10 %11|")
        .arg(width())
        .arg(height())
        .arg(lookRatio_)
        .arg(palette().color(group, QPalette::WindowText).rgba())
        .arg(palette().color(QPalette::Window).rgba())
        .arg(static_cast<int>(alignment()))
        .arg(border_ ? borderWidth_ : 0)
        .arg(wordWrap())
        .arg(highlighted_)
        .arg(wearsFocusFrame())
        .arg(font().key());
}

// The caption as the label itself draws plain text, for a painter on another device.
void LabelView::paintCaption(QPainter& painter)
{
    QStyleOption option;
    option.initFrom(this);
    const Qt::LayoutDirection direction = text().isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
    const int flags = static_cast<int>(QStyle::visualAlignment(direction, alignment())) |
                      (wordWrap() ? Qt::TextWordWrap : 0) |
                      (direction == Qt::LeftToRight ? Qt::TextForceLeftToRight : Qt::TextForceRightToLeft);
    painter.setFont(font());
    style()->drawItemText(&painter, contentsRect(), flags, option.palette, isEnabled(), text(), foregroundRole());
}

// The border and the focus frame, over the caption.
void LabelView::paintFrames(QPainter& painter)
{
    if (border_) {
        painter.setPen(QPen(Qt::black, borderWidth_));
        const qreal half = borderWidth_ / 2.0;
        painter.drawRect(QRectF(rect()).adjusted(half, half, -half, -half));
    }
    // Inside the border; a focused button wears it closer to the edge, clear of its caption.
    const int highlightInset = 2 + borderWidth_;
    if (highlighted_)
        drawFocusFrame(painter, *this, rect().adjusted(highlightInset, highlightInset, -highlightInset, -highlightInset));
    else if (wearsFocusFrame())
        drawFocusFrame(painter, *this, frameClearOf(rect(), textArea(), 2));
}

QRect LabelView::textArea() const
{
    if (text().isEmpty())
        return {};
    const int flags = static_cast<int>(alignment()) | (wordWrap() ? Qt::TextWordWrap : 0);
    return fontMetrics().boundingRect(contentsRect(), flags, text());
}

CheckBoxView::CheckBoxView(Control& control, QWidget* parent) : QCheckBox(parent), ControlView(control)
{
    setMouseTracking(true);
    setFocusPolicy(Qt::TabFocus);
}

void CheckBoxView::paintEvent(QPaintEvent*)
{
    QStyleOptionButton option;
    initStyleOption(&option);
    // A mouse player sees no focus at all, the style's own mark included.
    if (!wearsFocusFrame())
        option.state &= ~(QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange);
    QPainter painter(this);
    style()->drawControl(QStyle::CE_CheckBox, &option, &painter, this);
    // The style's own focus mark barely shows on a dark background. Around the caption, clear of
    // it and of the box.
    if (wearsFocusFrame()) {
        const QRect caption = style()->subElementRect(QStyle::SE_CheckBoxFocusRect, &option, this);
        drawFocusFrame(painter, *this, caption.adjusted(-FramePen - 1, -FramePen - 1, FramePen + 1, FramePen + 1) & rect());
    }
}

void CheckBoxView::sync()
{
    const Control& box = control();
    if (syncFont())
        fittedPixelSize_ = 0;
    syncColours();
    if (fresh_ || box.Caption != caption_) {
        caption_ = box.Caption;
        setText(QString::fromStdString(caption_));
        fittedPixelSize_ = 0;
    }
    if (box.Checked != isChecked()) {
        const QSignalBlocker quiet(this);
        setChecked(box.Checked);
    }
    syncCommon();
    if (fittedPixelSize_ != designedPixelSize() || fittedRoom_ != size()) {
        fittedPixelSize_ = designedPixelSize();
        fittedRoom_ = size();
        // The box and its caption side by side, as the style lays them out.
        drawAtPixelSize(fittingPixelSize([this](const QFont& font) {
            setFont(font);
            return sizeHint().width() <= width() && sizeHint().height() <= height();
        }));
    }
    fresh_ = false;
}

ImageView::ImageView(Control& control, QWidget* parent) : QWidget(parent), ControlView(control)
{
    setMouseTracking(true);
}

void ImageView::sync()
{
    const Control& image = control();
    if (fresh_ || image.picture != picture_) {
        picture_ = image.picture;
        scaled_ = QPixmap();
        decodedSize_ = QSize();
        update();
    }
    if (fresh_ || image.Stretch != stretch_) {
        stretch_ = image.Stretch;
        scaled_ = QPixmap();
        decodedSize_ = QSize();
        update();
    }
    syncCommon();
    fresh_ = false;
}

QRect ImageView::target() const
{
    if (stretch_)
        return rect();
    return QRect(0, 0, toPixels(picture_.widthTwips), toPixels(picture_.heightTwips));
}

void ImageView::paintEvent(QPaintEvent*)
{
    const QRect area = target();
    if (picture_.file.empty() || area.isEmpty())
        return;
    const qreal ratio = devicePixelRatioF();
    const QSize devicePixels = (QSizeF(area.size()) * ratio).toSize();
    if (devicePixels != decodedSize_) {
        decodedSize_ = devicePixels;
        // The JPEG decoder halves while it decodes: no full-size copy is ever made.
        QFile file;
        QImageReader reader;
        if (openRegularFile(file, picture_.file))
            readPicture(reader, file, picture_.file);
        reader.setScaledSize(devicePixels);
        reader.setQuality(100);  // smooth scaling for the rest of the way
        scaled_ = QPixmap::fromImage(reader.read());
        scaled_.setDevicePixelRatio(ratio);
    }
    if (!scaled_.isNull())
        QPainter(this).drawPixmap(area.topLeft(), scaled_);
}

ShapeView::ShapeView(Control& control, QWidget* parent) : QWidget(parent), ControlView(control)
{
    setMouseTracking(true);
}

void ShapeView::sync()
{
    const Control& shape = control();
    if (fresh_ || shape.BackColor != fill_ || shape.BorderColor != outline_ || shape.Opaque != opaque_) {
        fill_ = shape.BackColor;
        outline_ = shape.BorderColor;
        opaque_ = shape.Opaque;
        update();
    }
    syncCommon();
    fresh_ = false;
}

void ShapeView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (opaque_)
        painter.fillRect(rect(), toQColor(fill_));
    const int width = strokeWidth();
    const qreal half = width / 2.0;
    painter.setPen(QPen(toQColor(outline_), width));
    painter.drawRect(QRectF(rect()).adjusted(half, half, -half, -half));
}

}  // namespace brinemark
