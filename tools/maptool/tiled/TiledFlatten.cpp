// Drawing a Tiled map's layers into one tile per distinct field picture.
//
// Sections: how a layer and a cell are drawn; the steps of FlattenTiledMap in their order (the
// field area, the empty field's colour, the layers, the cell checks and their reach, the
// fields numbered by their pictures, the tile set laid out); FlattenTiledMap itself last.
#include "tools/maptool/tiled/TiledFlatten.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string_view>
#include <unordered_map>

#include "screen/ImageHeader.h"
#include "screen/PixelBuffer.h"
#include "tools/maptool/tiled/TiledPixels.h"

namespace maptool {
namespace {

std::string Text(std::int64_t n) { return std::to_string(n); }

// A number as a person writes it: 3, -16, 2.5.
std::string Decimal(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// A tile layer as it is drawn: where its cells land and how they look.
struct Drawn {
    const TiledLayer* layer = nullptr;
    std::int64_t shiftX = 0;  // fields its cells move by
    std::int64_t shiftY = 0;
    std::uint32_t alpha = 255;        // constant alpha of its opacity
    std::uint32_t tint = 0xFFFFFFFF;  // 0xAARRGGBB; white is none

    std::uint32_t Cell(std::int64_t x, std::int64_t y) const {
        const std::int64_t lx = x - layer->x - shiftX, ly = y - layer->y - shiftY;
        if (lx < 0 || ly < 0 || lx >= layer->width || ly >= layer->height) return 0;
        return layer->cells[static_cast<std::size_t>(ly * layer->width + lx)];
    }
};

// The colours multiplied channel by channel, as a group's tint passes on to its layers.
std::uint32_t MultiplyColors(std::uint32_t a, std::uint32_t b) {
    std::uint32_t out = 0;
    for (int shift = 0; shift <= 24; shift += 8) {
        const double product = (a >> shift & 0xFF) / 255.0 * ((b >> shift & 0xFF) / 255.0);
        out |= static_cast<std::uint32_t>(std::lround(product * 255)) << shift;
    }
    return out;
}

// How a layer is drawn, with what its groups pass on; false, with reasons, when it cannot be.
bool Looks(const TiledMap& map, const TiledLayer& layer, Drawn& drawn, ImportReasons& reasons) {
    double opacity = 1, offsetX = 0, offsetY = 0, parallaxX = 1, parallaxY = 1;
    bool ok = true;
    for (const TiledLayer* l = &layer; l != nullptr;
         l = l->parent >= 0 ? &map.layers[static_cast<std::size_t>(l->parent)] : nullptr) {
        opacity *= l->opacity;
        parallaxX *= l->parallaxX;
        parallaxY *= l->parallaxY;
        offsetX += l->offsetX;
        offsetY += l->offsetY;
        if (l->tint.empty()) continue;
        std::uint32_t tint = 0;
        if (!ParseTiledColor(l->tint, tint)) {
            reasons.Add("Ebene hat eine Tönung, die keine Farbe ist",
                        "Ebenen haben Tönungen, die keine Farben sind", "\"" + l->name + "\"");
            ok = false;
        }
        drawn.tint = MultiplyColors(drawn.tint, tint);
    }
    drawn.layer = &layer;
    drawn.alpha = OpacityAlpha(opacity);
    // A parallax factor moves the layer by an amount that depends on where the view is.
    if (parallaxX != 1 || parallaxY != 1) {
        reasons.Add(
            "Ebene hat eine Parallaxe, die sie mit der Ansicht verschiebt",
            "Ebenen haben eine Parallaxe, die sie mit der Ansicht verschiebt",
            "\"" + layer.name + "\" (" + Decimal(parallaxX) + ", " + Decimal(parallaxY) + ")");
        ok = false;
    }
    const double fieldsX = offsetX / map.tileWidth, fieldsY = offsetY / map.tileHeight;
    if (fieldsX != std::floor(fieldsX) || fieldsY != std::floor(fieldsY) ||
        std::fabs(fieldsX) > 1e6 || std::fabs(fieldsY) > 1e6) {
        reasons.Add(
            "Ebene ist um Teile eines Feldes verschoben",
            "Ebenen sind um Teile eines Feldes verschoben",
            "\"" + layer.name + "\" um (" + Decimal(offsetX) + ", " + Decimal(offsetY) + ") Pixel");
        return false;
    }
    drawn.shiftX = static_cast<std::int64_t>(fieldsX);
    drawn.shiftY = static_cast<std::int64_t>(fieldsY);
    return ok;
}

// A cell's tile, checked: false, with reasons naming field (x, y), for one that cannot be drawn.
bool CheckCell(const TileFinder& tiles, std::uint32_t cell, std::int64_t x, std::int64_t y,
               TilePlace& place, ImportReasons& reasons) {
    if ((cell & kRotateHexagonal) != 0) {
        reasons.AddField("Feld zeigt eine um 120 Grad gedrehte Kachel (nur für Sechseck-Karten)",
                         "Felder zeigen um 120 Grad gedrehte Kacheln (nur für Sechseck-Karten)", x,
                         y);
        return false;
    }
    switch (tiles.Find(cell & ~kTiledFlipBits, place)) {
        case TileLookup::Found:
            return true;
        case TileLookup::NoTileset:
            reasons.AddField("Feld zeigt eine Kachel, die zu keinem Kachelsatz gehört",
                             "Felder zeigen Kacheln, die zu keinem Kachelsatz gehören", x, y);
            return false;
        case TileLookup::NoTile:
            reasons.AddField("Feld zeigt eine Kachel, die ihr Kachelsatz nicht hat",
                             "Felder zeigen Kacheln, die ihr Kachelsatz nicht hat", x, y);
            return false;
    }
    return false;
}

// The size a cell's tile is drawn in: turned along the diagonal, its sides swap.
std::int32_t DrawnWidth(const TilePlace& p, std::uint32_t cell) {
    return (cell & kFlipDiagonal) != 0 ? p.height : p.width;
}
std::int32_t DrawnHeight(const TilePlace& p, std::uint32_t cell) {
    return (cell & kFlipDiagonal) != 0 ? p.width : p.height;
}

// Draws a cell's tile as Tiled draws it into the field picture `tile` (the map's tile size),
// the cell's bottom-left corner at (left, bottom) of the field, shifted by the tileset's
// offset, cut at the field's edges: flipped along the diagonal first (the tile's sides swap),
// then horizontally and vertically; tinted; with the layer's opacity.
void DrawCell(const TiledMap& map, const TileFinder& tiles, const Drawn& drawn, std::uint32_t cell,
              std::int64_t left, std::int64_t bottom, std::vector<std::uint32_t>& tile) {
    if (cell == 0) return;
    TilePlace place;
    if (tiles.Find(cell & ~kTiledFlipBits, place) != TileLookup::Found) return;
    const std::int32_t w = DrawnWidth(place, cell), h = DrawnHeight(place, cell);
    const std::int64_t x0 = left + place.offsetX, y0 = bottom + place.offsetY - h;
    const bool flipX = (cell & kFlipHorizontal) != 0, flipY = (cell & kFlipVertical) != 0,
               diagonal = (cell & kFlipDiagonal) != 0;
    for (std::int32_t y = 0; y < h; ++y) {
        const std::int64_t ty = y0 + y;
        if (ty < 0 || ty >= map.tileHeight) continue;
        for (std::int32_t x = 0; x < w; ++x) {
            const std::int64_t tx = x0 + x;
            if (tx < 0 || tx >= map.tileWidth) continue;
            std::int32_t sx = flipX ? w - 1 - x : x, sy = flipY ? h - 1 - y : y;
            if (diagonal) std::swap(sx, sy);
            std::uint32_t p = place.picture->At(place.x + sx, place.y + sy);
            std::uint32_t& target = tile[static_cast<std::size_t>(ty * map.tileWidth + tx)];
            if (drawn.tint != 0xFFFFFFFFu) p = Tinted(p, drawn.tint);
            // At an opacity, an opaque pixel is mixed with what lies below in one step, as
            // Tiled's painter does; others are blended premultiplied.
            if (drawn.alpha != 255 && p >> 24 == 255) {
                target = Interpolated(p, drawn.alpha, target);
                continue;
            }
            if (drawn.alpha != 255) p = ChannelsTimes(p, drawn.alpha);
            target = SourceOver(p, target);
        }
    }
}

// The cells around a field whose tiles may reach into it, as offsets from the field: a tile
// larger than a field, or moved by its tileset's offset, reaches into its neighbours.
struct Reach {
    std::int64_t left = 0, right = 0, up = 0, down = 0;  // in fields, left and up negative

    // The cells, or -1 when more than `most` (however far the tiles reach).
    std::int64_t Cells(std::int64_t most) const {
        const std::int64_t across = right - left + 1, along = down - up + 1;
        return across > most || along > most || across * along > most ? -1 : across * along;
    }
};

// Floor and ceiling of a / b for b > 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}
std::int64_t CeilDiv(std::int64_t a, std::int64_t b) { return -FloorDiv(-a, b); }

// The fields the map is drawn into, in Tiled's fields: [left, right) x [top, bottom).
struct FieldArea {
    std::int64_t left = 0, top = 0, right = 0, bottom = 0;

    std::int32_t Width() const { return static_cast<std::int32_t>(right - left); }
    std::int32_t Height() const { return static_cast<std::int32_t>(bottom - top); }
};

// The layers a field's picture is drawn from: the drawn tile layers, bottom to top, and the
// layer of Z-masks last (without a layer where the map has none).
struct DrawnLayers {
    std::vector<Drawn> shown;
    Drawn zMask;

    std::size_t Count() const { return shown.size() + 1; }
    const Drawn& operator[](std::size_t i) const { return i < shown.size() ? shown[i] : zMask; }
};

// The most cells around a field whose tiles are followed into it.
constexpr std::int64_t kMostReach = 64;

bool CheckTileSize(const TiledMap& map, ImportReasons& reasons) {
    if (map.tileWidth >= 1 && map.tileHeight >= 1) return true;
    reasons.Add("die Kacheln der Karte sind " + Text(map.tileWidth) + " x " + Text(map.tileHeight) +
                " Pixel groß");
    return false;
}

// The fields: a finite map's, or the rectangle around an infinite map's chunks; false, with
// reasons, when there are none or more than a map holds.
bool FindFieldArea(const TiledMap& map, FieldArea& area, ImportReasons& reasons) {
    area = {0, 0, map.width, map.height};
    if (map.infinite) {
        area.left = area.top = INT64_MAX;
        area.right = area.bottom = INT64_MIN;
        for (const TiledLayer& l : map.layers) {
            if (l.kind != TiledLayerKind::Tile || l.cells.empty()) continue;
            area.left = std::min<std::int64_t>(area.left, l.x);
            area.top = std::min<std::int64_t>(area.top, l.y);
            area.right = std::max<std::int64_t>(area.right, std::int64_t{l.x} + l.width);
            area.bottom = std::max<std::int64_t>(area.bottom, std::int64_t{l.y} + l.height);
        }
        if (area.left > area.right) {
            reasons.Add("die unendliche Karte hat keine Kacheln");
            return false;
        }
    }
    const std::int64_t width = area.right - area.left, height = area.bottom - area.top;
    if (width < 1 || height < 1 || width > editor::kFieldsSize || height > editor::kFieldsSize) {
        reasons.Add("die Karte ist " + Text(width) + " x " + Text(height) +
                    " Felder groß; eine Karte hat 1 bis 1000 x 1000 Felder");
        return false;
    }
    return true;
}

// The colour of an empty field: the map's background colour over the view's grey, or the grey.
std::uint32_t EmptyFieldColor(const TiledMap& map, ImportReasons& reasons) {
    if (map.backgroundColor.empty() || BackgroundColorIgnored(map)) return kEmptyFieldGrey;
    std::uint32_t color = 0;
    if (!ParseTiledColor(map.backgroundColor, color)) {
        reasons.Add("die Hintergrundfarbe \"" + map.backgroundColor + "\" ist keine Farbe");
        return kEmptyFieldGrey;
    }
    return SourceOver(Premultiplied(color), kEmptyFieldGrey);
}

// The tile layers to draw and the first layer named for the Z-masks, which is taken shown or
// hidden; other hidden layers are not drawn, nor those that cannot be (with their reasons).
DrawnLayers LayersToDraw(const TiledMap& map, ImportReasons& reasons) {
    DrawnLayers layers;
    for (const TiledLayer& layer : map.layers) {
        if (layer.kind != TiledLayerKind::Tile) continue;
        const bool isZMask = IsZMaskLayerName(layer.name) && layers.zMask.layer == nullptr;
        if (!isZMask && !ShownInTiled(map, layer)) continue;
        Drawn drawn;
        if (!Looks(map, layer, drawn, reasons)) continue;
        if (isZMask) {
            layers.zMask = drawn;
        } else {
            layers.shown.push_back(drawn);
        }
    }
    return layers;
}

// The most tiles the new tile set may hold, with a reason when not even one fits.
std::int64_t CheckTileSetSize(const TiledMap& map, ImportReasons& reasons) {
    const std::int32_t w = map.tileWidth, h = map.tileHeight;
    const std::int64_t most = MostTiles(w, h);
    if (most < 1) {
        reasons.Add("die Kacheln der Karte sind " + Text(w) + " x " + Text(h) +
                    " Pixel groß; der Editor liest keinen Kachelsatz, der eine davon hält "
                    "(höchstens " +
                    Text(screen::kMaxSide) + " Pixel breit und " + Text(screen::kMaxImagePixels) +
                    " Pixel, zwei Zeilen Kacheln hoch)");
    }
    return most;
}

// Every cell checked once (its reasons counted wherever it lies), and how far the cells around
// a field reach into it, from the farthest any tile reaches from its cell's bottom-left corner.
Reach CheckCells(const TiledMap& map, const TileFinder& finder, const DrawnLayers& layers,
                 const FieldArea& area, ImportReasons& reasons) {
    const std::int32_t w = map.tileWidth, h = map.tileHeight;
    std::unordered_map<std::uint32_t, bool> checked;  // cell: whether it can be drawn
    std::int64_t x0 = 0, x1 = w, y0 = -h, y1 = 0;     // [x0, x1) x [y0, y1) in pixels
    for (std::size_t i = 0; i < layers.Count(); ++i) {
        const Drawn& drawn = layers[i];
        if (drawn.layer == nullptr) continue;
        const TiledLayer& l = *drawn.layer;
        for (std::int64_t ly = 0; ly < l.height; ++ly) {
            for (std::int64_t lx = 0; lx < l.width; ++lx) {
                const std::uint32_t cell = l.cells[static_cast<std::size_t>(ly * l.width + lx)];
                if (cell == 0) continue;
                const auto [at, added] = checked.emplace(cell, true);
                if (!added && at->second) continue;
                TilePlace place;
                const std::int64_t x = lx + l.x + drawn.shiftX - area.left;
                const std::int64_t y = ly + l.y + drawn.shiftY - area.top;
                at->second = CheckCell(finder, cell, x, y, place, reasons);
                if (!at->second) continue;
                x0 = std::min<std::int64_t>(x0, place.offsetX);
                x1 = std::max<std::int64_t>(x1, place.offsetX + DrawnWidth(place, cell));
                y0 = std::min<std::int64_t>(y0, place.offsetY - DrawnHeight(place, cell));
                y1 = std::max<std::int64_t>(y1, place.offsetY);
            }
        }
    }
    // Cells dx to the right and dy below a field reach into it where their tiles overlap it.
    Reach reach;
    reach.left = FloorDiv(-x1, w) + 1;
    reach.right = CeilDiv(w - x0, w) - 1;
    reach.up = FloorDiv(-(h + y1), h) + 1;
    reach.down = CeilDiv(-y0, h) - 1;
    if (reach.Cells(kMostReach) < 0) {
        reasons.Add("Kacheln reichen über mehr als " + Text(kMostReach) +
                    " Felder um ihr eigenes; so weit liest maptool nicht");
    }
    return reach;
}

// A field's stack of cells: per layer, the cells that reach into it, in the order Tiled draws
// them (row by row, left to right), as the bytes of their numbers.
class CellStack {
public:
    CellStack(const DrawnLayers& layers, const Reach& reach)
        : layers_(layers),
          reach_(reach),
          bytes_(4 * layers.Count() * static_cast<std::size_t>(reach.Cells(kMostReach)), '\0') {}

    // Takes the stack of field (x, y) of the area.
    void Take(const FieldArea& area, std::int32_t x, std::int32_t y) {
        std::size_t at = 0;
        for (std::size_t i = 0; i < layers_.Count(); ++i) {
            const Drawn& drawn = layers_[i];
            for (std::int64_t dy = reach_.up; dy <= reach_.down; ++dy) {
                for (std::int64_t dx = reach_.left; dx <= reach_.right; ++dx, at += 4) {
                    const std::uint32_t cell =
                        drawn.layer != nullptr ? drawn.Cell(area.left + x + dx, area.top + y + dy)
                                               : 0;
                    std::memcpy(&bytes_[at], &cell, 4);
                }
            }
        }
    }

    // Draws the stack into `picture`, both rows of a tile: row 0 the layers over the empty
    // field's colour, row 1 the Z-mask over black.
    void Draw(const TiledMap& map, const TileFinder& finder, std::uint32_t empty,
              std::vector<std::uint32_t>& tile, std::vector<std::uint32_t>& picture) const {
        const std::int32_t w = map.tileWidth, h = map.tileHeight;
        const std::size_t shown = layers_.shown.size();
        std::size_t at = 0;
        for (std::int32_t row = 0; row < 2; ++row) {
            std::fill(tile.begin(), tile.end(), row == 0 ? empty : 0xFF000000u);
            for (std::size_t i = row == 0 ? 0 : shown; i < (row == 0 ? shown : layers_.Count());
                 ++i) {
                for (std::int64_t dy = reach_.up; dy <= reach_.down; ++dy) {
                    for (std::int64_t dx = reach_.left; dx <= reach_.right; ++dx, at += 4) {
                        std::uint32_t cell = 0;
                        std::memcpy(&cell, &bytes_[at], 4);
                        DrawCell(map, finder, layers_[i], cell, dx * w, (dy + 1) * h, tile);
                    }
                }
            }
            std::transform(tile.begin(), tile.end(), picture.begin() + row * tile.size(),
                           [](std::uint32_t p) { return p & 0x00FFFFFFu; });
        }
    }

    const std::string& Bytes() const { return bytes_; }

private:
    const DrawnLayers& layers_;
    const Reach& reach_;
    std::string bytes_;
};

// The tile of each stack already drawn, so that a repeated stack is drawn once. Stacks are
// remembered by count and by the bytes of their keys: past either all are forgotten.
class StackTiles {
public:
    // The tile of the stack, or -1 when it is not remembered.
    std::int32_t Find(const std::string& stack) const {
        const auto known = tiles_.find(stack);
        return known != tiles_.end() ? known->second : -1;
    }

    void Remember(const std::string& stack, std::int32_t tile) {
        if (tiles_.size() == kMostStacks || bytes_ + stack.size() > kMostStackBytes) {
            tiles_.clear();
            bytes_ = 0;
        }
        tiles_.emplace(stack, tile);
        bytes_ += stack.size();
    }

private:
    static constexpr std::size_t kMostStacks = std::size_t{1} << 16;
    static constexpr std::size_t kMostStackBytes = std::size_t{32} << 20;
    std::unordered_map<std::string, std::int32_t> tiles_;
    std::size_t bytes_ = 0;
};

// The distinct pictures of the fields, both rows of each, numbered in the order they came.
class DistinctTiles {
public:
    DistinctTiles(std::size_t picturePixels, std::int64_t most)
        : picturePixels_(picturePixels), most_(most) {}

    // The number of the picture, a new one for a picture not seen before; -1 when it would be
    // one more than `most`.
    std::int32_t Number(const std::vector<std::uint32_t>& picture) {
        const std::string_view bytes(reinterpret_cast<const char*>(picture.data()),
                                     picture.size() * sizeof(std::uint32_t));
        std::vector<std::int32_t>& same = byHash_[std::hash<std::string_view>{}(bytes)];
        for (const std::int32_t t : same) {
            if (std::equal(picture.begin(), picture.end(), At(t))) return t;
        }
        if (count_ == most_) return -1;
        const std::int32_t t = count_++;
        pixels_.insert(pixels_.end(), picture.begin(), picture.end());
        same.push_back(t);
        return t;
    }

    std::int32_t Count() const { return count_; }
    const std::uint32_t* At(std::int32_t t) const { return pixels_.data() + t * picturePixels_; }

private:
    std::size_t picturePixels_;
    std::int64_t most_;
    std::int32_t count_ = 0;
    std::vector<std::uint32_t> pixels_;  // both rows of each tile, one after another
    std::unordered_map<std::size_t, std::vector<std::int32_t>> byHash_;  // of their pixels
};

// Each field's stack of cells drawn into its picture, and the field numbered with its tile;
// false, with the field -1, at the first picture past the most a tile set holds.
bool NumberFields(const TiledMap& map, const TileFinder& finder, const DrawnLayers& layers,
                  const Reach& reach, const FieldArea& area, std::uint32_t empty,
                  DistinctTiles& tiles, std::vector<std::int32_t>& fields) {
    const std::size_t tilePixels = static_cast<std::size_t>(map.tileWidth) * map.tileHeight;
    const std::int32_t width = area.Width(), height = area.Height();
    fields.assign(static_cast<std::size_t>(width) * height, 0);
    CellStack stack(layers, reach);
    StackTiles stackTiles;
    std::vector<std::uint32_t> picture(2 * tilePixels), tile(tilePixels);
    for (std::int32_t y = 0; y < height; ++y) {
        for (std::int32_t x = 0; x < width; ++x) {
            stack.Take(area, x, y);
            std::int32_t& field = fields[static_cast<std::size_t>(y) * width + x];
            field = stackTiles.Find(stack.Bytes());
            if (field >= 0) continue;
            stack.Draw(map, finder, empty, tile, picture);
            field = tiles.Number(picture);
            if (field < 0) return false;
            stackTiles.Remember(stack.Bytes(), field);
        }
    }
    return true;
}

// The tiles side by side: row 0 their pictures, row 1 their Z-masks.
void LayOutTileSet(const DistinctTiles& tiles, std::int32_t w, std::int32_t h, FlatMap& flat) {
    flat.tileCount = tiles.Count();
    flat.tileSetWidth = tiles.Count() * w;
    flat.tileSetHeight = 2 * h;
    flat.tileSet.assign(static_cast<std::size_t>(flat.tileSetWidth) * flat.tileSetHeight, 0);
    for (std::int32_t t = 0; t < tiles.Count(); ++t) {
        const std::uint32_t* from = tiles.At(t);
        for (std::int32_t y = 0; y < 2 * h; ++y, from += w) {
            std::copy(from, from + w,
                      flat.tileSet.data() + static_cast<std::size_t>(y) * flat.tileSetWidth +
                          static_cast<std::size_t>(t) * w);
        }
    }
}

}  // namespace

std::int64_t MostTiles(std::int32_t tileWidth, std::int32_t tileHeight) {
    return std::min<std::int64_t>(
        screen::kMaxSide / tileWidth,
        screen::kMaxImagePixels / (std::int64_t{tileWidth} * 2 * tileHeight));
}

bool FlattenTiledMap(const TiledMap& map, const std::vector<TilesetPictures>& pictures,
                     FlatMap& flat, ImportReasons& reasons) {
    FieldArea area;
    if (!CheckTileSize(map, reasons) || !FindFieldArea(map, area, reasons)) return false;
    const std::uint32_t empty = EmptyFieldColor(map, reasons);
    const DrawnLayers layers = LayersToDraw(map, reasons);
    const std::int64_t most = CheckTileSetSize(map, reasons);
    flat.width = area.Width();
    flat.height = area.Height();
    flat.originX = static_cast<std::int32_t>(area.left);
    flat.originY = static_cast<std::int32_t>(area.top);
    const TileFinder finder(map, pictures);
    const Reach reach = CheckCells(map, finder, layers, area, reasons);
    if (!reasons.Empty()) return false;

    flat.zMaskLayer = layers.zMask.layer != nullptr ? layers.zMask.layer->name : "";
    const std::int32_t w = map.tileWidth, h = map.tileHeight;
    DistinctTiles tiles(2 * static_cast<std::size_t>(w) * h, most);
    if (!NumberFields(map, finder, layers, reach, area, empty, tiles, flat.fields)) {
        reasons.Add("mehr als " + Text(most) +
                    " verschiedene Felder; ein Kachelsatz mit Kacheln von " + Text(w) + " x " +
                    Text(h) + " Pixeln hält höchstens " + Text(most));
        return false;
    }
    LayOutTileSet(tiles, w, h, flat);
    return true;
}

}  // namespace maptool
