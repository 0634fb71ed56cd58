#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "accessible_views.h"
#include "control_views.h"
#include "form.h"
#include "key_list_window.h"

namespace brinemark {

// The smallest and largest zoom a window is shown at.
inline constexpr double MinimumZoom = 0.5;
inline constexpr double MaximumZoom = 3.0;

// The top-level window of one loaded form: its controls as real widgets, its input forwarded
// to the form in twips.
class FormWindow final : public QWidget {
    Q_OBJECT
public:
    // afterInput runs after every event handed to the form, to bring the windows up to date.
    FormWindow(Form& form, std::function<void()> afterInput);
    ~FormWindow() override;

    Form* form() const { return form_; }
    bool takesInput() const { return takesInput_; }

    // Brings the window and its widgets up to date with the form.
    void sync();
    // The form has been unloaded: the window forwards nothing more and no longer reads it.
    void detach();
    // Presses a button or check box as a click with the mouse would; the keyboard and
    // assistive tools press through it.
    void press(ControlView& view);

    // Logical pixels per layout pixel (15 twips). A window that takes no input stays at 1. A
    // window the player maximizes or makes full screen shows its controls at the zoom that fills
    // it instead, and takes this one's size again when restored.
    double zoom() const { return zoom_; }
    void setZoom(double zoom);
    // The window's size at a zoom, in logical pixels.
    QSize sizeAt(double zoom) const;
    // Asked of whoever keeps the zoom: a step up (+1), down (-1) or back to 1 (0), from the
    // keyboard; and the zoom a window resized by the player asks for.
    void setZoomRequests(std::function<void(int step)> stepped, std::function<void(double zoom)> resized);
    // Told of the window manager's frame around the window (its width and height together) when
    // it changes.
    void setFrameSeen(std::function<void(QSize frame)> seen) { frameSeen_ = std::move(seen); }

    // The widget that shows the control, or none.
    QWidget* widgetOf(const Control& control) const
    {
        const auto view = viewFor_.find(&control);
        return view != viewFor_.end() ? &view->second->widget() : nullptr;
    }
    // Whether the player has used the keyboard in the window, which shows the focus frame.
    bool keyboardUsed() const { return keyboardUsed_; }
    // With a backdrop the window fills the screen in the backdrop's colour and shows its controls
    // where the layout places them on the display, at the window's zoom: one window, which no
    // window manager or compositor can stack under a backdrop. Without one it stands on the
    // desktop again.
    void setBackdrop(std::optional<Rgb> colour);
    bool onBackdrop() const { return backdrop_.has_value() && takesInput_; }
    // Where the screen itself is drawn in the window, in logical pixels.
    QRect screenArea() const { return QRect(origin_, sizeAt(shownZoom_)); }

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // Tab and Shift+Tab go through the window's stops in reading order.
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // The widgets Tab stops on now, top to bottom and left to right.
    std::vector<QWidget*> tabStops() const;
    // As the window opens, the keyboard starts where its screen asks.
    void focusFirstStop();
    // A button that lost the focus by being disabled or hidden takes it back once it can be
    // pressed, unless the player has moved the focus meanwhile.
    void giveFocusBack();
    QRect placement() const;
    void syncWindow();
    void viewsWindowChanged();
    void addMissingViews();
    void syncStacking();
    bool forwardMouse(Control& control, QWidget& view, QEvent* event);
    bool keyPressed(const QKeyEvent& event);
    void checkBoxClicked(Control& control, bool checked);
    void settle();
    void speakAnnouncements();
    bool zoomKey(const QKeyEvent& event);
    // F1 opens the list of keys beside the window, or closes the one open.
    bool keyListKey(const QKeyEvent& event);
    // Beside the window, or over its free space, covering none of what the screen keeps clear.
    void placeKeyList();
    void resizeSettled();
    // Maximized or full screen: the window manager gives the size.
    bool filling() const;
    void fillWindow();
    void showControlsAt(double zoom, QPoint origin);
    void placeControls(double zoom, QPoint origin);
    // Where the controls' corner stands on the backdrop: the layout's place on the display.
    QPoint originOnBackdrop() const;
    void syncColours();
    void reportFrame();
    void noteKey(const QKeyEvent& event);

    Form* form_;
    std::function<void()> afterInput_;
    std::vector<std::unique_ptr<ControlView>> views_;
    std::unordered_map<const QObject*, ControlView*> viewOf_;
    std::unordered_map<const Control*, ControlView*> viewFor_;
    std::vector<Control*> stacking_;
    QPointer<QWidget> focusReturnsTo_;
    ReaderNotice* readerNotice_;
    // Until the window is first active, a reader follows another one: nothing is kept to tell,
    // since the controls show what happened meanwhile.
    bool heardByReader_ = false;
    QStringList announcements_;  // made since the last sync
    QPointer<KeyListWindow> keyList_;
    QRect keyListBeside_;  // this window's frame and zoom when the list was last placed
    double keyListZoom_ = 0;

    bool fresh_ = true;
    bool keyboardUsed_ = false;
    std::string caption_;
    Rgb backColor_;
    std::optional<Rgb> backdrop_;
    std::optional<Rgb> shownSurround_;  // the window's own colour around the controls, as last synced
    QRect backdropScreen_;  // the display the window was last made to fill
    QRect geometry_;
    bool borderless_ = false;
    bool takesInput_ = true;
    qreal pixelRatio_ = 0;  // as last synced

    double zoom_ = 1.0;
    double shownZoom_ = 1.0;  // the controls', which differs from zoom_ while filling
    QPoint origin_;           // where the controls' corner stands: off the window's while filling
    QSize frame_;
    std::function<void(QSize)> frameSeen_;
    std::function<void(int)> zoomStepped_;
    std::function<void(double)> zoomResized_;
    bool resizedByPlayer_ = false;  // until the drag of the frame stops
    bool restoring_ = false;        // from maximized or full screen, until the sizes settle
    QTimer resizeSettle_;
};

}  // namespace brinemark
