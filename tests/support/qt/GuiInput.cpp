// The test input on Qt: QTest's events given to the top-level QWindow, where the toolkit's
// own input arrives.
#include "support/GuiInput.h"

#include <QApplication>
#include <QExposeEvent>
#include <QCursor>
#include <QMenu>
#include <QMenuBar>
#include <QSlider>
#include <QStyle>
#include <QScreen>
#include <QStyleOptionSlider>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

#include "gui/Gadget.h"
#include "gui/Window.h"
#include "platform/UiTesting.h"
#include "platform/qt/QtApp.h"

namespace testing_support {
namespace {

QWidget* HandleWidget(std::intptr_t handle) {
    return static_cast<QWidget*>(platform::HandleWidget(handle));
}

QWidget* GadgetWidget(std::int32_t number) { return HandleWidget(gui::GadgetHandleOf(number)); }

QWindow* TopQWindow(std::int32_t window) {
    return static_cast<QWindow*>(platform::TopLevelQWindow(gui::WindowHandleOf(window)));
}

QWidget* TopWidget(std::int32_t window) {
    return static_cast<QWidget*>(platform::TopLevelWidget(gui::WindowHandleOf(window)));
}

QPoint ToQt(Point point) { return {point.x(), point.y()}; }
Point FromQt(QPoint point) { return {point.x(), point.y()}; }

// A point of a window's client area in the coordinates of its top-level QWindow.
QPoint ClientToWindow(std::int32_t window, Point client) {
    // mapTo walks the parent chain from the client widget up to the top-level widget, so the point
    // comes out in the top-level QWindow's coordinates, where QTest delivers mouse events.
    return HandleWidget(gui::WindowHandleOf(window))->mapTo(TopWidget(window), ToQt(client));
}

// Any value not listed here, Left included, becomes the left button.
Qt::MouseButton QtButton(Button button) {
    switch (button) {
        case Button::Right:
            return Qt::RightButton;
        case Button::Middle:
            return Qt::MiddleButton;
        case Button::Left:
            break;
    }
    return Qt::LeftButton;
}

// Each of the three modifier bits adds its toolkit modifier independently; no other bits are
// looked at.
Qt::KeyboardModifiers QtModifiers(Modifiers modifiers) {
    Qt::KeyboardModifiers qt;
    if (modifiers & kShift) qt |= Qt::ShiftModifier;
    if (modifiers & kControl) qt |= Qt::ControlModifier;
    if (modifiers & kAlt) qt |= Qt::AltModifier;
    return qt;
}

// The toolkit's key for a virtual key; the keypad's keys carry the keypad modifier.
Qt::Key QtKey(int key, Qt::KeyboardModifiers* modifiers) {
    // Letters and digits pass through unchanged because the toolkit's codes for 'A' to 'Z' and '0'
    // to '9' equal their ASCII values; lower-case letters do not take this path.
    if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) return static_cast<Qt::Key>(key);
    // The ten keypad digits map to the ordinary digit keys plus the keypad modifier, for example
    // KEYCODE_NUMPAD_0 + 7 becomes Qt::Key_7 with Qt::KeypadModifier.
    if (key >= gui::KEYCODE_NUMPAD_0 && key <= gui::KEYCODE_NUMPAD_0 + 9) {
        *modifiers |= Qt::KeypadModifier;
        return static_cast<Qt::Key>(Qt::Key_0 + key - gui::KEYCODE_NUMPAD_0);
    }
    // The 24 codes from 0x70 map in order onto the function keys from F1, so 0x72 becomes
    // Qt::Key_F3.
    if (key >= 0x70 && key <= 0x87) return static_cast<Qt::Key>(Qt::Key_F1 + key - 0x70);
    // Keypad plus and minus differ from the main keyboard's only by the keypad modifier they add.
    switch (key) {
        case gui::KEYCODE_NUMPAD_PLUS:
            *modifiers |= Qt::KeypadModifier;
            return Qt::Key_Plus;
        case gui::KEYCODE_NUMPAD_MINUS:
            *modifiers |= Qt::KeypadModifier;
            return Qt::Key_Minus;
        case gui::KEYCODE_PLUS:
            return Qt::Key_Plus;
        case gui::KEYCODE_MINUS:
            return Qt::Key_Minus;
        case gui::KEYCODE_ENTER:
            return Qt::Key_Return;
        case gui::KEYCODE_ESCAPE:
            return Qt::Key_Escape;
        case gui::KEYCODE_LEFT:
            return Qt::Key_Left;
        case gui::KEYCODE_UP:
            return Qt::Key_Up;
        case gui::KEYCODE_RIGHT:
            return Qt::Key_Right;
        case gui::KEYCODE_DOWN:
            return Qt::Key_Down;
        case gui::KEYCODE_DELETE:
            return Qt::Key_Delete;
        case kKeyTab:
            return Qt::Key_Tab;
        case kKeySpace:
            return Qt::Key_Space;
        case kKeyHome:
            return Qt::Key_Home;
        case kKeyEnd:
            return Qt::Key_End;
        default:
            break;
    }
    // Codes with no mapping reach QTest as Qt::Key_unknown.
    return Qt::Key_unknown;
}

}  // namespace

// True only when the top-level window exists, has been exposed and has then become active, both
// within QTest's wait limits.
bool WaitForWindow(std::int32_t window) {
    QWindow* top = TopQWindow(window);
    return top != nullptr && QTest::qWaitForWindowExposed(top) && QTest::qWaitForWindowActive(top);
}

bool ActivateWindow(std::int32_t window) {
    QWindow* top = TopQWindow(window);
    if (top == nullptr) return false;
    top->requestActivate();
    return QTest::qWaitForWindowActive(top);
}

// A zero or negative time handles only the events already pending; a positive one keeps the loop
// running for that many milliseconds.
void ProcessEventsFor(int ms) {
    if (ms <= 0) {
        QApplication::processEvents();
    } else {
        QTest::qWait(ms);
    }
}

void RunLater(int ms, std::function<void()> action) {
    platform::EnsureApplication();  // a timer needs the application's event loop
    QTimer::singleShot(ms, std::move(action));
}

void MouseMove(std::int32_t window, Point client) {
    QTest::mouseMove(TopQWindow(window), ClientToWindow(window, client));
}

void Click(std::int32_t window, Point client, Button button, Modifiers modifiers) {
    QTest::mouseClick(TopQWindow(window), QtButton(button), QtModifiers(modifiers),
                      ClientToWindow(window, client));
}

void Press(std::int32_t window, Point client, Button button) {
    QTest::mousePress(TopQWindow(window), QtButton(button), {}, ClientToWindow(window, client));
}

void Release(std::int32_t window, Point client, Button button) {
    QTest::mouseRelease(TopQWindow(window), QtButton(button), {}, ClientToWindow(window, client));
}

// (-50, -50) lies above and to the left of the top-level window, so the release lands outside
// every client area.
void ReleaseOutside(std::int32_t window) {
    QTest::mouseRelease(TopQWindow(window), Qt::LeftButton, {}, {-50, -50});
}

void DoubleClick(std::int32_t window, Point client) {
    QTest::mouseDClick(TopQWindow(window), Qt::LeftButton, {}, ClientToWindow(window, client));
}

// Call this between a release and the next press: subtracting one interval cancels QTest's advance
// so the press counts as a double click, while adding one puts the press two intervals later.
void NextPressWithinDoubleClickTime(bool within) {
    // QTest moves its clock on by the double-click time after every release.
    if (within) {
        QTest::lastMouseTimestamp -= QTest::mouseDoubleClickInterval;
    } else {
        QTest::lastMouseTimestamp += QTest::mouseDoubleClickInterval;
    }
}

void Wheel(std::int32_t window, Point client, int delta, Modifiers modifiers, bool horizontal) {
    QWindow* top = TopQWindow(window);
    const QPoint local = ClientToWindow(window, client);
    // The wheel event is built by hand with no pixel delta and the delta as angle delta on one
    // axis, then sent synchronously to the top-level window.
    QWheelEvent event(local, top->mapToGlobal(local), QPoint(),
                      horizontal ? QPoint(delta, 0) : QPoint(0, delta), Qt::NoButton,
                      QtModifiers(modifiers), Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(top, &event);
}

void Key(std::int32_t window, int key, Modifiers modifiers) {
    Qt::KeyboardModifiers qt = QtModifiers(modifiers);
    const Qt::Key qtKey = QtKey(key, &qt);
    QTest::keyClick(TopQWindow(window), qtKey, qt);
}

// Each character goes through QTest's char overload, which chooses the key and text for that
// character.
void Type(std::int32_t window, const std::string& text) {
    for (const char c : text) QTest::keyClick(TopQWindow(window), c);
}

// close() on the top-level window acts as the close box would, so the window's own close handling
// runs.
void CloseBox(std::int32_t window) { TopQWindow(window)->close(); }

void CursorTo(std::int32_t window, Point client) {
    // This moves the screen cursor itself to the client point in global coordinates; no mouse
    // event is passed to the window directly.
    QCursor::setPos(HandleWidget(gui::WindowHandleOf(window))->mapToGlobal(ToQt(client)));
}

void ParkCursor() {
    // UiInit runs first so that the application and its primary screen exist before the screen's
    // geometry is read.
    platform::UiInit();
    const QPoint corner = QGuiApplication::primaryScreen()->geometry().bottomRight();
    QCursor::setPos(corner);
    // The toolkit drops a move to the point of its last mouse event; a move there, over no
    // window, makes it the last one.
    qt_handleMouseEvent(nullptr, corner, corner, Qt::NoButton, Qt::NoButton, QEvent::MouseMove,
                        Qt::NoModifier, ++QTest::lastMouseTimestamp);
}

Point GadgetCentre(std::int32_t gadget) {
    // geometry() is in the parent widget's coordinates, so the centre is a client point only when
    // the gadget's parent is the window's client widget.
    return FromQt(GadgetWidget(gadget)->geometry().center());
}

void ClickGadget(std::int32_t window, std::int32_t gadget) {
    Click(window, GadgetCentre(gadget));
}

Point TrackBarHandle(std::int32_t gadget, int value) {
    // The static cast holds only for gadgets that are QSlider widgets.
    auto* slider = static_cast<QSlider*>(GadgetWidget(gadget));
    // The style option is filled the way the slider fills it for painting, but with the asked
    // value, so the style gives the handle's rectangle as it would be at that value without moving
    // the slider.
    QStyleOptionSlider option;
    option.initFrom(slider);
    option.orientation = slider->orientation();
    option.minimum = slider->minimum();
    option.maximum = slider->maximum();
    option.sliderPosition = value;
    option.sliderValue = value;
    // A horizontal slider is drawn reversed when inverted appearance and right-to-left layout
    // disagree; a vertical one counts as upside down unless inverted, which puts its minimum at
    // the bottom.
    option.upsideDown =
        slider->orientation() == Qt::Horizontal
            ? slider->invertedAppearance() != (slider->layoutDirection() == Qt::RightToLeft)
            : !slider->invertedAppearance();
    option.tickPosition = slider->tickPosition();
    option.tickInterval = slider->tickInterval();
    option.singleStep = slider->singleStep();
    option.pageStep = slider->pageStep();
    option.subControls = QStyle::SC_All;
    const QRect handle = slider->style()->subControlRect(QStyle::CC_Slider, &option,
                                                         QStyle::SC_SliderHandle, slider);
    // The handle's centre is mapped into the parent's coordinates, the same frame GadgetCentre
    // uses.
    return FromQt(slider->mapToParent(handle.center()));
}

bool ChooseMenuItem(std::int32_t window, const std::string& title, const std::string& item) {
    auto* bar = TopWidget(window)->findChild<QMenuBar*>();
    if (bar == nullptr) return false;
    QAction* titleAction = nullptr;
    // If several titles match, the last one is used.
    for (QAction* action : bar->actions()) {
        if (action->text() == QString::fromStdString(title)) titleAction = action;
    }
    if (titleAction == nullptr) return false;
    const QPoint titlePoint =
        bar->mapTo(TopWidget(window), bar->actionGeometry(titleAction).center());
    // Clicking the title opens its menu as the active popup, which the next line looks up.
    QTest::mouseClick(TopQWindow(window), Qt::LeftButton, {}, titlePoint);
    auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (popup == nullptr) return false;
    for (QAction* action : popup->actions()) {
        // Only the text before the first tab is compared, so an item is found by its label alone,
        // whatever shortcut text follows it.
        if (action->text().section(QLatin1Char('\t'), 0, 0) == QString::fromStdString(item)) {
            QTest::mouseClick(popup->windowHandle(), Qt::LeftButton, {},
                              popup->actionGeometry(action).center());
            return true;
        }
    }
    // When no item matches, the popup opened above stays open.
    return false;
}

bool MenuIsOpen() { return QApplication::activePopupWidget() != nullptr; }

bool RequesterIsOpen() { return QApplication::activeModalWidget() != nullptr; }

std::string WindowTitle(std::int32_t window) {
    QWindow* top = TopQWindow(window);
    // A window with no top-level QWindow has an empty title.
    return top == nullptr ? std::string() : top->title().toStdString();
}

void CloseOpenMenu() {
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
}

// One entry for each item with that label in any menu, in menu-bar order, so a label used twice
// yields two states; no bar or no match gives an empty vector.
std::vector<bool> MenuItemShownEnabled(std::int32_t window, const std::string& item) {
    std::vector<bool> states;
    auto* bar = TopWidget(window)->findChild<QMenuBar*>();
    if (bar == nullptr) return states;
    for (QAction* title : bar->actions()) {
        for (QAction* action : title->menu()->actions()) {
            if (action->text().section(QLatin1Char('\t'), 0, 0) == QString::fromStdString(item)) {
                states.push_back(action->isEnabled());
            }
        }
    }
    return states;
}

std::vector<std::string> MenuItemTexts(std::int32_t window) {
    std::vector<std::string> texts;
    for (QAction* title : TopWidget(window)->findChild<QMenuBar*>()->actions()) {
        for (QAction* action : title->menu()->actions()) {
            // Unlike the lookups above, these texts keep any part after a tab.
            if (!action->isSeparator()) texts.push_back(action->text().toStdString());
        }
    }
    return texts;
}

int MenuBarHeight(std::int32_t window) {
    const auto* bar = TopWidget(window)->findChild<QMenuBar*>();
    // A hidden menu bar counts as height 0, the same as none.
    return bar == nullptr || !bar->isVisible() ? 0 : bar->height();
}

bool HasCaption(std::int32_t window) {
    return (TopWidget(window)->windowFlags() & Qt::WindowTitleHint) != 0;
}

bool IsMaximised(std::int32_t window) { return TopWidget(window)->isMaximized(); }

bool IsSizable(std::int32_t window) {
    // A window counts as sizable when its minimum and maximum sizes differ; equal sizes mean a
    // fixed window.
    return TopWidget(window)->minimumSize() != TopWidget(window)->maximumSize();
}

void Restore(std::int32_t window) { TopWidget(window)->showNormal(); }

void HideWindow(std::int32_t window) { TopWidget(window)->hide(); }

bool ShowWindowAgain(std::int32_t window) {
    TopWidget(window)->show();
    // Showing alone does not wait; the result says whether the window was exposed again in time.
    return QTest::qWaitForWindowExposed(TopQWindow(window));
}

void Expose(std::int32_t window) {
    QWidget* client = HandleWidget(gui::WindowHandleOf(window));
    // The region covers the client's size starting at the top-level window's origin, and the event
    // goes straight to the top-level QWindow so it repaints at once.
    QExposeEvent expose(QRegion(QRect(QPoint(0, 0), client->size())));
    QCoreApplication::sendEvent(TopQWindow(window), &expose);
}

void GrowWindow(std::int32_t window, int byWidth, int byHeight) {
    QWidget* top = TopWidget(window);
    top->resize(top->width() + byWidth, top->height() + byHeight);
}

void MoveWindowOver(std::int32_t window, std::int32_t other, Point offset) {
    // The offset is measured from the other window's top-left position, not from its client area.
    TopWidget(window)->move(TopWidget(other)->pos() + ToQt(offset));
}

void HideControl(std::intptr_t control) { HandleWidget(control)->hide(); }

namespace {
// Counts paint events and returns false, so each paint still reaches the widget.
struct PaintFilter : QObject {
    int* paints = nullptr;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++*paints;
        return false;
    }
};
}  // namespace

PaintCount::PaintCount(std::intptr_t control) : control_(control) {
    // The filter has no parent; PaintCount owns it through hook_ and deletes it in its destructor,
    // so the pointer to paints_ never outlives the counter.
    auto* filter = new PaintFilter;
    filter->paints = &paints_;
    HandleWidget(control_)->installEventFilter(filter);
    hook_ = filter;
}

PaintCount::~PaintCount() { delete static_cast<PaintFilter*>(hook_); }

}  // namespace testing_support
