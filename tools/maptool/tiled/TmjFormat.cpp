// Reading and writing TMJ and TSJ with nlohmann's JSON parser. The bytes are checked before
// it sees them (TiledLimits: nesting, number of objects and items, keys twice), so that the
// document it builds stays within a map's needs.
#include "tools/maptool/tiled/TmjFormat.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "tools/maptool/tiled/TiledJson.h"
#include "tools/maptool/tiled/TiledLayerData.h"
#include "tools/maptool/tiled/TiledProperties.h"

namespace maptool {
namespace {

using Json = nlohmann::json;

// The member `key` of an object, or null when it has none.
const Json* Member(const Json& o, const char* key) {
    // A value that is not an object has no members here, since nlohmann's find yields end() for
    // it.
    const auto found = o.find(key);
    return found == o.end() ? nullptr : &*found;
}

const Json& Empty() {
    // A single static null value, so that Value can return a reference for an absent key that
    // stays valid for the whole program.
    static const Json empty;
    return empty;
}

// The member `key`, or a null value when it has none.
const Json& Value(const Json& o, const char* key) {
    const Json* member = Member(o, key);
    return member != nullptr ? *member : Empty();
}

// The parser's complaint in German; its own texts are English. The kinds follow what went
// wrong where: inside an object or a list, in a text, a number or a word.
std::string ParserProblem(const std::string& what, bool endsInNumber,
                          const std::vector<bool>& open) {
    // The checks match parts of the parser's English messages, and their order matters.
    // "unexpected end of input" must come before "expected end of input", which is part of it.
    // "parsing object separator" must come before "parsing object", and the control-character case
    // before the general invalid-string case.
    const auto has = [&](const char* part) { return what.find(part) != std::string::npos; };
    if (has("ill-formed UTF-8")) return "ein Text ist kein gültiges UTF-8";
    if (has("missing closing quote")) return "ein Text endet nicht";
    if (has("invalid string")) {
        if (has("control character")) return "ein Wert ist ungültig";
        return "ein Text enthält eine ungültige Escape-Folge";
    }
    if (has("number overflow") || has("invalid number")) return "eine Zahl ist ungültig";
    if (has("unexpected end of input")) {
        // `endsInNumber` is judged by the last byte of the data, so input that breaks off in a
        // number gets its own complaint.
        if (endsInNumber) return "die Daten enden mitten in einer Zahl";
        if (open.empty()) return "ein Wert ist ungültig";
        // The innermost container still open decides which complaint is given.
        return open.back() ? "ein Objekt endet nicht" : "eine Liste endet nicht";
    }
    if (has("expected end of input")) return "nach dem Ende der Daten folgt noch etwas";
    if (has("parsing object separator")) return "nach einem Schlüssel fehlt der Doppelpunkt";
    if (has("parsing object")) return "ein Objekt endet nicht";
    if (has("parsing array")) return "zwischen zwei Werten fehlt das Komma";
    if (has("invalid literal")) return "ein Wert ist ungültig";
    return "die Daten sind fehlerhaft";
}

// Builds the document, keeping where and why the parser stopped.
class DocumentBuilder : public nlohmann::detail::json_sax_dom_parser<Json> {
public:
    // The false turns off exceptions, so a parse error reaches parse_error and stops the parse
    // instead of throwing.
    explicit DocumentBuilder(Json& document) : json_sax_dom_parser(document, false) {}

    // What is open where the data ends decides the complaint then: an object or a list.
    bool start_object(std::size_t count) {
        // `open` is pushed before the parser is asked, so it always mirrors the nesting at the
        // point where the data ends.
        open.push_back(true);
        return json_sax_dom_parser::start_object(count);
    }
    bool end_object() {
        open.pop_back();
        return json_sax_dom_parser::end_object();
    }
    bool start_array(std::size_t count) {
        open.push_back(false);
        return json_sax_dom_parser::start_array(count);
    }
    bool end_array() {
        open.pop_back();
        return json_sax_dom_parser::end_array();
    }

    // Keeps where the parser stopped, the token it was reading and its message. Returning false
    // makes sax_parse return false.
    bool parse_error(std::size_t at, const std::string& token,
                     const nlohmann::detail::exception& problem) {
        position = at;
        last = token;
        what = problem.what();
        return false;
    }

    // The character the complaint is about: for a token that does not belong where it stands,
    // the one after its first character; at the end of the data its size; else where the parser
    // stopped reading.
    std::size_t Offset(std::size_t size) const {
        if (what.find("unexpected end of input") != std::string::npos) return size;
        const bool misplaced = what.find("- unexpected") != std::string::npos;
        // A misplaced token's start is worked out from where the parser stopped and the token's
        // length. The size check keeps the subtraction from wrapping below zero.
        return misplaced && last.size() <= position ? position - last.size() + 1 : position;
    }

    // The stack of containers still open, innermost last.
    std::vector<bool> open;  // true for an object
    std::size_t position = 0;
    std::string last;
    std::string what;
};

class TmjReader {
public:
    std::string error;

    // Only the first failure is kept, so the message names the earliest problem. It always returns
    // false, so callers can write `return Fail(...)` or `ok || Fail(...)`.
    bool Fail(const std::string& what) {
        if (error.empty()) error = what;
        return false;
    }

    bool Document(std::span<const std::uint8_t> bytes, Json& root) {
        // The size limit is checked before anything else reads the bytes.
        if (static_cast<std::int64_t>(bytes.size()) > kTiledFileLimit)
            return Fail("die Datei ist größer als " + std::to_string(kTiledFileLimit) + " Bytes");
        const std::string problem = JsonBytesProblem(bytes);
        if (!problem.empty()) return Fail(problem);
        DocumentBuilder builder(root);
        if (!Json::sax_parse(bytes.begin(), bytes.end(), &builder)) {
            // Empty data stands in as a space, so it never counts as ending in a number.
            const char last = bytes.empty() ? ' ' : static_cast<char>(bytes.back());
            const bool endsInNumber = std::string_view("0123456789.eE+-").find(last) !=
                                      std::string_view::npos;
            return Fail("kein JSON (Zeichen " + std::to_string(builder.Offset(bytes.size())) +
                        ": " + ParserProblem(builder.what, endsInNumber, builder.open) + ")");
        }
        // The parser accepts a lone number, text or word as a whole document; such a document is
        // refused here.
        if (!root.is_object() && !root.is_array()) {
            // A lone value is no JSON document: its first character is the one complained of.
            std::size_t first = bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB &&
                                        bytes[2] == 0xBF
                                    ? 3
                                    : 0;
            while (first < bytes.size() && std::string_view(" \t\r\n").find(static_cast<char>(
                                               bytes[first])) != std::string_view::npos) {
                ++first;
            }
            return Fail("kein JSON (Zeichen " + std::to_string(first + 1) +
                        ": ein Wert ist ungültig)");
        }
        // A top-level list passes the parser but is no map or tileset.
        if (!root.is_object()) return Fail("das JSON ist kein Objekt");
        return true;
    }

    bool Int(const Json& o, const char* key, std::int32_t& out, bool required) {
        const Json* v = Member(o, key);
        // An absent key that is not required keeps the default already in `out`. A present value
        // must be a 32-bit whole number, whether or not it is required.
        if (v == nullptr) return !required || Fail(std::string("\"") + key + "\" fehlt");
        const std::optional<std::int32_t> number = JsonInt32(*v);
        if (!number) return Fail(std::string("\"") + key + "\" ist keine ganze Zahl");
        out = *number;
        return true;
    }

    bool Text(const Json& o, const char* key, std::string& out) {
        const Json* v = Member(o, key);
        // An absent key keeps `out` as it is; a present one must be a string.
        if (v == nullptr) return true;
        if (!v->is_string()) return Fail(std::string("\"") + key + "\" ist kein Text");
        out = v->get<std::string>();
        return true;
    }

    bool Number(const Json& o, const char* key, double& out) {
        const Json* v = Member(o, key);
        if (v == nullptr) return true;
        // Any JSON number is accepted, integers included.
        if (!v->is_number()) return Fail(std::string("\"") + key + "\" ist keine Zahl");
        out = v->get<double>();
        return true;
    }

    bool Cell(const Json& v, std::uint32_t& out) {
        const double d = v.is_number() ? v.get<double>() : NAN;
        // The type check comes first, because NaN passes every comparison here. The range is the
        // whole of uint32, flip bits included. The same check also reads first ids and tile ids,
        // so they share the cell's complaint.
        if (!v.is_number() || d != std::floor(d) || d < 0 || d > 4294967295.0) {
            return Fail("eine Zelle hat keine Kachelnummer");
        }
        out = static_cast<std::uint32_t>(d);
        return true;
    }

    bool Properties(const Json& o, std::vector<TiledProperty>& properties) {
        const Json* list = Member(o, "properties");
        if (list == nullptr) return true;
        // Two shapes are accepted: a list of property objects, or the older single object of names
        // and values.
        if (list->is_object()) return OlderProperties(o, *list, properties);
        if (!list->is_array()) return Fail("\"properties\" ist keine Liste");
        // The count is checked before any entry is read.
        if (static_cast<std::int64_t>(list->size()) > kTiledMaxProperties)
            return Fail(TooMany("Eigenschaften", kTiledMaxProperties));
        for (const Json& p : *list) {
            if (!p.is_object()) return Fail("eine Eigenschaft ist kein Objekt");
            TiledProperty property;
            // "name" and "type" are optional; an absent type keeps the default "string".
            if (!Text(p, "name", property.name) || !Text(p, "type", property.type)) return false;
            if (!SpellTiledJsonValue(Value(p, "value"), property)) {
                return Fail(WrongTiledValueText(property));
            }
            properties.push_back(std::move(property));
        }
        return true;
    }

    // Tiled before 1.2 wrote the properties as one object of names and values, their types
    // beside it in "propertytypes" (before that, with no types, every value was text).
    bool OlderProperties(const Json& o, const Json& values,
                         std::vector<TiledProperty>& properties) {
        // nlohmann's default object keeps its keys sorted, so the properties come out in key
        // order, not file order.
        if (static_cast<std::int64_t>(values.size()) > kTiledMaxProperties)
            return Fail(TooMany("Eigenschaften", kTiledMaxProperties));
        const Json* types = Member(o, "propertytypes");
        if (types != nullptr && !types->is_object()) {
            return Fail("\"propertytypes\" ist kein Objekt");
        }
        for (auto entry = values.begin(); entry != values.end(); ++entry) {
            TiledProperty property;
            property.name = entry.key();
            // A type is looked up under the same name in "propertytypes"; a name with no entry
            // there is text.
            const Json* type = types != nullptr ? Member(*types, entry.key().c_str()) : nullptr;
            if (type != nullptr && !type->is_string()) {
                return Fail("der Typ der Eigenschaft " + property.name + " ist kein Text");
            }
            property.type = type != nullptr ? type->get<std::string>() : "string";
            if (!SpellTiledJsonValue(entry.value(), property)) {
                return Fail(WrongTiledValueText(property));
            }
            properties.push_back(std::move(property));
        }
        return true;
    }

    bool Tileset(const Json& o, TiledTileset& tileset) {
        if (!Text(o, "source", tileset.source)) return false;
        // An external tileset gets only its source here; ReadTsj reads the rest from its own file.
        if (!tileset.source.empty()) return true;  // an external tileset: in its own file
        // The && chain stops at the first field that fails, and Fail keeps that field's message.
        return Text(o, "name", tileset.name) && Int(o, "tilewidth", tileset.tileWidth, false) &&
               Int(o, "tileheight", tileset.tileHeight, false) &&
               Int(o, "tilecount", tileset.tileCount, false) &&
               Int(o, "columns", tileset.columns, false) &&
               Int(o, "margin", tileset.margin, false) &&
               Int(o, "spacing", tileset.spacing, false) && Text(o, "image", tileset.image) &&
               Int(o, "imagewidth", tileset.imageWidth, false) &&
               Int(o, "imageheight", tileset.imageHeight, false) &&
               Text(o, "transparentcolor", tileset.trans) && TileOffset(o, tileset) &&
               Counted(o, tileset.propertyCount) && Tiles(o, tileset);
    }

    bool TileOffset(const Json& o, TiledTileset& tileset) {
        const Json* offset = Member(o, "tileoffset");
        if (offset == nullptr) return true;
        if (!offset->is_object()) return Fail("\"tileoffset\" ist kein Objekt");
        // Both offsets are optional but must be whole numbers; absent ones stay 0.
        return Int(*offset, "x", tileset.offsetX, false) &&
               Int(*offset, "y", tileset.offsetY, false);
    }

    // The tiles of a tileset that have anything of their own: an image, properties, an
    // animation.
    bool Tiles(const Json& o, TiledTileset& tileset) {
        const Json* list = Member(o, "tiles");
        if (list == nullptr) return true;
        if (!list->is_array()) return Fail("\"tiles\" ist keine Liste");
        // tiles_ counts the tile entries of every tileset this reader reads, so the limit applies
        // to all of them together and is checked before the entries are read.
        tiles_ += static_cast<std::int64_t>(list->size());
        if (tiles_ > kTiledMaxTiles) return Fail(TooMany("Kacheln mit Angaben", kTiledMaxTiles));
        for (const Json& tile : *list) {
            if (!tile.is_object()) return Fail("eine Kachel ist kein Objekt");
            std::uint32_t id = 0;
            // A tile must have an id: an absent one reaches Cell as null and fails.
            if (!Cell(Value(tile, "id"), id)) return false;
            std::string image;
            // A tile's properties are read in full, so malformed ones still fail, but they are
            // only counted.
            if (!Text(tile, "image", image) || !Counted(tile, tileset.tilePropertyCount)) {
                return false;
            }
            // Only tiles with an image are kept. An animation is counted whatever its value, as
            // long as the key is present.
            if (!image.empty()) tileset.tileImages.push_back({id, image});
            if (tile.contains("animation")) ++tileset.animationCount;
        }
        return true;
    }

    // Counts the properties of an object whose properties are not kept.
    bool Counted(const Json& o, std::int64_t& count) {
        // The properties are parsed into a throwaway list, which keeps malformed ones an error,
        // and only their number is added.
        std::vector<TiledProperty> properties;
        if (!Properties(o, properties)) return false;
        count += static_cast<std::int64_t>(properties.size());
        return true;
    }

    // Room for `count` more cells among all layers.
    bool Room(std::int64_t count) {
        // totalCells_ is cumulative over every layer and chunk this reader reads. For an infinite
        // layer, both its chunks and the assembled rectangle are counted.
        totalCells_ += count;
        return totalCells_ <= kTiledMaxTotalCells ||
               Fail(TooMany("Zellen in allen Ebenen", kTiledMaxTotalCells));
    }

    // `count` cells from the "data" of a layer or chunk.
    bool Cells(const Json& o, const std::string& encoding, const std::string& compression,
               std::size_t count, std::vector<std::uint32_t>& out) {
        const Json* data = Member(o, "data");
        if (data == nullptr) return Fail("eine Kachelebene hat keine Daten");
        // The compression is passed on only for base64 data; CSV data is read without looking at
        // it.
        if (encoding == "base64") {
            if (!data->is_string()) return Fail("die Base64-Daten sind kein Text");
            std::string problem;
            return DecodeBase64Cells(data->get_ref<const std::string&>(), compression, count, out,
                                     problem) ||
                   Fail(problem);
        }
        // An empty encoding means the cells are a JSON list, the same as "csv".
        if (!encoding.empty() && encoding != "csv") {
            return Fail("die Kodierung \"" + encoding + "\" wird nicht unterstützt");
        }
        if (!data->is_array()) return Fail("die Daten der Ebene sind keine Liste");
        const Json& cells = *data;
        // The list must hold exactly `count` cells; a short or long list is refused before
        // anything is stored.
        if (cells.size() != count) {
            return Fail("die Ebene hat " + std::to_string(cells.size()) + " Zellen, nicht " +
                        std::to_string(count));
        }
        out.resize(count);
        for (std::size_t i = 0; i < count; ++i) {
            if (!Cell(cells[i], out[i])) return false;
        }
        return true;
    }

    bool TileLayer(const Json& o, const TiledMap& map, TiledLayer& layer) {
        std::string encoding, compression;
        if (!Text(o, "encoding", encoding) || !Text(o, "compression", compression)) return false;
        if (!map.infinite) {
            // A finite layer must give its size. The size is checked before Room, and Room before
            // Cells, so nothing is allocated for a size that is out of bounds.
            if (!Int(o, "width", layer.width, true) || !Int(o, "height", layer.height, true)) {
                return false;
            }
            const std::string size = LayerSizeProblem(layer.name, layer.width, layer.height);
            if (!size.empty()) return Fail(size);
            return Room(std::int64_t{layer.width} * layer.height) &&
                   Cells(o, encoding, compression,
                         static_cast<std::size_t>(layer.width) * layer.height, layer.cells);
        }
        // An infinite layer may have no "chunks"; it is then assembled from no chunks at all.
        const Json& list = Value(o, "chunks");
        if (!list.is_null() && !list.is_array()) return Fail("\"chunks\" ist keine Liste");
        std::vector<TiledChunk> chunks;
        for (const Json& c : list.is_array() ? list : Json::array()) {
            if (!c.is_object()) return Fail("ein Stück einer Ebene ist kein Objekt");
            TiledChunk chunk;
            // Each chunk must give its place and size, and these are checked before its cells are
            // counted or read.
            if (!Int(c, "x", chunk.x, true) || !Int(c, "y", chunk.y, true) ||
                !Int(c, "width", chunk.width, true) || !Int(c, "height", chunk.height, true)) {
                return false;
            }
            const std::string size = ChunkSizeProblem(chunk.width, chunk.height);
            if (!size.empty()) return Fail(size);
            if (!Room(std::int64_t{chunk.width} * chunk.height) ||
                !Cells(c, encoding, compression,
                       static_cast<std::size_t>(chunk.width) * chunk.height, chunk.cells)) {
                return false;
            }
            chunks.push_back(std::move(chunk));
        }
        std::string problem;
        // AssembleChunks sets the layer's rectangle and cells. The budget is then charged again
        // for the assembled rectangle.
        return (AssembleChunks(chunks, layer.x, layer.y, layer.width, layer.height, layer.cells,
                               problem) ||
                Fail(problem)) &&
               Room(std::int64_t{layer.width} * layer.height);
    }

    bool Players(const Json& o, TiledMap& map) {
        // The player layer counts as present even when it has no "objects" or reading its objects
        // fails later.
        map.hasPlayerLayer = true;
        const Json* objects = Member(o, "objects");
        if (objects == nullptr) return true;
        if (!objects->is_array()) return Fail("\"objects\" ist keine Liste");
        // The number of objects is checked before any is read.
        if (static_cast<std::int64_t>(objects->size()) > kTiledMaxObjects)
            return Fail("die Ebene Spieler hat " + TooMany("Objekte", kTiledMaxObjects));
        for (const Json& j : *objects) {
            if (!j.is_object()) return Fail("ein Objekt der Ebene Spieler ist kein Objekt");
            TiledObject object;
            // Each of id, name, x and y is optional, so absent ones keep 0 or "". Properties are
            // kept in full, unlike those of other objects.
            if (!Int(j, "id", object.id, false) || !Text(j, "name", object.name) ||
                !Number(j, "x", object.x) || !Number(j, "y", object.y) ||
                !Properties(j, object.properties)) {
                return false;
            }
            const Json& point = Value(j, "point");
            // An object is a point only when "point" is true and it has no "gid". A "point" that
            // is not a boolean counts as false rather than failing.
            object.point = point.is_boolean() && point.get<bool>() && !j.contains("gid");
            map.players.push_back(std::move(object));
        }
        return true;
    }

    // What every layer has: name, visibility, opacity, tint, offset, parallax, properties.
    bool LayerLooks(const Json& o, TiledLayer& layer) {
        const Json* visible = Member(o, "visible");
        // "visible" must be a boolean when present; absent means visible.
        if (visible != nullptr && !visible->is_boolean()) {
            return Fail("\"visible\" ist weder true noch false");
        }
        layer.visible = visible == nullptr || visible->get<bool>();
        return Text(o, "name", layer.name) && Text(o, "tintcolor", layer.tint) &&
               Number(o, "opacity", layer.opacity) && Number(o, "offsetx", layer.offsetX) &&
               Number(o, "offsety", layer.offsetY) && Number(o, "parallaxx", layer.parallaxX) &&
               Number(o, "parallaxy", layer.parallaxY) && Counted(o, layer.propertyCount);
    }

    bool Layers(const Json* list, TiledMap& map, std::int32_t parent = -1, int depth = 0) {
        if (list == nullptr) return true;
        if (!list->is_array()) return Fail("\"layers\" ist keine Liste");
        for (const Json& o : *list) {
            // layers_ counts layers at every depth of the tree together. It is raised before the
            // entry is checked, so entries that fail count too.
            if (++layers_ > kTiledMaxLayers) return Fail(TooMany("Ebenen", kTiledMaxLayers));
            if (!o.is_object()) return Fail("eine Ebene ist kein Objekt");
            const Json& typeValue = Value(o, "type");
            // An absent or non-string "type" becomes "", which is refused below as unknown.
            const std::string type = typeValue.is_string() ? typeValue.get<std::string>() : "";
            TiledLayer layer;
            layer.parent = parent;
            if (type == "tilelayer") {
                layer.kind = TiledLayerKind::Tile;
            } else if (type == "objectgroup") {
                layer.kind = TiledLayerKind::Object;
            } else if (type == "imagelayer") {
                layer.kind = TiledLayerKind::Image;
            } else if (type == "group") {
                layer.kind = TiledLayerKind::Group;
            } else {
                return Fail("eine Ebene hat den unbekannten Typ \"" + type + "\"");
            }
            if (!LayerLooks(o, layer)) return false;
            bool read = true;
            if (layer.kind == TiledLayerKind::Tile) {
                read = TileLayer(o, map, layer);
            } else if (layer.kind == TiledLayerKind::Object) {
                const Json& objects = Value(o, "objects");
                layer.objectCount =
                    objects.is_array() ? static_cast<std::int64_t>(objects.size()) : 0;
                // Only the first object layer named exactly kPlayerLayerName (the comparison is
                // case-sensitive) is read for players; later ones are only counted.
                if (!map.hasPlayerLayer && layer.name == kPlayerLayerName) read = Players(o, map);
            }
            if (!read) return false;
            // The index is taken before the push, so it is the group's own position, and its
            // children get it as their parent.
            const auto index = static_cast<std::int32_t>(map.layers.size());
            const bool group = layer.kind == TiledLayerKind::Group;
            map.layers.push_back(std::move(layer));
            if (group) {
                // Top-level layers are at depth 0. Any group at depth kTiledMaxGroupDepth is
                // refused, even an empty one, before its children are read.
                if (depth == kTiledMaxGroupDepth) {
                    return Fail("die Gruppenebenen sind zu tief verschachtelt");
                }
                if (!Layers(Member(o, "layers"), map, index, depth + 1)) return false;
            }
        }
        return true;
    }

    bool Map(const Json& o, TiledMap& map) {
        // An absent "infinite" means false. Besides true and false, only the numbers 0 and 1 are
        // accepted.
        const Json& infinite = Value(o, "infinite");
        const double number = infinite.is_number() ? infinite.get<double>() : 0;
        if (!infinite.is_null() && !infinite.is_boolean() &&
            !(infinite.is_number() && (number == 0 || number == 1))) {
            return Fail("\"infinite\" ist weder true noch false");
        }
        map.infinite = infinite.is_boolean() ? infinite.get<bool>() : number != 0;
        // An absent orientation keeps "orthogonal". The map's size and tile size are required.
        if (!Text(o, "orientation", map.orientation) ||
            !Text(o, "backgroundcolor", map.backgroundColor) || !Int(o, "width", map.width, true) ||
            !Int(o, "height", map.height, true) || !Int(o, "tilewidth", map.tileWidth, true) ||
            !Int(o, "tileheight", map.tileHeight, true) || !Properties(o, map.properties)) {
            return false;
        }
        const Json& tilesets = Value(o, "tilesets");
        // "tilesets" is optional, but when present it must be a list that fits the limit.
        if (!tilesets.is_null() && !tilesets.is_array())
            return Fail("\"tilesets\" ist keine Liste");
        if (tilesets.is_array() && static_cast<std::int64_t>(tilesets.size()) > kTiledMaxTilesets)
            return Fail(TooMany("Kachelsätze", kTiledMaxTilesets));
        for (const Json& entry : tilesets.is_array() ? tilesets : Json::array()) {
            if (!entry.is_object()) return Fail("ein Kachelsatz ist kein Objekt");
            TiledTileset tileset;
            // "firstgid" is required and is read with the same check as a cell.
            if (!Cell(Value(entry, "firstgid"), tileset.firstGid) || !Tileset(entry, tileset)) {
                return false;
            }
            // A first id of 0 is refused only after the tileset has been read, so any complaint
            // from the tileset itself comes first.
            if (tileset.firstGid < 1) return Fail(kFirstGidProblem);
            map.tilesets.push_back(std::move(tileset));
        }
        if (!Layers(Member(o, "layers"), map)) return false;
        // The first tile layer can be taken only once the whole layer tree is in place.
        TakeFirstTileLayer(map);
        return true;
    }

private:
    // These counters apply to one reading, so each file is read with a reader of its own.
    std::int64_t layers_ = 0;
    std::int64_t tiles_ = 0;
    std::int64_t totalCells_ = 0;
};

Json Properties(const std::vector<TiledProperty>& properties) {
    Json list = Json::array();
    for (const TiledProperty& p : properties) {
        // Every property is written with its type, "string" included, and its value as
        // TiledJsonValue spells it.
        list.push_back(Json{{"name", p.name}, {"type", p.type}, {"value", TiledJsonValue(p)}});
    }
    return list;
}

Json Tileset(const TiledTileset& t) {
    // An external tileset is written as its first id and source only.
    if (!t.source.empty()) return Json{{"firstgid", t.firstGid}, {"source", t.source}};
    Json o{{"firstgid", t.firstGid},
                  {"name", t.name},
                  {"tilewidth", t.tileWidth},
                  {"tileheight", t.tileHeight},
                  {"margin", t.margin},
                  {"spacing", t.spacing},
                  {"image", t.image}};
    // Fields left at -1 (not given) are omitted. Offsets, colour key and tiles are never written,
    // matching what Written clears for SameContent.
    if (t.tileCount != -1) o["tilecount"] = t.tileCount;
    if (t.columns != -1) o["columns"] = t.columns;
    if (t.imageWidth != -1) o["imagewidth"] = t.imageWidth;
    if (t.imageHeight != -1) o["imageheight"] = t.imageHeight;
    return o;
}

}  // namespace

bool ReadTmj(std::span<const std::uint8_t> bytes, TiledMap& map, std::string& error) {
    // The map is reset first. On failure it holds whatever was read up to that point, and `error`
    // holds the first complaint; on success `error` is "".
    map = TiledMap{};
    TmjReader reader;
    Json root;
    const bool read = reader.Document(bytes, root) && reader.Map(root, map);
    error = reader.error;
    return read;
}

bool ReadTsj(std::span<const std::uint8_t> bytes, TiledTileset& tileset, std::string& error) {
    // The first id comes from the map's tileset entry and is not read from the TSJ file, so it is
    // kept across the reset.
    const std::uint32_t firstGid = tileset.firstGid;
    tileset = TiledTileset{};
    tileset.firstGid = firstGid;
    TmjReader reader;
    Json root;
    bool read = reader.Document(bytes, root) && reader.Tileset(root, tileset);
    // A TSJ file that names a source of its own is refused, so external tilesets never chain.
    if (read && !tileset.source.empty())
        read = reader.Fail("ein externer Kachelsatz verweist auf einen weiteren");
    error = reader.error;
    return read;
}

std::string WriteTmj(const TiledMap& map) {
    Json layers = Json::array();
    // Only the first tile layer is written, as layer 1, with its cells as plain numbers (flip bits
    // included).
    if (map.hasTileLayer) {
        Json cells = Json::array();
        for (std::uint32_t cell : map.cells) cells.push_back(cell);
        layers.push_back(Json{{"type", "tilelayer"},
                                  {"id", 1},
                                  {"name", map.tileLayerName},
                                  {"width", map.layerWidth},
                                  {"height", map.layerHeight},
                                  {"x", 0},
                                  {"y", 0},
                                  {"opacity", 1},
                                  {"visible", true},
                                  {"data", cells}});
    }
    // nextobjectid is one more than the largest player id, and at least 1. For example, ids 3 and
    // 7 give 8.
    std::int32_t nextObject = 1;
    if (map.hasPlayerLayer) {
        Json objects = Json::array();
        for (const TiledObject& o : map.players) {
            Json object{{"id", o.id},      {"name", o.name}, {"type", ""},
                               {"x", o.x},        {"y", o.y},          {"width", 0},
                               {"height", 0},     {"rotation", 0},     {"visible", true},
                               {"point", o.point}};
            if (!o.properties.empty()) object["properties"] = Properties(o.properties);
            objects.push_back(std::move(object));
            nextObject = std::max(nextObject, o.id + 1);
        }
        // The player layer is written as layer 2, which is why nextlayerid is 3.
        layers.push_back(Json{{"type", "objectgroup"},
                                  {"id", 2},
                                  {"name", kPlayerLayerName},
                                  {"draworder", "topdown"},
                                  {"x", 0},
                                  {"y", 0},
                                  {"opacity", 1},
                                  {"visible", true},
                                  {"objects", objects}});
    }
    Json tilesets = Json::array();
    for (const TiledTileset& t : map.tilesets) tilesets.push_back(Tileset(t));
    Json root{{"type", "map"},
                     {"version", "1.8"},
                     {"orientation", map.orientation},
                     {"renderorder", "right-down"},
                     {"width", map.width},
                     {"height", map.height},
                     {"tilewidth", map.tileWidth},
                     {"tileheight", map.tileHeight},
                     {"infinite", map.infinite},
                     {"compressionlevel", -1},
                     {"nextlayerid", 3},
                     {"nextobjectid", nextObject},
                     {"tilesets", tilesets},
                     {"layers", layers}};
    // Map properties are omitted when there are none.
    if (!map.properties.empty()) root["properties"] = Properties(map.properties);
    return IndentedJson(root);
}

}  // namespace maptool
