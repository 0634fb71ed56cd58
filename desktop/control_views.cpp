#include "control_views.h"

#include <algorithm>
#include <cmath>
#include <utility>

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

void ControlView::sync()
{
    if (!fresh_ && !rescaled_ && control_ == shown_)
        return;
    apply();
    shown_ = control_;
    fresh_ = false;
    rescaled_ = false;
}

void ControlView::syncCommon()
{
    QWidget& view = widget();
    if (rescaled_ || changed(&ControlLook::Left) || changed(&ControlLook::Top) || changed(&ControlLook::Width) ||
        changed(&ControlLook::Height)) {
        // Edges are rounded, not sizes, so that neighbouring controls meet without gaps.
        const int left = toPixels(control_.Left), top = toPixels(control_.Top);
        // Fixed, so that a new caption does not ask the window to lay out its children again.
        view.setFixedSize(toPixels(control_.Left + control_.Width) - left, toPixels(control_.Top + control_.Height) - top);
        view.move(origin_.x() + left, origin_.y() + top);
    }
    if (changed(&ControlLook::Enabled))
        view.setEnabled(control_.Enabled);
    // A screen reader reads this; a control's own name ("Label4(2)") means nothing to a player.
    if (changed(&ControlLook::Description) || changed(&ControlLook::Caption)) {
        if (kindName_.empty())
            kindName_ = kindName(control_.kind);
        const std::string& name = !control_.Description.empty() ? control_.Description
                                  : !control_.Caption.empty()   ? control_.Caption
                                                                : kindName_;
        if (QString spoken = QString::fromStdString(name); fresh_ || spoken != spokenName_) {
            spokenName_ = std::move(spoken);
            nameUntold_ = true;
        }
    }
    // Qt tells assistive tools of every new accessible name.
    if (nameUntold_ && (fresh_ || !control_.Changing)) {
        nameUntold_ = false;
        view.setAccessibleName(spokenName_);
    }
    if (changed(&ControlLook::Visible))
        view.setVisible(control_.Visible);
}

void ControlView::syncColours()
{
    if (!changed(&ControlLook::ForeColor) && !changed(&ControlLook::BackColor) && !changed(&ControlLook::Opaque))
        return;
    QWidget& view = widget();
    QPalette palette = view.palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        palette.setColor(group, QPalette::WindowText, toQColor(control_.ForeColor));
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(128, 128, 128));
    palette.setColor(QPalette::Window, toQColor(control_.BackColor));
    view.setPalette(palette);
    // A check box would otherwise fill with the button colour.
    view.setBackgroundRole(QPalette::Window);
    view.setForegroundRole(QPalette::WindowText);
    view.setAutoFillBackground(control_.Opaque);
}

bool ControlView::syncFont()
{
    if (!changed(&ControlLook::font) && zoom_ == fontZoom_)
        return false;
    fontZoom_ = zoom_;
    const Font& wanted = control_.font;
    QFont font(QString::fromStdString(wanted.family));
    // Sized in pixels from twips (a point is 20 twips), so a desktop at another dpi keeps the layout.
    font.setPixelSize(std::max(1, toPixels(wanted.points * 20.0f)));
    font.setBold(wanted.bold);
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
    const bool pressable = label.onClick && label.TabStop;
    if (fresh() || pressable != pressable_) {
        pressable_ = pressable;
        // Tab only: a click with the mouse leaves the keyboard's focus where it was.
        setFocusPolicy(pressable_ ? Qt::TabFocus : Qt::NoFocus);
    }
    const bool picked = !fresh() && label.Highlighted && !shown().Highlighted;
    ControlView::sync();
    // Once the name says it is picked.
    if (picked && isVisible()) {
        QAccessibleEvent focus(this, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }
}

void LabelView::apply()
{
    const Control& label = control();
    if (syncFont())
        captionUnfitted_ = true;
    syncColours();
    if (changed(&ControlLook::Alignment)) {
        setAlignment(toQtAlignment(label.Alignment));
        lookStyleStale_ = true;
    }
    if (changed(&ControlLook::WordWrap)) {
        setWordWrap(label.WordWrap);
        lookStyleStale_ = true;
    }
    if (const int width = label.Border ? strokeWidth() : 0; fresh() || width != borderWidth_) {
        borderWidth_ = width;
        setContentsMargins(borderWidth_, borderWidth_, borderWidth_, borderWidth_);
        update();
        lookStyleStale_ = true;
    }
    if (changed(&ControlLook::Highlighted)) {
        update();
        lookStyleStale_ = true;
    }
    if (changed(&ControlLook::Caption)) {
        captionChanges_ = !fresh();
        captionUnfitted_ = true;
        const QString previous = std::exchange(caption_, QString::fromStdString(label.Caption));
        // A focus frame keeps clear of the caption, so it moves with it.
        if (keepsLooks() && !lookStyleStale_ && !wearsFocusFrame())
            update(captionBox(previous) | captionBox(caption_));
        else
            update();
    }
    // The kept look covers the whole label, background included.
    if (const bool keeps = captionChanges_ && label.Opaque; keeps != keepsLooks()) {
        setAttribute(Qt::WA_OpaquePaintEvent, keeps);
        update();
    }
    if (!(keepsLooks() && label.Changing) && text() != caption_)
        setText(caption_);
    syncCommon();
    fitCaption();
}

void LabelView::fitCaption()
{
    if (const Fitting room{designedPixelSize(), contentsRect().size(), wordWrap()}; room != fitted_) {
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
        if (QString key = lookStyleKey(); key != lookStyleKey_) {
            lookStyleKey_ = std::move(key);
            captionBoxes_.clear();
        }
    }
    const QString key = lookStyleKey_ + caption_;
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
        .arg(borderWidth_)
        .arg(wordWrap())
        .arg(shown().Highlighted)
        .arg(wearsFocusFrame())
        .arg(font().key());
}

// The caption as the label itself draws plain text, for a painter on another device.
void LabelView::paintCaption(QPainter& painter)
{
    QStyleOption option;
    option.initFrom(this);
    const Qt::LayoutDirection direction = caption_.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
    const int flags = static_cast<int>(QStyle::visualAlignment(direction, alignment())) |
                      (wordWrap() ? Qt::TextWordWrap : 0) |
                      (direction == Qt::LeftToRight ? Qt::TextForceLeftToRight : Qt::TextForceRightToLeft);
    painter.setFont(font());
    style()->drawItemText(&painter, contentsRect(), flags, option.palette, isEnabled(), caption_, foregroundRole());
}

// The border and the focus frame, over the caption.
void LabelView::paintFrames(QPainter& painter)
{
    if (borderWidth_ > 0) {
        painter.setPen(QPen(Qt::black, borderWidth_));
        const qreal half = borderWidth_ / 2.0;
        painter.drawRect(QRectF(rect()).adjusted(half, half, -half, -half));
    }
    // Inside the border; a focused button wears it closer to the edge, clear of its caption.
    const int highlightInset = 2 + borderWidth_;
    if (shown().Highlighted)
        drawFocusFrame(painter, *this, rect().adjusted(highlightInset, highlightInset, -highlightInset, -highlightInset));
    else if (wearsFocusFrame())
        drawFocusFrame(painter, *this, frameClearOf(rect(), textArea(), 2));
}

QRect LabelView::textArea() const
{
    if (caption_.isEmpty())
        return {};
    const int flags = static_cast<int>(alignment()) | (wordWrap() ? Qt::TextWordWrap : 0);
    return fontMetrics().boundingRect(contentsRect(), flags, caption_);
}

QRect LabelView::captionBox(const QString& caption)
{
    if (const auto found = captionBoxes_.constFind(caption); found != captionBoxes_.cend())
        return *found;
    const int flags = static_cast<int>(alignment()) | (wordWrap() ? Qt::TextWordWrap : 0);
    const QFontMetrics metrics = fontMetrics();
    QRect box = metrics.boundingRect(contentsRect(), flags, caption);
    // On one line, the glyphs' own extent from where the line starts: a die's digit covers a
    // third of its line. A margin around it for the smoothed edges.
    if (!wordWrap() && !caption.contains(QLatin1Char('\n')))
        box = metrics.tightBoundingRect(caption).translated(box.left(), box.top() + metrics.ascent());
    return *captionBoxes_.insert(caption, box.adjusted(-2, -2, 2, 2) & rect());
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
    if (control().Checked != isChecked()) {
        const QSignalBlocker quiet(this);
        setChecked(control().Checked);
    }
    ControlView::sync();
}

void CheckBoxView::apply()
{
    if (syncFont())
        fittedPixelSize_ = 0;
    syncColours();
    if (changed(&ControlLook::Caption)) {
        setText(QString::fromStdString(control().Caption));
        fittedPixelSize_ = 0;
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
}

ImageView::ImageView(Control& control, QWidget* parent) : QWidget(parent), ControlView(control)
{
    setMouseTracking(true);
}

void ImageView::apply()
{
    if (changed(&ControlLook::picture) || changed(&ControlLook::Stretch)) {
        scaled_ = QPixmap();
        decodedSize_ = QSize();
        update();
    }
    syncCommon();
}

QRect ImageView::target() const
{
    if (shown().Stretch)
        return rect();
    return QRect(0, 0, toPixels(shown().picture.widthTwips), toPixels(shown().picture.heightTwips));
}

void ImageView::paintEvent(QPaintEvent*)
{
    const QRect area = target();
    const Picture& picture = shown().picture;
    if (picture.file.empty() || area.isEmpty())
        return;
    const qreal ratio = devicePixelRatioF();
    const QSize devicePixels = (QSizeF(area.size()) * ratio).toSize();
    if (devicePixels != decodedSize_) {
        decodedSize_ = devicePixels;
        // The JPEG decoder halves while it decodes: no full-size copy is ever made.
        QFile file;
        QImageReader reader;
        if (openRegularFile(file, picture.file))
            readPicture(reader, file, picture.file);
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

void ShapeView::apply()
{
    if (changed(&ControlLook::BackColor) || changed(&ControlLook::BorderColor) || changed(&ControlLook::Opaque))
        update();
    syncCommon();
}

void ShapeView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (shown().Opaque)
        painter.fillRect(rect(), toQColor(shown().BackColor));
    const int width = strokeWidth();
    const qreal half = width / 2.0;
    painter.setPen(QPen(toQColor(shown().BorderColor), width));
    painter.drawRect(QRectF(rect()).adjusted(half, half, -half, -half));
}

}  // namespace brinemark
