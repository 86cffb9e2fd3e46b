// Converting between the map document and Tiled maps.
#include "tools/maptool/tiled/TiledConvert.h"

#include <cmath>
#include <limits>
#include <optional>

#include "editor/MapDocument.h"
#include "editor/MapFile.h"
#include "editor/MapPicture.h"
#include "runtime/RtString.h"

namespace maptool {
namespace {

using editor::Document;

std::string Text(long long n) { return std::to_string(n); }

TiledProperty IntProperty(const char* name, std::int32_t value) {
    return {name, "int", Text(value)};
}

// An int property's value into `out`; absent properties leave it alone.
bool ReadInt(const std::vector<TiledProperty>& properties, const char* name, std::int32_t& out,
             std::string& error) {
    // A property of any type other than "int" is an error rather than being passed over. The text
    // is parsed as a long and then narrowed to 32 bits.
    const TiledProperty* p = FindProperty(properties, name);
    if (p == nullptr) return true;
    if (p->type != "int") {
        error = std::string("die Eigenschaft ") + name + " hat den Typ " + p->type + ", nicht int";
        return false;
    }
    out = static_cast<std::int32_t>(std::stol(p->value));
    return true;
}

// The same into an optional value, which stays empty for an absent property.
bool ReadInt(const std::vector<TiledProperty>& properties, const char* name,
             std::optional<std::int32_t>& out, std::string& error) {
    std::int32_t value = 0;
    // Presence is checked first so that an absent property leaves `out` empty instead of setting
    // it to 0.
    if (FindProperty(properties, name) == nullptr) return true;
    if (!ReadInt(properties, name, value, error)) return false;
    out = value;
    return true;
}

bool ReadName(const std::vector<TiledProperty>& properties, std::optional<std::string>& out,
              std::string& error) {
    const TiledProperty* p = FindProperty(properties, kNameProperty);
    if (p == nullptr) return true;
    if (p->type != "string") {
        error = std::string("die Eigenschaft ") + kNameProperty + " hat den Typ " + p->type +
                ", nicht string";
        return false;
    }
    // Converting to CP1252 and back to UTF-8 gives the same text only when every character has a
    // CP1252 form. An embedded NUL is refused as well.
    const std::string name = runtime::Cp1252(p->value);
    if (runtime::Utf8(name) != p->value || name.find('\0') != std::string::npos) {
        error = "der Name enthält Zeichen, die eine MAP-Datei nicht speichern kann (nur CP1252)";
        return false;
    }
    // The limit is counted in CP1252 bytes rather than UTF-8 bytes. For example, "Bälle" is 6
    // bytes in UTF-8 but 5 here.
    if (name.size() > static_cast<std::size_t>(editor::kMaxStoredStringLength)) {
        error = "der Name ist länger als " + Text(editor::kMaxStoredStringLength) + " Bytes";
        return false;
    }
    out = name;
    return true;
}

// A coordinate of a player object: a whole number of pixels in 32 bits.
enum class CoordinateFit { Fits, NotWhole, OutOfRange };
// NaN fails the floor test and is NotWhole. Infinity equals its own floor and is OutOfRange. For
// example, 12.5 is NotWhole, 3e9 is OutOfRange, and -16 fits.
CoordinateFit Coordinate(double value, std::int32_t& out) {
    if (value != std::floor(value)) return CoordinateFit::NotWhole;
    if (value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max()) {
        return CoordinateFit::OutOfRange;
    }
    out = static_cast<std::int32_t>(value);
    return CoordinateFit::Fits;
}

// The layer and every group that holds it, innermost first.
template <typename Visit>
void ThroughGroups(const TiledMap& map, const TiledLayer& layer, Visit visit) {
    // Follows `parent` indices up to a layer whose parent is negative. Every parent index must be
    // a valid index into map.layers.
    for (const TiledLayer* l = &layer; l != nullptr;
         l = l->parent >= 0 ? &map.layers[static_cast<std::size_t>(l->parent)] : nullptr) {
        visit(*l);
    }
}

bool ReadPlayers(const TiledMap& map, double dx, double dy, ImportedMap& imported,
                 std::string& error) {
    // Tiled shows the points moved by the offsets of their layer and its groups.
    for (const TiledLayer& layer : map.layers) {
        // Only the first object layer with the player layer's name contributes offsets. For
        // example, a layer offset of 8 inside a group offset of 4 turns dx 0 into -12, so an
        // object at x 100 gives player X 112.
        if (layer.kind != TiledLayerKind::Object || layer.name != kPlayerLayerName) continue;
        ThroughGroups(map, layer, [&](const TiledLayer& l) {
            dx -= l.offsetX;
            dy -= l.offsetY;
        });
        break;
    }
    const auto objects = static_cast<std::int64_t>(map.players.size());
    // Without the property, the player count is the number of objects, capped at INT32_MAX.
    std::int32_t count = static_cast<std::int32_t>(std::min<std::int64_t>(objects, INT32_MAX));
    if (const TiledProperty* p = FindProperty(map.properties, kPlayersProperty)) {
        if (!ReadInt(map.properties, kPlayersProperty, count, error)) return false;
        // The property passes only when its value is 0 or below and the layer holds no objects.
        // This matches the export, which writes it only for negative counts.
        if (count > 0 || objects > 0) {
            error = std::string("die Eigenschaft ") + kPlayersProperty + " (" + p->value +
                    ") gilt nur für Karten ohne Spieler-Objekte mit einer Spielerzahl unter 1; "
                    "die Ebene Spieler hat " +
                    Text(objects) + " Objekte";
            return false;
        }
    }
    if (objects > editor::kPlayersUpperBound) {
        error = "die Ebene Spieler hat " + Text(objects) + " Objekte; eine Karte hält höchstens " +
                Text(editor::kPlayersUpperBound) + " Spieler";
        return false;
    }
    imported.playerCount = count;
    // Filled in place. On a refusal `imported` is left partly written, with the players before the
    // failing one already set.
    imported.players.assign(static_cast<std::size_t>(objects), editor::PlayerStart{});
    for (std::int32_t p = 1; p <= objects; ++p) {
        const TiledObject& object = map.players[static_cast<std::size_t>(p - 1)];
        const std::string which =
            "Spieler-Objekt " + Text(p) + (object.name.empty() ? "" : " (" + object.name + ")");
        editor::PlayerStart& player = imported.players[static_cast<std::size_t>(p - 1)];
        if (!object.point) {
            error = which + " ist kein Punkt";
            return false;
        }
        const CoordinateFit x = Coordinate(object.x - dx, player.X);
        const CoordinateFit y = Coordinate(object.y - dy, player.Y);
        if (x == CoordinateFit::NotWhole || y == CoordinateFit::NotWhole) {
            error = which + " liegt nicht auf ganzen Pixeln (Einrasten an Pixeln hilft)";
            return false;
        }
        if (x == CoordinateFit::OutOfRange || y == CoordinateFit::OutOfRange) {
            error = which + " liegt außerhalb der Koordinaten, die eine Karte hält (" +
                    Text(std::numeric_limits<std::int32_t>::min()) + " bis " +
                    Text(std::numeric_limits<std::int32_t>::max()) + " Pixel)";
            return false;
        }
        // An absent direction keeps PlayerStart's default. An error message is prefixed with the
        // object it concerns.
        if (!ReadInt(object.properties, kDirectionProperty, player.Direction, error)) {
            error = which + ": " + error;
            return false;
        }
    }
    return true;
}

bool ReadCells(const TiledMap& map, const TiledTileset& tileset, std::int32_t columns,
               std::vector<std::int32_t>& fields, std::string& error) {
    // Indexed by y * layerWidth + x. The layer's size must equal the map's size, which
    // TiledToImported checks before calling this.
    fields.assign(map.cells.size(), 0);
    for (std::int32_t y = 0; y < map.layerHeight; ++y) {
        for (std::int32_t x = 0; x < map.layerWidth; ++x) {
            const std::uint32_t cell = map.cells[static_cast<std::size_t>(y) * map.layerWidth + x];
            const std::string field = "Feld (" + Text(x) + ", " + Text(y) + ")";
            if (cell == 0) {
                error = field + " ist leer; jedes Feld einer Karte zeigt eine Kachel";
                return false;
            }
            if ((cell & kTiledFlipBits) != 0) {
                error = field + " zeigt eine gespiegelte oder gedrehte Kachel";
                return false;
            }
            // The lower bound is tested first, so the unsigned subtraction cannot wrap. With
            // firstGid 1 and 8 columns, gid 1 becomes tile 0 and gid 8 becomes tile 7. Gid 9 lies
            // in the second row, the Z-masks, and is refused.
            if (cell < tileset.firstGid ||
                cell - tileset.firstGid >= static_cast<std::uint32_t>(columns)) {
                error = field + " zeigt die Kachel " + Text(cell) +
                        ", die nicht in der ersten Zeile "
                        "des Kachelsatzes liegt (Kacheln " +
                        Text(tileset.firstGid) + " bis " +
                        Text(std::int64_t{tileset.firstGid} + columns - 1) + ")";
                return false;
            }
            fields[static_cast<std::size_t>(y) * map.layerWidth + x] =
                static_cast<std::int32_t>(cell - tileset.firstGid);
        }
    }
    return true;
}

// The name, slots, balls and players of the map; the players' positions moved by (-dx, -dy)
// pixels.
bool ReadHead(const TiledMap& map, std::int64_t dx, std::int64_t dy, ImportedMap& imported,
              std::string& error, Notes& notes) {
    // The first property of the wrong type or form ends the import. Name, slots and balls are read
    // before the players.
    if (!ReadName(map.properties, imported.name, error) ||
        !ReadInt(map.properties, kSlotsProperty, imported.slotCount, error) ||
        !ReadInt(map.properties, kBallsProperty, imported.ballCount, error)) {
        return false;
    }
    // A map made in Tiled alone has no players: it gets the one player a new map has.
    if (!map.hasPlayerLayer && FindProperty(map.properties, kPlayersProperty) == nullptr) {
        // `players` stays empty and `playerCount` stays unset here. HandOverToDocument therefore
        // keeps the reset document's player. With the "Spieler" property but no layer, ReadPlayers
        // still runs, with zero objects.
        notes.push_back(std::string("die Karte hat keine Objektebene \"") + kPlayerLayerName +
                        "\"; sie bekommt einen Spieler wie eine neue Karte, bei (0, 0)");
    } else if (!ReadPlayers(map, static_cast<double>(dx), static_cast<double>(dy), imported,
                            error)) {
        return false;
    }
    // Every map property other than the four known ones yields a note rather than an error.
    for (const TiledProperty& p : map.properties) {
        if (p.name != kNameProperty && p.name != kSlotsProperty && p.name != kBallsProperty &&
            p.name != kPlayersProperty) {
            notes.push_back("die Eigenschaft \"" + p.name + "\" wird übergangen");
        }
    }
    return true;
}

}  // namespace

TiledMap DocumentToTiled(const TiledImage& image) {
    TiledMap map;
    // Reads the global Document. Its last field indices become the map size.
    map.width = Document.LastFieldX + 1;
    map.height = Document.LastFieldY + 1;
    map.tileWidth = Document.FieldWidth;
    map.tileHeight = Document.FieldHeight;
    map.properties = {{kNameProperty, "string", runtime::Utf8(Document.MapName)},
                      IntProperty(kSlotsProperty, Document.SlotCount),
                      IntProperty(kBallsProperty, Document.BallCount)};
    // A count below zero cannot be shown as objects, so it travels as a property, and the player
    // loop below then runs zero times.
    if (Document.PlayerCount < 0) {
        map.properties.push_back(IntProperty(kPlayersProperty, Document.PlayerCount));
    }
    TiledTileset tileset;
    tileset.firstGid = 1;
    tileset.name = image.name;
    tileset.tileWidth = Document.FieldWidth;
    tileset.tileHeight = Document.FieldHeight;
    tileset.columns = editor::TileCountRoundedDown(image.width, Document.FieldWidth);
    // Counts only whole tiles: full columns times full rows of the image.
    tileset.tileCount = tileset.columns * (image.height / Document.FieldHeight);
    tileset.image = image.path;
    tileset.imageWidth = image.width;
    tileset.imageHeight = image.height;
    map.tilesets.push_back(tileset);

    map.hasTileLayer = true;
    map.tileLayerName = kFieldLayerName;
    map.layerWidth = map.width;
    map.layerHeight = map.height;
    map.cells.resize(static_cast<std::size_t>(map.width) * map.height);
    for (std::int32_t y = 0; y < map.height; ++y) {
        for (std::int32_t x = 0; x < map.width; ++x) {
            // Each field value is shifted by firstGid, because gid 0 means an empty cell in Tiled.
            map.cells[static_cast<std::size_t>(y) * map.width + x] =
                static_cast<std::uint32_t>(Document.Fields(x, y)) + tileset.firstGid;
        }
    }
    map.hasPlayerLayer = true;
    for (std::int32_t p = 1; p <= Document.PlayerCount; ++p) {
        const editor::PlayerStart& player = Document.Players(p);
        // Each player becomes a point object whose id is its player number, with its direction as
        // an int property.
        map.players.push_back({p,
                               "Spieler " + Text(p),
                               static_cast<double>(player.X),
                               static_cast<double>(player.Y),
                               true,
                               {IntProperty(kDirectionProperty, player.Direction)}});
    }
    return map;
}

const TiledTileset* OnlyTileset(const TiledMap& map, std::string& error) {
    // Zero tilesets are refused as well as several.
    if (map.tilesets.size() != 1) {
        error = "die Karte hat " + Text(static_cast<long long>(map.tilesets.size())) +
                " Kachelsätze; eine MAP-Datei hat genau einen";
        return nullptr;
    }
    return &map.tilesets.front();
}

bool TiledToImported(const TiledMap& map, std::int32_t imageWidth, ImportedMap& imported,
                     std::string& error, Notes& notes) {
    // Checks run in this order and the first failure wins. `imported` is reset only after all of
    // them pass, so an early refusal leaves it untouched.
    if (map.orientation != "orthogonal") {
        error = "die Karte ist " + map.orientation + ", nicht orthogonal";
        return false;
    }
    if (map.infinite) {
        error = "unendliche Karten werden nicht unterstützt";
        return false;
    }
    if (!map.hasTileLayer) {
        error = "die Karte hat keine Kachelebene";
        return false;
    }
    if (map.width < 1 || map.height < 1 || map.width > editor::kFieldsSize ||
        map.height > editor::kFieldsSize) {
        error = "die Karte ist " + Text(map.width) + " x " + Text(map.height) +
                " Kacheln groß; eine Karte hat 1 bis 1000 x 1000 Felder";
        return false;
    }
    if (map.layerWidth != map.width || map.layerHeight != map.height) {
        error = "die Kachelebene " + map.tileLayerName + " ist nicht so groß wie die Karte";
        return false;
    }
    if (map.tileWidth < 1 || map.tileHeight < 1) {
        error = "die Kacheln sind " + Text(map.tileWidth) + " x " + Text(map.tileHeight) +
                " Pixel groß";
        return false;
    }
    const TiledTileset* tileset = OnlyTileset(map, error);
    if (tileset == nullptr) return false;
    if (tileset->tileWidth != map.tileWidth || tileset->tileHeight != map.tileHeight) {
        error = "die Kacheln des Kachelsatzes sind " + Text(tileset->tileWidth) + " x " +
                Text(tileset->tileHeight) + " Pixel groß, die der Karte " + Text(map.tileWidth) +
                " x " + Text(map.tileHeight);
        return false;
    }
    if (tileset->margin != 0 || tileset->spacing != 0) {
        error =
            "der Kachelsatz hat Rand oder Abstand zwischen den Kacheln; ein Kachelsatz einer "
            "Karte liegt Kachel an Kachel";
        return false;
    }
    // Columns are the image width divided by the tile width, rounded down. For example, an image
    // 100 pixels wide with 32-pixel tiles has 3 columns, while one 20 pixels wide has 0 and is
    // refused.
    const std::int32_t columns = imageWidth / map.tileWidth;
    if (columns < 1) {
        error = "das Bild des Kachelsatzes ist " + Text(imageWidth) +
                " Pixel breit, schmaler als eine Kachel";
        return false;
    }
    // A stated column count of -1 is not compared with the image.
    if (tileset->columns != -1 && tileset->columns != columns) {
        error = "der Kachelsatz nennt " + Text(tileset->columns) + " Spalten, sein Bild (" +
                Text(imageWidth) + " Pixel breit) hat " + Text(columns);
        return false;
    }

    imported = ImportedMap{};
    imported.fieldWidth = map.tileWidth;
    imported.fieldHeight = map.tileHeight;
    imported.width = map.width;
    imported.height = map.height;
    // No shift is applied, because the map's own fields are used. ReadCells runs only when
    // ReadHead succeeds.
    return ReadHead(map, 0, 0, imported, error, notes) &&
           ReadCells(map, *tileset, columns, imported.fields, error);
}

// Gives a yes or no without a reason. Any failed condition sends the map to flattening instead.
bool IsGameTileSetMap(const TiledMap& map, std::int32_t imageWidth, std::int32_t imageHeight) {
    if (map.tilesets.size() != 1 || map.infinite || map.tileWidth < 1 || map.tileHeight < 1) {
        return false;
    }
    const TiledTileset& t = map.tilesets.front();
    // Full rows of the image. Fewer than one is refused below.
    const std::int32_t rows = imageHeight / map.tileHeight;
    if (t.image.empty() || !t.tileImages.empty() || !t.trans.empty() || t.margin != 0 ||
        t.spacing != 0 || t.offsetX != 0 || t.offsetY != 0 || t.tileWidth != map.tileWidth ||
        t.tileHeight != map.tileHeight || rows < 1) {
        return false;
    }
    const std::int32_t columns = imageWidth / map.tileWidth;
    if (columns < 1 || (t.columns != -1 && t.columns != columns)) return false;
    // Exactly one tile layer is allowed. A second one returns false at once.
    const TiledLayer* only = nullptr;
    for (const TiledLayer& layer : map.layers) {
        if (layer.kind != TiledLayerKind::Tile) continue;
        if (only != nullptr) return false;
        only = &layer;
    }
    if (only == nullptr || only->width != map.width || only->height != map.height ||
        IsZMaskLayerName(only->name)) {
        return false;
    }
    // Our export names its layer "Felder"; an image of two rows is tiles over Z-masks too.
    if (only->name != kFieldLayerName && rows != 2) return false;
    // Drawn as it is: nothing hides, blends, tints or moves it.
    bool plain = true;
    // The layer and every enclosing group must be visible, opaque, untinted, unshifted and without
    // parallax.
    ThroughGroups(map, *only, [&plain](const TiledLayer& l) {
        plain = plain && l.visible && l.opacity == 1 && l.tint.empty() && l.offsetX == 0 &&
                l.offsetY == 0 && l.parallaxX == 1 && l.parallaxY == 1;
    });
    if (!plain) return false;
    // Every cell must show a first-row tile. An empty cell (0) fails whenever firstGid is above 0.
    for (const std::uint32_t cell : only->cells) {
        if (cell < t.firstGid || cell - t.firstGid >= static_cast<std::uint32_t>(columns)) {
            return false;
        }
    }
    return true;
}

bool FlatToImported(const TiledMap& map, const FlatMap& flat, ImportedMap& imported,
                    std::string& error, Notes& notes) {
    imported = ImportedMap{};
    imported.fieldWidth = map.tileWidth;
    imported.fieldHeight = map.tileHeight;
    imported.width = flat.width;
    imported.height = flat.height;
    // The origin, counted in fields, becomes a pixel shift. For example, with originX -2 and
    // 32-pixel tiles, dx is -64, so an object at x 64 lands at player X 128.
    if (!ReadHead(map, std::int64_t{flat.originX} * map.tileWidth,
                  std::int64_t{flat.originY} * map.tileHeight, imported, error, notes)) {
        return false;
    }
    // Copied as given. Unlike ReadCells, no tile numbers are checked here.
    imported.fields = flat.fields;
    return true;
}

void HandOverToDocument(const ImportedMap& imported) {
    // Reset first, so every optional left empty takes the reset document's value.
    editor::ResetDocument();
    Document.MapName = imported.name.value_or(Document.MapName);
    Document.PlayerCount = imported.playerCount.value_or(Document.PlayerCount);
    Document.SlotCount = imported.slotCount.value_or(Document.SlotCount);
    Document.BallCount = imported.ballCount.value_or(Document.BallCount);
    Document.FieldWidth = imported.fieldWidth;
    Document.FieldHeight = imported.fieldHeight;
    Document.LastFieldX = imported.width - 1;
    Document.LastFieldY = imported.height - 1;
    // Player p + 1 comes from index p. Players beyond the vector keep their reset values.
    for (std::size_t p = 0; p < imported.players.size(); ++p) {
        Document.Players(static_cast<std::int32_t>(p + 1)) = imported.players[p];
    }
    for (std::int32_t y = 0; y < imported.height; ++y) {
        for (std::int32_t x = 0; x < imported.width; ++x) {
            // `imported.fields` must hold width * height values, laid out row by row.
            Document.Fields(x, y) =
                imported.fields[static_cast<std::size_t>(y) * imported.width + x];
        }
    }
}

}  // namespace maptool
