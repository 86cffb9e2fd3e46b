// Comparing and searching Tiled maps.
#include "tools/maptool/tiled/TiledMap.h"

#include <algorithm>

namespace maptool {
namespace {

// A tileset as the writers write it: without a colour key, tile images or counts.
TiledTileset Written(TiledTileset t) {
    // These are the fields the writers leave out: the colour key, the tile offset, the single tile
    // images and the counts. Clearing them on both copies lets SameContent treat a tileset that
    // has been read back as equal to the one that was written.
    t.trans.clear();
    t.offsetX = t.offsetY = 0;
    t.tileImages.clear();
    t.propertyCount = t.tilePropertyCount = t.animationCount = 0;
    return t;
}

// Gives the value 0 to 15 of one hex digit in either case, or -1 for any other character.
// BackgroundColorIgnored and ParseTiledColor both rely on the -1 to reject text.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

bool TiledMap::SameContent(const TiledMap& o) const {
    if (tilesets.size() != o.tilesets.size()) return false;
    for (std::size_t i = 0; i < tilesets.size(); ++i) {
        // Tilesets are compared pair by pair in list order, so the same tilesets in a different
        // order make the maps differ.
        if (Written(tilesets[i]) != Written(o.tilesets[i])) return false;
    }
    // The layer tree and backgroundColor are not compared. Only the first-tile-layer fields and
    // the player fields stand for the layers.
    return orientation == o.orientation && infinite == o.infinite && width == o.width &&
           height == o.height && tileWidth == o.tileWidth && tileHeight == o.tileHeight &&
           properties == o.properties && hasTileLayer == o.hasTileLayer &&
           tileLayerName == o.tileLayerName && layerWidth == o.layerWidth &&
           layerHeight == o.layerHeight && cells == o.cells && hasPlayerLayer == o.hasPlayerLayer &&
           players == o.players;
}

const TiledProperty* FindProperty(const std::vector<TiledProperty>& properties,
                                  std::string_view name) {
    for (const TiledProperty& property : properties) {
        if (property.name == name) return &property;
    }
    return nullptr;
}

bool ShownInTiled(const TiledMap& map, const TiledLayer& layer) {
    // Walks from the layer up through its parents until it reaches parent -1. The walk ends
    // because every parent index names an earlier entry of map.layers, as the readers set them
    // (each group is pushed before its children).
    for (const TiledLayer* l = &layer; l != nullptr;
         l = l->parent >= 0 ? &map.layers[static_cast<std::size_t>(l->parent)] : nullptr) {
        if (!l->visible) return false;
    }
    return true;
}

void TakeFirstTileLayer(TiledMap& map) {
    // Layers are in file order with each group before its children, so the first tile layer in the
    // list is the first one found depth-first. If the map has no tile layer, every field stays as
    // it was.
    for (const TiledLayer& layer : map.layers) {
        if (layer.kind != TiledLayerKind::Tile) continue;
        map.hasTileLayer = true;
        map.tileLayerName = layer.name;
        map.layerWidth = layer.width;
        map.layerHeight = layer.height;
        map.cells = layer.cells;
        return;
    }
}

bool BackgroundColorIgnored(const TiledMap& map) {
    const std::string& text = map.backgroundColor;
    // An empty text is no colour rather than an ignored one, so it gives false. Any '#' also gives
    // false, because '#' is no hex digit. For example "ff0000" gives true and "#ff0000" gives
    // false.
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return HexDigit(c) >= 0; });
}

bool IsZMaskLayerName(std::string_view name) {
    const std::string_view want = kZMaskLayerName;
    if (name.size() != want.size()) return false;
    // Only ASCII A to Z are lowered, so the comparison ignores ASCII case and nothing else; the
    // lengths must match first.
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (lower(name[i]) != lower(want[i])) return false;
    }
    return true;
}

bool ParseTiledColor(std::string_view text, std::uint32_t& argb) {
    // Only one leading '#' is dropped. On false, argb is left untouched.
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return false;
    std::uint32_t value = 0;
    for (char c : text) {
        const int digit = HexDigit(c);
        if (digit < 0) return false;
        // Each digit shifts in four bits, so eight digits fill the 32 bits exactly. For example
        // "#80FF0000" gives 0x80FF0000.
        value = value << 4 | static_cast<std::uint32_t>(digit);
    }
    // Six digits carry no alpha, so the colour is made opaque: "FF0000" gives 0xFFFF0000.
    argb = text.size() == 6 ? 0xFF000000u | value : value;
    return true;
}

}  // namespace maptool
