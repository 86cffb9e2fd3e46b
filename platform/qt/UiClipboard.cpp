// The system clipboard: the program's own format and text, through the toolkit's clipboard.
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "platform/qt/UiInternal.h"

namespace platform {

using namespace qtui;

namespace {

// Counts the clipboard's dataChanged signals; it wraps around at the uint32 limit.
std::uint32_t gChanges = 0;

// Counts the clipboard's changes from the first question on.
void WatchClipboard() {
    static bool watching = false;
    if (watching) return;
    UiInit();
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr) return;
    // Set only once a clipboard exists, so a call made while there is none tries again later.
    watching = true;
    QObject::connect(clipboard, &QClipboard::dataChanged, [] { ++gChanges; });
}

}  // namespace

// Always returns true once a clipboard exists. The clipboard takes ownership of the mime data.
bool ClipboardPut(std::string_view format, const std::string& data, std::string_view text) {
    WatchClipboard();
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr) return false;
    auto* mime = new QMimeData;
    // An empty data string leaves out the program's own format and puts only text.
    if (!data.empty()) {
        // The format name is read as Latin-1 bytes, both here and in ClipboardData.
        mime->setData(QString::fromLatin1(format.data(), static_cast<qsizetype>(format.size())),
                      QByteArray(data.data(), static_cast<qsizetype>(data.size())));
    }
    mime->setText(ToQString(text));
    clipboard->setMimeData(mime);
    return true;
}

// A missing format and an empty one both give an empty string.
std::string ClipboardData(std::string_view format) {
    UiInit();
    const QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* mime = clipboard == nullptr ? nullptr : clipboard->mimeData();
    if (mime == nullptr) return {};
    const QByteArray bytes =
        mime->data(QString::fromLatin1(format.data(), static_cast<qsizetype>(format.size())));
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// The first call starts counting, so it returns only changes seen since then.
std::uint32_t ClipboardChangeCount() {
    WatchClipboard();
    return gChanges;
}

std::optional<std::string> ClipboardTextUpTo(std::size_t maxChars) {
    UiInit();
    const QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* mime = clipboard == nullptr ? nullptr : clipboard->mimeData();
    // No text on the clipboard gives an empty string, not nullopt.
    if (mime == nullptr || !mime->hasText()) return std::string();
    const QString text = mime->text();
    // The size counts UTF-16 units. With maxChars 10, text of 11 units gives nullopt and 10 units
    // is returned.
    if (static_cast<std::size_t>(text.size()) > maxChars) return std::nullopt;
    return FromQString(text);
}

bool ClipboardHasText() {
    UiInit();
    const QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* mime = clipboard == nullptr ? nullptr : clipboard->mimeData();
    return mime != nullptr && mime->hasText();
}

}  // namespace platform
