// The test window on Qt: a plain widget, grabbed through the toolkit, as are the client areas
// of the platform layer's windows.
#include "support/TestWindow.h"

#include <QApplication>
#include <QImage>
#include <QWidget>

#include "platform/UiTesting.h"
#include "platform/qt/QtApp.h"

namespace testing_support {

struct TestWindow::Parts {
    // The widget lives behind a unique_ptr, so its address, given out by Handle, stays fixed even
    // if the TestWindow is moved.
    QWidget widget;
};

TestWindow::TestWindow(int width, int height) {
    // The application must exist before the widget is built.
    platform::EnsureApplication();
    parts_ = std::make_unique<Parts>();
    parts_->widget.resize(width, height);
}

TestWindow::~TestWindow() = default;

std::intptr_t TestWindow::Handle() const { return reinterpret_cast<std::intptr_t>(&parts_->widget); }

void TestWindow::Show() { parts_->widget.show(); }

void TestWindow::Hide() { parts_->widget.hide(); }

void TestWindow::Resize(int width, int height) { parts_->widget.resize(width, height); }

int TestWindow::ChildCount() const {
    // findChildren searches recursively, so nested widgets are counted too.
    return static_cast<int>(parts_->widget.findChildren<QWidget*>().size());
}

namespace {

ShownPicture Grabbed(QWidget& widget) {
    // The picture is converted to RGB32 and masked to 0x00RRGGBB, the same form MapPictureOracle's
    // pixels use, so tests can compare the two directly.
    const QImage image = widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
    return ShownPicture::Of(image.width(), image.height(),
                            [&image](int x, int y) { return image.pixel(x, y) & 0xFFFFFFu; });
}

}  // namespace

ShownPicture TestWindow::Grab() {
    // Pending events are handled first so that paints already queued show up in the grab;
    // GrabClient skips this step.
    ProcessEvents();
    return Grabbed(parts_->widget);
}

ShownPicture GrabClient(std::intptr_t window) {
    return Grabbed(*static_cast<QWidget*>(platform::HandleWidget(window)));
}

void ProcessEvents() { QApplication::processEvents(); }

}  // namespace testing_support
