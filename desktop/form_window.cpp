#include "form_window.h"

#include "accessible_views.h"

#include <algorithm>
#include <cmath>

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScreen>
#include <QTimer>
#include <QWindow>

namespace brinemark {

namespace {

int toPixels(float twips) { return static_cast<int>(std::lround(twips / TwipsPerPixel)); }
int toPixels(float twips, double zoom) { return static_cast<int>(std::lround(twips / TwipsPerPixel * zoom)); }

// The zoom a player drags a window's frame to settles this long after the last change.
constexpr int ResizeSettleMs = 400;
// How long a screen reader is given to catch up with a window that has just opened: Orca dropped
// a rules page's text told at once, and spoke it told this much later.
constexpr int ReaderCatchUpMs = 600;

int buttonBits(Qt::MouseButtons buttons)
{
    return (buttons & Qt::LeftButton ? LeftButton : 0) | (buttons & Qt::RightButton ? RightButton : 0) |
           (buttons & Qt::MiddleButton ? MiddleButton : 0);
}

// The key as the screens know it, or 0 for one they never use (Tab, keys with Alt or Meta, Ctrl
// with anything but a letter).
int screenKey(const QKeyEvent& event)
{
    if (event.modifiers() & (Qt::AltModifier | Qt::MetaModifier))
        return 0;
    const int key = event.key();
    if (event.modifiers() & Qt::ControlModifier)
        return key >= Qt::Key_A && key <= Qt::Key_Z ? KeyWithCtrl | key : 0;
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return key;  // Qt's codes for these are their upper-case ASCII
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return KeyEnter;
    case Qt::Key_Escape: return KeyEscape;
    case Qt::Key_Space: return KeySpace;
    case Qt::Key_Left: return KeyLeft;
    case Qt::Key_Right: return KeyRight;
    default: return 0;
    }
}

// Controls whose boxes share a row on the screen (one starts above the other's middle) are read
// left to right; rows top to bottom.
std::vector<const Control*> inReadingOrder(std::vector<const Control*> controls)
{
    std::stable_sort(controls.begin(), controls.end(), [](const Control* a, const Control* b) { return a->Top < b->Top; });
    std::vector<std::pair<int, const Control*>> rows;
    int row = -1;
    float rowMiddle = 0;
    for (const Control* control : controls) {
        if (row < 0 || control->Top >= rowMiddle) {
            ++row;
            rowMiddle = control->Top + control->Height / 2;
        }
        rows.emplace_back(row, control);
    }
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first < b.first : a.second->Left < b.second->Left;
    });
    std::vector<const Control*> ordered;
    for (const auto& [_, control] : rows)
        ordered.push_back(control);
    return ordered;
}

Qt::WindowFlags flagsFor(bool borderless, bool takesInput)
{
    Qt::WindowFlags flags = Qt::Window;
    if (borderless)
        flags |= Qt::FramelessWindowHint;
    if (!takesInput)
        flags |= Qt::WindowDoesNotAcceptFocus | Qt::WindowTransparentForInput;
    return flags;
}

}  // namespace

FormWindow::FormWindow(Form& form, std::function<void()> afterInput)
    : form_(&form), afterInput_(std::move(afterInput))
{
    setAttribute(Qt::WA_ShowWithoutActivating, !form.TakesInput);
    // The window itself holds the focus when it opens, so no button wears a focus frame until
    // Tab reaches one, unless its screen starts on its first stop; it takes no Tab stop of its own.
    setFocusPolicy(Qt::ClickFocus);
    setFocus(Qt::OtherFocusReason);
    setAutoFillBackground(true);
    installAccessibleViews();
    readerNotice_ = new ReaderNotice(*this);
    form.announcer = [this](const std::string& text) {
        if (heardByReader_)
            announcements_.append(QString::fromStdString(text));
    };
    resizeSettle_.setSingleShot(true);
    resizeSettle_.setInterval(ResizeSettleMs);
    connect(&resizeSettle_, &QTimer::timeout, this, &FormWindow::resizeSettled);
    sync();
}

FormWindow::~FormWindow()
{
    if (form_)
        form_->announcer = nullptr;
    // The views are children of this window: remove them while their filter target still exists.
    views_.clear();
}

void FormWindow::sync()
{
    if (!form_)
        return;
    form_->describe();
    syncWindow();
    addMissingViews();
    // Asked of the native window: the widget's own answer looks its screen up first, and this runs
    // at every frame.
    const QWindow* native = windowHandle();
    if (const qreal ratio = native ? native->devicePixelRatio() : devicePixelRatioF(); ratio != pixelRatio_) {
        pixelRatio_ = ratio;
        viewsWindowChanged();
    }
    for (const auto& view : views_)
        view->sync();
    syncStacking();
    // Zoomed, or moved to a display of another size: the list of keys finds its place again.
    if (keyList_ && keyList_->isVisible() && (frameGeometry() != keyListBeside_ || shownZoom_ != keyListZoom_))
        placeKeyList();
    if (fresh_)
        focusFirstStop();
    else
        giveFocusBack();
    fresh_ = false;
    // Last, after the focus a picked die takes.
    speakAnnouncements();
}

void FormWindow::speakAnnouncements()
{
    if (!announcements_.isEmpty())
        readerNotice_->say(spokenTogether(std::exchange(announcements_, {})));
}

void FormWindow::detach()
{
    if (form_)
        form_->announcer = nullptr;
    form_ = nullptr;
    resizeSettle_.stop();
    resizedByPlayer_ = false;
}

QSize FormWindow::sizeAt(double zoom) const
{
    if (!form_)
        return size();
    return QSize(toPixels(form_->Width, zoom), toPixels(form_->Height, zoom));
}

void FormWindow::setZoom(double zoom)
{
    if (!form_ || !form_->TakesInput)
        zoom = 1.0;
    if (zoom == zoom_)
        return;
    zoom_ = zoom;
    if (filling() && onBackdrop())
        fillWindow();
    else if (filling())
        sync();  // shown at this zoom once restored
    else
        showControlsAt(zoom_, QPoint());
}

void FormWindow::setBackdrop(std::optional<Rgb> colour)
{
    if (colour == backdrop_)
        return;
    backdrop_ = colour;
    if (!form_ || !takesInput_)
        return;
    backdropScreen_ = QRect();
    if (onBackdrop()) {
        // A window not shown yet takes its place from the widget; Qt would take a shown one out of
        // full screen for that.
        if (const QScreen* display = screen(); display && !isVisible()) {
            backdropScreen_ = display->geometry();
            setGeometry(backdropScreen_);
        }
        setWindowState(windowState() | Qt::WindowFullScreen);
    } else {
        setWindowState(windowState() & ~Qt::WindowFullScreen);
    }
    sync();
}

QPoint FormWindow::originOnBackdrop() const
{
    const QScreen* display = screen();
    return placement().topLeft() - (display ? display->geometry().topLeft() : QPoint());
}

void FormWindow::showControlsAt(double zoom, QPoint origin)
{
    placeControls(zoom, origin);
    sync();
}

void FormWindow::placeControls(double zoom, QPoint origin)
{
    if (zoom == shownZoom_ && origin == origin_)
        return;
    shownZoom_ = zoom;
    origin_ = origin;
    for (const auto& view : views_)
        view->setPlacement(shownZoom_, origin_);
    update();
}

bool FormWindow::filling() const
{
    return takesInput_ && (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen));
}

// The largest zoom at which the whole layout fits the window, centred on the window's own colour.
void FormWindow::fillWindow()
{
    const QSize base = sizeAt(1.0);
    if (!form_ || base.isEmpty())
        return;
    if (onBackdrop()) {
        showControlsAt(zoom_, originOnBackdrop());
        return;
    }
    const double fit = std::clamp(std::min(static_cast<double>(width()) / base.width(),
                                           static_cast<double>(height()) / base.height()),
                                  MinimumZoom, MaximumZoom);
    const QSize shown = sizeAt(fit);
    showControlsAt(fit, QPoint(std::max(0, (width() - shown.width()) / 2), std::max(0, (height() - shown.height()) / 2)));
}

void FormWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !heardByReader_ && form_) {
        // A reader follows the active window: it speaks for the window from now on. It drops
        // what is not focused while it catches up with a new window's many changes, so the
        // screen's contents wait until it has.
        heardByReader_ = true;
        QTimer::singleShot(ReaderCatchUpMs, this, [this] {
            if (!form_)
                return;
            form_->announceContents();
            speakAnnouncements();
        });
        return;
    }
    if (event->type() != QEvent::WindowStateChange || !form_ || !takesInput_)
        return;
    resizeSettle_.stop();
    resizedByPlayer_ = false;
    restoring_ = false;
    if (filling()) {
        fillWindow();
    } else {
        geometry_ = QRect();  // restored: the window takes its size and place again
        showControlsAt(zoom_, QPoint());
        // Sizes the window manager or compositor gives on the way back are not the player's.
        restoring_ = true;
        resizeSettle_.start();
    }
}

void FormWindow::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    reportFrame();
    if (keyList_ && keyList_->isVisible())
        placeKeyList();
}

void FormWindow::reportFrame()
{
    if (!frameSeen_ || !form_ || !takesInput_ || filling())
        return;
    const QSize frame = frameGeometry().size() - size();
    if (frame == frame_)
        return;
    frame_ = frame;
    frameSeen_(frame);
}

void FormWindow::setZoomRequests(std::function<void(int)> stepped, std::function<void(double)> resized)
{
    zoomStepped_ = std::move(stepped);
    zoomResized_ = std::move(resized);
}

// At its own size the window stands where the layout puts it; zoomed, it keeps the same centre,
// inside the screen.
QRect FormWindow::placement() const
{
    const Form& form = *form_;
    const QSize size = sizeAt(zoom_);
    if (zoom_ == 1.0)
        return QRect(QPoint(toPixels(form.Left), toPixels(form.Top)), size);
    QRect placed(QPoint(toPixels(form.Left + form.Width / 2) - size.width() / 2,
                        toPixels(form.Top + form.Height / 2) - size.height() / 2),
                 size);
    if (const QScreen* display = screen()) {
        const QRect available = display->availableGeometry();
        placed.moveRight(std::min(placed.right(), available.right()));
        placed.moveBottom(std::min(placed.bottom(), available.bottom()));
        placed.moveLeft(std::max(placed.left(), available.left()));
        placed.moveTop(std::max(placed.top(), available.top()));
    }
    return placed;
}

void FormWindow::syncWindow()
{
    const Form& form = *form_;
    if (fresh_ || form.Borderless != borderless_ || form.TakesInput != takesInput_) {
        const bool wasVisible = isVisible();
        borderless_ = form.Borderless;
        takesInput_ = form.TakesInput;
        setWindowFlags(flagsFor(borderless_, takesInput_));
        if (wasVisible)
            show();
    }
    if (fresh_ || form.Caption != caption_) {
        caption_ = form.Caption;
        QString title = QString::fromStdString(caption_);
        // Some screens have a blank title; a taskbar, a window switcher and a screen reader
        // still need a name for the window.
        if (title.trimmed().isEmpty())
            title = QApplication::applicationDisplayName();
        setWindowTitle(title);
        setAccessibleName(title);
    }
    syncColours();
    const QRect geometry = placement();
    if (filling() && onBackdrop()) {
        geometry_ = QRect();
        // Made to fill the display once, and again when it changes: without a window manager
        // nothing else would, and one that frames the window differently is left to it.
        if (const QScreen* display = screen();
            display && display->geometry() != backdropScreen_ && isVisible() && windowHandle()) {
            backdropScreen_ = display->geometry();
            windowHandle()->setGeometry(backdropScreen_);
        }
        placeControls(zoom_, originOnBackdrop());
    } else if (filling()) {
        geometry_ = QRect();  // the window manager places the window
    } else if (resizedByPlayer_) {
        geometry_ = geometry;  // the player places the window
    } else if (fresh_ || geometry != geometry_) {
        geometry_ = geometry;
        if (takesInput_) {
            // Any size, though the shape is kept: see resizeEvent().
            setMinimumSize(sizeAt(MinimumZoom));
            setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
            resize(geometry.size());
        } else {
            setFixedSize(geometry.size());
        }
        move(geometry.topLeft());
    }
}

void FormWindow::syncColours()
{
    const Rgb surround = onBackdrop() ? *backdrop_ : form_->BackColor;
    if (!fresh_ && form_->BackColor == backColor_ && surround == shownSurround_)
        return;
    backColor_ = form_->BackColor;
    shownSurround_ = surround;
    QPalette background = palette();
    background.setColor(QPalette::Window, QColor(surround.r, surround.g, surround.b));
    setPalette(background);
    update();
}

// On the backdrop the screen's own colour lies under its controls only.
void FormWindow::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    if (!onBackdrop() || !form_)
        return;
    QPainter painter(this);
    painter.fillRect(screenArea(), QColor(backColor_.r, backColor_.g, backColor_.b));
}

void FormWindow::viewsWindowChanged()
{
    for (const auto& view : views_)
        view->windowChanged();
}

void FormWindow::addMissingViews()
{
    const std::vector<Control*>& order = form_->drawingOrder();
    if (order.size() == views_.size())
        return;
    for (Control* control : order) {
        if (viewFor_.contains(control))
            continue;
        std::unique_ptr<ControlView> view = ControlView::create(*control, this);
        view->setPlacement(shownZoom_, origin_);
        view->setFocusFrameShown(keyboardUsed_);
        QWidget& widget = view->widget();
        widget.installEventFilter(this);
        // Toggled, not clicked: assistive tools toggle a check box without clicking it.
        if (auto* box = qobject_cast<QCheckBox*>(&widget))
            connect(box, &QCheckBox::toggled, this, [this, control](bool checked) { checkBoxClicked(*control, checked); });
        viewOf_[&widget] = view.get();
        viewFor_[control] = view.get();
        views_.push_back(std::move(view));
    }
}

void FormWindow::syncStacking()
{
    const std::vector<Control*>& order = form_->drawingOrder();
    if (order == stacking_)
        return;
    stacking_ = order;
    for (Control* control : order)
        viewFor_.at(control)->widget().raise();
}

void FormWindow::noteKey(const QKeyEvent& event)
{
    // A modifier alone is no use of the keyboard yet: it may begin a click with Ctrl held.
    switch (event.key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R: return;
    default: break;
    }
    if (keyboardUsed_)
        return;
    keyboardUsed_ = true;
    for (const auto& view : views_)
        view->setFocusFrameShown(true);
}

bool FormWindow::event(QEvent* event)
{
    // Before Qt's own handling of Tab, which moves the focus without a key event for the screen.
    if (event->type() == QEvent::KeyPress)
        noteKey(*static_cast<QKeyEvent*>(event));
    return QWidget::event(event);
}

bool FormWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto& key = *static_cast<QKeyEvent*>(event);
        if (viewOf_.contains(watched))
            noteKey(key);
        if (viewOf_.contains(watched) && (zoomKey(key) || keyListKey(key)))
            return true;
        if (!viewOf_.contains(watched) || screenKey(key) == 0)
            return false;  // Tab moves the focus as usual
        // Taken here whether used or not: passed on, it would reach the screen a second time.
        keyPressed(key);
        return true;
    }
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease: break;
    default: return false;
    }
    auto it = viewOf_.find(watched);
    if (it == viewOf_.end() || !form_)
        return false;
    ControlView& view = *it->second;
    // Read before forwarding: an event that unloads the screen frees its controls.
    const bool isCheckBox = view.control().kind == ControlKind::CheckBox;
    const bool handled = forwardMouse(view.control(), view.widget(), event);
    // A check box still needs the events to toggle itself.
    return handled && !isCheckBox;
}

bool FormWindow::forwardMouse(Control& control, QWidget& view, QEvent* event)
{
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const QPointF position = mouse->position();
    // The form works in twips at the layout's own size, whatever the zoom.
    const float x = static_cast<float>(position.x() * TwipsPerPixel / shownZoom_);
    const float y = static_cast<float>(position.y() * TwipsPerPixel / shownZoom_);
    const int button = buttonBits(mouse->button());
    Form& form = *form_;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (button == 0)
            return false;
        form.mouseDown(control, button, x, y);
        break;
    case QEvent::MouseMove: form.mouseMove(control, buttonBits(mouse->buttons()), x, y); break;
    case QEvent::MouseButtonRelease:
        if (button == 0)
            return false;
        form.mouseUp(control, button, x, y);
        // A check box reports its own clicks, from the keyboard too.
        if (button == LeftButton && form_ && control.kind != ControlKind::CheckBox &&
            view.rect().contains(position.toPoint()))
            form.click(control);
        break;
    default: return false;
    }
    settle();
    return true;
}

void FormWindow::checkBoxClicked(Control& control, bool checked)
{
    if (!form_)
        return;
    control.Checked = checked;
    form_->click(control);
    settle();
}

std::vector<QWidget*> FormWindow::tabStops() const
{
    std::vector<const Control*> candidates;
    for (const auto& view : views_) {
        const QWidget& widget = view->widget();
        if ((widget.focusPolicy() & Qt::TabFocus) && widget.isVisibleTo(this) && widget.isEnabled())
            candidates.push_back(&view->control());
    }
    std::vector<QWidget*> stops;
    for (const Control* control : inReadingOrder(std::move(candidates)))
        stops.push_back(&viewFor_.at(control)->widget());
    return stops;
}

void FormWindow::focusFirstStop()
{
    if (!form_->FocusOnFirstStop)
        return;
    if (const std::vector<QWidget*> stops = tabStops(); !stops.empty())
        stops.front()->setFocus(Qt::OtherFocusReason);
}

void FormWindow::giveFocusBack()
{
    QWidget* button = focusReturnsTo_;
    if (!button || focusWidget() != this || !button->isEnabled() || !button->isVisibleTo(this))
        return;
    focusReturnsTo_ = nullptr;
    button->setFocus(Qt::OtherFocusReason);
}

bool FormWindow::focusNextPrevChild(bool next)
{
    // Qt asks for the next stop when the focused button is disabled or hidden (Throw Dice after a
    // third throw). Moving on would put the next Enter on New Game or Exit: the window keeps the
    // focus until the button can be pressed again.
    if (QWidget* focused = focusWidget();
        focused && focused != this && (!focused->isEnabled() || !focused->isVisibleTo(this))) {
        focusReturnsTo_ = focused;
        setFocus(Qt::OtherFocusReason);
        return true;
    }
    focusReturnsTo_ = nullptr;
    const std::vector<QWidget*> stops = tabStops();
    if (stops.empty())
        return false;
    const auto current = std::find(stops.begin(), stops.end(), focusWidget());
    const auto count = static_cast<std::ptrdiff_t>(stops.size());
    std::ptrdiff_t index = next ? 0 : count - 1;
    if (current != stops.end())
        index = ((current - stops.begin()) + (next ? 1 : count - 1)) % count;
    stops[static_cast<size_t>(index)]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void FormWindow::closeEvent(QCloseEvent* event)
{
    // The form decides; unloading it takes the window away.
    event->ignore();
    if (!form_)
        return;
    form_->closeRequested();
    settle();
}

void FormWindow::keyPressEvent(QKeyEvent* event)
{
    if (!zoomKey(*event) && !keyListKey(*event) && !keyPressed(*event))
        QWidget::keyPressEvent(event);
}

bool FormWindow::keyListKey(const QKeyEvent& event)
{
    if (event.key() != Qt::Key_F1 || event.modifiers() != Qt::NoModifier || !form_ || !takesInput_)
        return false;
    // F1 again takes the list away, as it does from the list itself.
    if (keyList_ && keyList_->isVisible()) {
        keyList_->reject();
        return true;
    }
    if (!keyList_) {
        const KeyList keys = form_->keyList();
        if (keys.rows.empty())
            return false;
        keyList_ = new KeyListWindow(keys, this);
        if (QScreen* display = screen())
            connect(display, &QScreen::availableGeometryChanged, keyList_, [this] { placeKeyList(); });
    }
    keyList_->adjustSize();
    placeKeyList();
    keyList_->show();
    placeKeyList();  // with the list's own frame, where the platform has given it one already
    keyList_->raise();
    keyList_->activateWindow();
    return true;
}

void FormWindow::placeKeyList()
{
    const QScreen* display = screen();
    if (!keyList_ || !form_ || !display)
        return;
    // Before the list is first shown its frame is not known yet: the window manager gives it the
    // same as this window's.
    const QSize frame = keyList_->isVisible() ? keyList_->frameGeometry().size() - keyList_->size() : frame_;
    std::vector<QRect> kept;
    for (const Control* control : form_->keptClear())
        if (const QWidget* widget = widgetOf(*control); widget && widget->isVisible())
            kept.emplace_back(widget->mapToGlobal(QPoint(0, 0)), widget->size());
    keyListBeside_ = frameGeometry();
    keyListZoom_ = shownZoom_;
    // On the backdrop the window fills the display: beside the screen drawn in it.
    const QRect board = onBackdrop() ? QRect(mapToGlobal(screenArea().topLeft()), screenArea().size()) : frameGeometry();
    const QRect placed = placeBeside(keyList_->size() + frame, display->availableGeometry(), board, kept);
    if (placed.topLeft() != keyList_->pos())
        keyList_->move(placed.topLeft());
}

// Ctrl with Plus (or the Equals key it shares on many keyboards), Minus or 0.
bool FormWindow::zoomKey(const QKeyEvent& event)
{
    if (!zoomStepped_ || !form_ || !takesInput_ ||
        (event.modifiers() & ~Qt::KeypadModifier & ~Qt::ShiftModifier) != Qt::ControlModifier)
        return false;
    switch (event.key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal: zoomStepped_(1); return true;
    case Qt::Key_Minus: zoomStepped_(-1); return true;
    case Qt::Key_0: zoomStepped_(0); return true;
    default: return false;
    }
}

// The player drags the frame: the contents follow at once at the largest zoom the new size
// holds, while the window manager keeps the window where the drag has it; once the drag stops
// the window takes the shape of its contents.
void FormWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    reportFrame();
    if (keyList_ && keyList_->isVisible())
        placeKeyList();
    if (form_ && filling()) {
        fillWindow();
        return;
    }
    const QSize base = sizeAt(1.0);
    if (!form_ || !takesInput_ || !zoomResized_ || base.isEmpty() || restoring_)
        return;
    const QSize expected = sizeAt(zoom_);
    // Sizes round to whole pixels; a pixel either way is the window's own size.
    if (std::abs(width() - expected.width()) <= 1 && std::abs(height() - expected.height()) <= 1)
        return;
    resizedByPlayer_ = true;
    zoomResized_(std::min(static_cast<double>(width()) / base.width(), static_cast<double>(height()) / base.height()));
    resizeSettle_.start();
}

void FormWindow::resizeSettled()
{
    resizedByPlayer_ = false;
    restoring_ = false;
    if (form_ && size() != sizeAt(zoom_))
        resize(sizeAt(zoom_));
}

// The screen sees every key first, so Space still throws on a board; a Space or Enter it leaves
// presses the button with the focus.
bool FormWindow::keyPressed(const QKeyEvent& event)
{
    const int key = screenKey(event);
    if (!form_ || key == 0)
        return false;
    if (form_->keyPress(key)) {
        settle();
        return true;
    }
    if (key != KeySpace && key != KeyEnter)
        return false;
    const auto focused = viewOf_.find(QApplication::focusWidget());
    if (focused == viewOf_.end() || !focused->second->pressable())
        return false;
    press(*focused->second);
    return true;
}

void FormWindow::press(ControlView& view)
{
    if (!form_ || !view.pressable() || !view.widget().isEnabled())
        return;
    // A check box toggles itself and reports the click like a click with the mouse.
    if (auto* box = qobject_cast<QCheckBox*>(&view.widget())) {
        box->click();
        return;
    }
    form_->click(view.control());
    settle();
}

void FormWindow::settle()
{
    if (afterInput_)
        afterInput_();
    else
        sync();
}

}  // namespace brinemark
