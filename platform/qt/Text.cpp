// The text rasterizer on Qt: fonts through the toolkit's font matching (fontconfig), text
// painted straight into the caller's 32-bit pixel array.
#include "platform/Text.h"

#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QString>
#include <algorithm>
#include <map>
#include <memory>

#include "platform/Cp1252.h"
#include "platform/qt/QtApp.h"

namespace platform {

namespace {

// Heights beyond plus or minus this value make TextFontCreate return 0, which names no font. A
// negative height asks for that em size in pixels, a positive one for that cell height.
constexpr std::int32_t kMaxHeight = 32767;
// Used for a requested height of 0 and for the system font.
constexpr std::int32_t kDefaultCellHeight = 16;

// Handles are numbers handed out once, so a deleted font's handle never names another font.
constexpr TextFont kSystemFontHandle = 1;
// Starts at 2 because handle 1 is the system font, which never enters Fonts().
TextFont gNextHandle = 2;

// Owns every created font by handle; TextFontDelete erases the entry and frees the font.
std::map<TextFont, std::unique_ptr<QFont>>& Fonts() {
    static std::map<TextFont, std::unique_ptr<QFont>> fonts;
    return fonts;
}

QString ToQString(std::string_view cp1252) {
    // A runtime string ends at its first zero byte.
    const std::size_t end = cp1252.find('\0');
    // For example "ab\0cd" becomes "ab" before the CP1252-to-UTF-8 conversion.
    if (end != std::string_view::npos) cp1252 = cp1252.substr(0, end);
    return QString::fromStdString(Utf8FromCp1252(cp1252));
}

// Chooses the em size whose cell (ascent + descent) comes closest to `cell` without passing it.
void SetCellHeight(QFont& font, std::int32_t cell) {
    font.setPixelSize(cell);
    const int measured = QFontMetrics(font).height();
    // Stops at the first try when the font already fits, or when the metrics report nothing.
    if (measured <= cell || measured <= 0) return;
    // Scales the em by cell/measured. For example, cell 16 measuring 19 at size 16 gives 16*16/19
    // = 13. The loop below then shrinks one pixel at a time until the cell fits or the em reaches
    // 1.
    int em = std::max(1, static_cast<int>(static_cast<std::int64_t>(cell) * cell / measured));
    font.setPixelSize(em);
    while (em > 1 && QFontMetrics(font).height() > cell) font.setPixelSize(--em);
}

QFont& SystemFont() {
    // Built once on first use and never freed: bold, unsmoothed, with a 16-pixel cell.
    static QFont* font = [] {
        EnsureApplication();
        auto* made = new QFont(QStringLiteral("Sans Serif"));
        made->setWeight(QFont::Bold);
        made->setStyleStrategy(QFont::NoAntialias);
        made->setHintingPreference(QFont::PreferFullHinting);
        SetCellHeight(*made, kDefaultCellHeight);
        return made;
    }();
    return *font;
}

const QFont& Resolve(TextFont font) {
    const auto found = Fonts().find(font);
    // An unknown or deleted handle, including 0, draws and measures with the system font instead
    // of failing.
    return found != Fonts().end() ? *found->second : SystemFont();
}

// Clears the fourth byte that the toolkit writes as opaque alpha, inside `box`.
void ClearFourthByte(const TextTarget& target, QRect box) {
    // Clipping to the target keeps the loops inside the caller's array when the grown box reaches
    // past its edges.
    box = box.intersected(QRect(0, 0, target.width, target.height));
    for (int row = box.top(); row <= box.bottom(); ++row) {
        std::uint32_t* line = target.pixels + static_cast<std::ptrdiff_t>(row) * target.pitch;
        for (int column = box.left(); column <= box.right(); ++column) {
            line[column] &= 0x00FFFFFFu;
        }
    }
}

}  // namespace

TextFont TextFontCreate(std::string_view cp1252Face, std::int32_t height,
                        const TextFontStyle& style) {
    if (height < -kMaxHeight || height > kMaxHeight) return 0;
    EnsureApplication();
    auto font = std::make_unique<QFont>(ToQString(cp1252Face));
    // The style's weight is clamped to 1..1000 and then used directly as the toolkit's weight
    // value.
    font->setWeight(static_cast<QFont::Weight>(std::clamp(style.weight, 1, 1000)));
    font->setItalic(style.italic);
    font->setUnderline(style.underline);
    font->setStrikeOut(style.strikeOut);
    font->setStyleStrategy(style.smooth ? QFont::PreferAntialias : QFont::NoAntialias);
    // Hinted glyphs advance by whole pixels, so a text's width is the sum of its letters'.
    font->setHintingPreference(QFont::PreferFullHinting);
    if (height < 0) {
        font->setPixelSize(-height);
    } else {
        // Positive heights are cell heights (ascent + descent), so the em is fitted under them.
        SetCellHeight(*font, height == 0 ? kDefaultCellHeight : height);
    }
    // Numbers only grow, so deleting a font never lets a later font reuse its handle.
    const TextFont handle = gNextHandle++;
    Fonts().emplace(handle, std::move(font));
    return handle;
}

void TextFontDelete(TextFont font) { Fonts().erase(font); }

// Handle 1 is always valid even though it has no map entry.
bool TextFontValid(TextFont font) { return Fonts().count(font) != 0 || font == TextSystemFont(); }

TextFont TextSystemFont() { return kSystemFontHandle; }

TextFontInfo TextFontDescribe(TextFont font) {
    // An invalid handle yields a default TextFontInfo rather than the system font's description.
    if (!TextFontValid(font)) return {};
    const QFont& f = Resolve(font);
    const QFontInfo info(f);
    TextFontInfo out;
    out.family = info.family().toStdString();
    // Reports the pixel size that was set, which for positive heights is the em chosen by
    // SetCellHeight rather than the requested height.
    out.emHeight = f.pixelSize();
    out.cellHeight = QFontMetrics(f).height();
    out.weight = info.weight();
    out.italic = info.italic();
    out.underline = f.underline();
    out.strikeOut = f.strikeOut();
    out.fixedPitch = info.fixedPitch();
    return out;
}

std::int32_t TextWidth(TextFont font, std::string_view cp1252Text) {
    return QFontMetrics(Resolve(font)).horizontalAdvance(ToQString(cp1252Text));
}

std::int32_t TextCellHeight(TextFont font) { return QFontMetrics(Resolve(font)).height(); }

// Always returns the text's advance, whether or not anything is painted, so it also serves as a
// measurement.
std::int32_t TextDraw(const TextTarget& target, TextFont font, std::int32_t x, std::int32_t y,
                      std::string_view cp1252Text, std::uint32_t rgb, bool opaque,
                      std::uint32_t backgroundRgb) {
    const QFont& f = Resolve(font);
    const QString text = ToQString(cp1252Text);
    const QFontMetrics metrics(f);
    const int advance = metrics.horizontalAdvance(text);
    if (target.pixels == nullptr || target.width <= 0 || target.height <= 0 || text.isEmpty()) {
        return advance;
    }
    // Glyphs may reach beyond their cell (italics, overhangs); a margin of one cell covers them.
    const int cell = metrics.height();
    const std::int64_t margin = cell;
    // Skips painting when the text's box, widened by one cell on every side, lies wholly outside
    // the target. The sums are done in 64 bits so a large x or y cannot wrap.
    if (x - margin >= target.width || y - margin >= target.height ||
        static_cast<std::int64_t>(x) + advance + margin <= 0 ||
        static_cast<std::int64_t>(y) + cell + margin <= 0) {
        return advance;
    }
    // Wraps the caller's array without copying. The pitch counts pixels, so times 4 gives bytes
    // per line.
    QImage image(reinterpret_cast<uchar*>(target.pixels), target.width, target.height,
                 static_cast<qsizetype>(target.pitch) * 4, QImage::Format_RGB32);
    QRect box(x, y, advance, cell);
    {
        // The painter is scoped so painting has ended before the fourth bytes are cleared below.
        QPainter painter(&image);
        painter.setFont(f);
        if (opaque) painter.fillRect(box, QColor::fromRgb(backgroundRgb));
        painter.setPen(QColor::fromRgb(rgb));
        // The baseline sits at y + ascent, so y is the top of the text's cell.
        painter.drawText(QPoint(x, y + metrics.ascent()), text);
    }
    // Covers both the cell and the glyphs' drawn extent. Grown by one more cell, this box has its
    // fourth bytes zeroed, including pixels that painting did not touch.
    box = box.united(metrics.boundingRect(text).translated(x, y + metrics.ascent()));
    ClearFourthByte(target, box.adjusted(-cell, -cell, cell, cell));
    return advance;
}

}  // namespace platform
