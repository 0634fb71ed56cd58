#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <QCheckBox>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include "controls.h"
#include "platform.h"

namespace brinemark {

// A real widget that mirrors one control. sync() runs at every frame, so each view keeps the look
// it last applied and touches the widget only where the control has changed since.
class ControlView {
public:
    explicit ControlView(Control& control) : control_(control) {}
    virtual ~ControlView() = default;
    ControlView(const ControlView&) = delete;
    ControlView& operator=(const ControlView&) = delete;

    Control& control() const { return control_; }
    virtual QWidget& widget() = 0;
    // Applies what has changed since the last sync; costs one comparison when nothing has.
    virtual void sync();
    // Whether Tab stops on it and Space, Enter or an assistive tool can press it, as last synced.
    virtual bool pressable() const { return false; }
    // What a screen reader reads of it now; it is told of a change only once the name is still.
    const QString& spokenName() const { return spokenName_; }
    // The window's pixel ratio has changed: what the view keeps of its looks must be looked at
    // again.
    virtual void windowChanged() {}
    // Logical pixels per layout pixel (15 twips), and where the layout's corner stands in the
    // window; the next sync() lays the widget out anew.
    void setPlacement(double zoom, QPoint origin)
    {
        zoom_ = zoom;
        origin_ = origin;
        rescaled_ = true;
    }
    double zoom() const { return zoom_; }
    // Whether the widget with the focus wears its frame: only once the player has used the
    // keyboard in the window, so that a mouse player sees the buttons as they are drawn.
    void setFocusFrameShown(bool shown);

    // Creates the widget for the control's kind as a child of parent.
    static std::unique_ptr<ControlView> create(Control& control, QWidget* parent);

protected:
    // Brings the widget up to the control where it differs from shown().
    virtual void apply() = 0;
    // The look as last applied; what apply() changes is applied by the time it returns.
    const ControlLook& shown() const { return shown_; }
    bool fresh() const { return fresh_; }
    template <typename T>
    bool changed(T ControlLook::*field) const
    {
        return fresh_ || control_.*field != shown_.*field;
    }
    // Geometry, visibility, enabled state and accessible name, shared by every kind.
    void syncCommon();
    // Fore and back colour; a disabled control draws its text grey.
    void syncColours();
    // The control's font at the zoom; true when it has changed.
    bool syncFont();
    // The font as the control gives it, at the zoom.
    const QFont& designedFont() const { return designedFont_; }
    // A caption that does not fit its box at the designed size, as a translation can run longer
    // than the English, is drawn at the largest pixel size at which it fits.
    int fittingPixelSize(const std::function<bool(const QFont&)>& fits) const;
    void drawAtPixelSize(int pixels);
    // Focused, and the focus frame is shown in the window.
    bool wearsFocusFrame() const { return focusFrameShown_ && const_cast<ControlView*>(this)->widget().hasFocus(); }

    // Twips as logical pixels at the zoom; lines one pixel wide at 1x grow with it.
    int toPixels(float twips) const;
    int strokeWidth() const;

private:
    Control& control_;
    ControlLook shown_;
    bool fresh_ = true;  // nothing applied yet
    bool rescaled_ = true;  // placed anew since the last apply()
    double fontZoom_ = 0;
    QFont designedFont_;
    bool focusFrameShown_ = false;
    double zoom_ = 1.0;
    QPoint origin_;
    QString spokenName_;
    bool nameUntold_ = false;  // the name has changed while it was changing too fast to tell
    std::string kindName_;  // the name of a control without a text, in the player's language
};

class LabelView final : public QLabel, public ControlView {
public:
    LabelView(Control& control, QWidget* parent);
    QWidget& widget() override { return *this; }
    void sync() override;
    bool pressable() const override { return pressable_; }
    // Picked with the keyboard, which an assistive tool hears as the focus.
    bool highlighted() const { return shown().Highlighted; }
    void windowChanged() override { lookStyleStale_ = true; }
    // The pixel size the control's font asks for; the caption may be drawn smaller to fit.
    int designedPixelSize() const { return designedFont().pixelSize(); }
    // Whether the caption, in the font given, fits inside the border.
    bool captionFits(const QFont& font) const;

protected:
    void apply() override;
    // A new size, screen or focus, and changes of font, palette, style and enabled state,
    // whether the sync or Qt made them, make the looks' style stale.
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QRect textArea() const;  // where the caption is drawn
    // Where a caption's glyphs may reach, measured once per caption and style.
    QRect captionBox(const QString& caption);
    void paintCaption(QPainter& painter);
    void paintFrames(QPainter& painter);
    // An opaque label whose caption changes (a die, a score) keeps each look it has drawn, so
    // that showing one again is a copy, not a new layout of its text. Its looks differ only
    // inside their captions' boxes, so a new caption repaints only those.
    bool keepsLooks() const { return testAttribute(Qt::WA_OpaquePaintEvent); }
    // The part of a look's key that gives its style, everything besides the caption.
    QString lookStyleKey();
    QImage drawLook(qreal ratio);

    // What the caption was last fitted in: the designed size and the room inside the border.
    struct Fitting {
        int pixelSize = 0;
        QSize room;
        bool wordWrap = false;
        bool operator==(const Fitting&) const = default;
    };
    // A caption that changes at every frame (a rolling die's) is fitted once it is still.
    void fitCaption();

    // The caption shown; QLabel's own text, which it lays out anew at every change, follows a
    // rolling caption only once it settles.
    QString caption_;
    Fitting fitted_;
    bool captionUnfitted_ = true;  // the caption has changed since it was last fitted
    bool captionChanges_ = false;  // a caption has replaced the first one shown
    QString lookStyleKey_;
    qreal lookRatio_ = 1;  // device pixels per pixel, as the key has it
    QHash<QString, QRect> captionBoxes_;
    int borderWidth_ = 0;
    bool pressable_ = false;  // a label with a click handler and a Tab stop is a button
    // What the look is made from besides its caption may have changed since it was last drawn.
    // Most frames change a few captions and no style: this spares every label asking Qt for its
    // style and pixel ratio.
    bool lookStyleStale_ = true;
};

class CheckBoxView final : public QCheckBox, public ControlView {
public:
    CheckBoxView(Control& control, QWidget* parent);
    QWidget& widget() override { return *this; }
    // The player may have toggled the box since the last sync.
    void sync() override;
    bool pressable() const override { return true; }
    int designedPixelSize() const { return designedFont().pixelSize(); }

protected:
    void apply() override;
    void paintEvent(QPaintEvent* event) override;

private:
    int fittedPixelSize_ = 0;  // the designed size the caption was last fitted at
    QSize fittedRoom_;
};

// Draws a picture stretched to the box, or at its own logical size from the top-left corner.
class ImageView final : public QWidget, public ControlView {
public:
    ImageView(Control& control, QWidget* parent);
    QWidget& widget() override { return *this; }

protected:
    void apply() override;
    void paintEvent(QPaintEvent* event) override;

private:
    QRect target() const;

    // The picture decoded once, straight at the target's size in device pixels; a decode that
    // failed is not tried again at the same size.
    QPixmap scaled_;
    QSize decodedSize_;
};

// A rectangle filled with the back colour when opaque, outlined in the border colour.
class ShapeView final : public QWidget, public ControlView {
public:
    ShapeView(Control& control, QWidget* parent);
    QWidget& widget() override { return *this; }

protected:
    void apply() override;
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace brinemark
