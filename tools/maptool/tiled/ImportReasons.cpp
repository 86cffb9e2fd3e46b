// What an import says of what it leaves out, and of why it refuses a map.
#include "tools/maptool/tiled/ImportReasons.h"

#include <algorithm>

namespace maptool {
namespace {

// Places named for each reason.
constexpr std::size_t kPlacesShown = 3;

// A count of things, with the first few names.
struct Counted {
    // Grows by every n passed, including for names no longer listed, so it may exceed the names
    // shown.
    std::int64_t count = 0;
    std::vector<std::string> names;  // the first few distinct ones
    bool more = false;               // whether there are more names than those
    void Add(const std::string& name, std::int64_t n = 1) {
        count += n;
        const std::string quoted = "\"" + name + "\"";
        // Names are compared quoted; n == 0 adds neither count nor name, so a layer without
        // properties is never named. With "a", "b", "c" listed, "a" again changes nothing and "d"
        // sets more.
        if (n == 0 || std::find(names.begin(), names.end(), quoted) != names.end()) return;
        if (names.size() < kPlacesShown) {
            names.push_back(quoted);
        } else {
            more = true;
        }
    }
    // For example count 5 with names a, b, c and more set gives "5 many ("a", "b", "c", …)"; with
    // named false only "5 many".
    std::string Said(const char* one, const char* many, bool named) const {
        std::string text = std::to_string(count) + " " + (count == 1 ? one : many);
        for (std::size_t i = 0; named && i < names.size(); ++i) {
            text += (i == 0 ? " (" : ", ") + names[i];
        }
        if (named && !names.empty()) text += more ? ", …)" : ")";
        return text;
    }
};

}  // namespace

std::string NotCarried(const TiledMap& map) {
    Counted objectLayers, imageLayers, hidden, layerProperties, tilesetProperties, tileProperties,
        animations;
    // Only the first object layer with the player name, and only the first tile layer with the
    // Z-mask name (matched in any case), are exempt; later ones count as left out.
    bool players = false, zMask = false;
    for (const TiledLayer& layer : map.layers) {
        // Every layer, group layers too, adds its property count here.
        layerProperties.Add(layer.name, layer.propertyCount);
        switch (layer.kind) {
            case TiledLayerKind::Object:
                if (!players && layer.name == kPlayerLayerName) {
                    players = true;
                } else {
                    objectLayers.Add(layer.name);
                }
                break;
            case TiledLayerKind::Image:
                imageLayers.Add(layer.name);
                break;
            case TiledLayerKind::Tile:
                // The layer of Z-masks is taken, shown or not.
                if (!zMask && IsZMaskLayerName(layer.name)) {
                    zMask = true;
                } else if (!ShownInTiled(map, layer)) {
                    hidden.Add(layer.name);
                }
                break;
            case TiledLayerKind::Group:
                break;
        }
    }
    for (const TiledTileset& tileset : map.tilesets) {
        tilesetProperties.Add(tileset.name, tileset.propertyCount);
        tileProperties.Add(tileset.name, tileset.tilePropertyCount);
        animations.Add(tileset.name, tileset.animationCount);
    }
    std::vector<std::string> parts;
    const auto add = [&parts](const Counted& c, const char* one, const char* many, bool named) {
        // Kinds with a count of 0 produce no part, so the line lists only what is present, in the
        // order of the calls below.
        if (c.count > 0) parts.push_back(c.Said(one, many, named));
    };
    add(objectLayers, "Objektebene", "Objektebenen", true);
    add(imageLayers, "Bildebene", "Bildebenen", true);
    add(hidden, "verborgene Kachelebene", "verborgene Kachelebenen", true);
    add(layerProperties, "Eigenschaft von Ebenen", "Eigenschaften von Ebenen", false);
    add(tilesetProperties, "Eigenschaft von Kachelsätzen", "Eigenschaften von Kachelsätzen", false);
    add(tileProperties, "Eigenschaft von Kacheln", "Eigenschaften von Kacheln", false);
    add(animations, "Animation", "Animationen", false);
    // An empty string tells the caller that nothing is left out.
    if (parts.empty()) return "";
    std::string line = "nicht übernommen: ";
    for (std::size_t i = 0; i < parts.size(); ++i) line += (i > 0 ? ", " : "") + parts[i];
    return line;
}

// Reasons are told apart by their singular text: a repeated one adds to the first entry's count,
// and places beyond the first three are counted but not kept.
void ImportReasons::Add(const std::string& one, const std::string& many, const std::string& place,
                        std::int64_t count) {
    Reason* reason = nullptr;
    for (Reason& r : reasons_) {
        if (r.one == one) reason = &r;
    }
    if (reason == nullptr) {
        reasons_.push_back({one, many, 0, {}});
        reason = &reasons_.back();
    }
    reason->count += count;
    if (!place.empty() && reason->places.size() < kPlacesShown) reason->places.push_back(place);
}

void ImportReasons::AddField(const std::string& one, const std::string& many, std::int64_t x,
                             std::int64_t y) {
    Add(one, many, "(" + std::to_string(x) + ", " + std::to_string(y) + ")");
}

std::vector<std::string> ImportReasons::Lines() const {
    std::vector<std::string> lines;
    for (const Reason& r : reasons_) {
        // A reason without a plural form is printed alone, with no count or places.
        if (r.many.empty()) {
            lines.push_back(r.one);
            continue;
        }
        std::string line = std::to_string(r.count) + " " + (r.count == 1 ? r.one : r.many);
        for (std::size_t i = 0; i < r.places.size(); ++i) {
            // One occurrence reads ", bei (x, y)"; more read ", zuerst (1, 2), (3, 4)", listing
            // only the kept places.
            line += i > 0 ? ", " : r.count == 1 ? ", bei " : ", zuerst ";
            line += r.places[i];
        }
        lines.push_back(line);
    }
    return lines;
}

}  // namespace maptool
