// The map document in Tiled's terms and back.
//
// A MAP file becomes an orthogonal map of its fields with tiles of the field size; one
// tileset whose image is the tile set, both rows (tile index v is local tile id v, its Z-mask
// v + columns), starting at global id 1; a tile layer "Felder"; an object layer "Spieler"
// with a point object per player, its direction as the int property "Richtung"; the map's
// name, slots and balls as the properties "Name", "Slots" and "Bälle" (and "Spieler" for a
// negative player count, which objects cannot express). Reading back takes such maps and
// maps saved by Tiled itself, and refuses what a MAP file cannot hold instead of changing it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "editor/MapDocument.h"
#include "tools/maptool/tiled/TiledFlatten.h"
#include "tools/maptool/tiled/TiledMap.h"

namespace maptool {

// Names of the properties.
inline constexpr char kNameProperty[] = "Name";
inline constexpr char kSlotsProperty[] = "Slots";
inline constexpr char kBallsProperty[] = "Bälle";
inline constexpr char kPlayersProperty[] = "Spieler";
inline constexpr char kDirectionProperty[] = "Richtung";

// The tile set as the map refers to it.
struct TiledImage {
    std::string name;  // of the tileset
    std::string path;  // as the map file refers to it
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// editor::Document as a Tiled map. The document must be one Tiled can carry (see
// ExportProblems in ConvertCommands).
TiledMap DocumentToTiled(const TiledImage& image);

// What was passed over while reading, as notes for the user.
using Notes = std::vector<std::string>;

// The one tileset of the map, or a reason (German) why the map has not exactly one.
const TiledTileset* OnlyTileset(const TiledMap& map, std::string& error);

// Whether the map is one of ours as Tiled carries it: its one tileset is a tile set of this
// system (one row of tiles of the field size over one row of Z-masks, no margin, spacing or
// colour key), drawn by one plain visible tile layer as large as the map that shows tiles of
// the first row only, unflipped, in every field. Such a map keeps its tile set and its tile
// numbers (TiledToImported); any other is drawn anew (FlattenTiledMap, FlatToImported).
bool IsGameTileSetMap(const TiledMap& map, std::int32_t imageWidth, std::int32_t imageHeight);

// A map as the import makes it, before it is written as a MAP file. What the map does not name
// stays as in the editor's new map (its name, slots and balls, one player at (0, 0)).
struct ImportedMap {
    std::optional<std::string> name;  // CP1252
    std::optional<std::int32_t> playerCount;
    std::optional<std::int32_t> slotCount;
    std::optional<std::int32_t> ballCount;
    std::int32_t fieldWidth = 0;  // in pixels
    std::int32_t fieldHeight = 0;
    std::int32_t width = 0;  // in fields
    std::int32_t height = 0;
    std::vector<editor::PlayerStart> players;  // players 1, 2, ... as many as the map places
    std::vector<std::int32_t> fields;          // tile numbers, row by row
};

// The map, whose tileset's image is `imageWidth` pixels wide, as it is imported. False, with
// the reason in `error`, when the map holds anything a MAP file cannot.
bool TiledToImported(const TiledMap& map, std::int32_t imageWidth, ImportedMap& imported,
                     std::string& error, Notes& notes);

// The map drawn anew as it is imported: the fields and the tile size of `flat`, the name,
// slots, balls and players of the map (players moved with the fields' origin).
bool FlatToImported(const TiledMap& map, const FlatMap& flat, ImportedMap& imported,
                    std::string& error, Notes& notes);

// Makes editor::Document the imported map (what the map does not name as ResetDocument leaves
// it), for the MAP writer, which writes only that document.
void HandOverToDocument(const ImportedMap& imported);

}  // namespace maptool
