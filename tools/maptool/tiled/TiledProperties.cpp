// Custom property values of Tiled files, read and written in one spelling.
#include "tools/maptool/tiled/TiledProperties.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <nlohmann/json.hpp>
#include <span>

#include "tools/maptool/tiled/TiledLimits.h"

namespace maptool {
namespace {

// The text without the white space around it: ASCII's, and with `unicode` Unicode's spaces
// too (in UTF-8). Whole numbers have always been read with ASCII's only.
std::string_view Trimmed(std::string_view text, bool unicode) {
    static constexpr std::string_view kSpaces[] = {
        " ",      "\t",     "\n",     "\v",     "\f",     "\r",     "\u0085", "\u00A0", "\u1680",
        "\u2000", "\u2001", "\u2002", "\u2003", "\u2004", "\u2005", "\u2006", "\u2007", "\u2008",
        "\u2009", "\u200A", "\u2028", "\u2029", "\u202F", "\u205F", "\u3000"};
    for (bool trimmed = true; trimmed;) {
        trimmed = false;
        for (std::string_view space : std::span(kSpaces).first(unicode ? std::size(kSpaces) : 6)) {
            if (text.starts_with(space)) text.remove_prefix(space.size()), trimmed = true;
            if (text.ends_with(space)) text.remove_suffix(space.size()), trimmed = true;
        }
    }
    return text;
}

}  // namespace

bool ParseTiledDouble(std::string_view text, double& out) {
    // A single '+' is dropped only when a digit or another non-sign follows it. That way "+-1" and
    // "++1" stay as they are and fail in from_chars, and a lone "+" is not dropped and fails too.
    text = Trimmed(text, true);
    // from_chars takes a minus but no plus.
    if (text.size() > 1 && text[0] == '+' && text[1] != '-' && text[1] != '+')
        text.remove_prefix(1);
    // from_chars reads the general form, "inf" and "nan" included. Results out of range, including
    // values so small they would round to zero, set `problem`. Trailing characters leave `end`
    // short of the text's end, so both make the function return false.
    const auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && problem == std::errc() && end == text.data() + text.size();
}

// The sign is noted before it is dropped, so "-" alone becomes empty and fails. On false, `out` is
// not written.
bool ParseTiledWholeNumber(std::string_view text, std::int32_t& out) {
    text = Trimmed(text, false);
    const bool negative = !text.empty() && text[0] == '-';
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) text.remove_prefix(1);
    if (text.empty()) return false;
    std::int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
        // The cap of INT32_MAX + 1 keeps the int64 from overflowing on long digit strings and
        // still lets "-2147483648" through.
        if (value > std::int64_t{INT32_MAX} + 1) return false;
    }
    value = negative ? -value : value;
    // A positive 2147483648 survives the loop but is refused here.
    if (value > INT32_MAX) return false;
    out = static_cast<std::int32_t>(value);
    return true;
}

std::string TiledFloatText(double number) {
    // Both +0 and -0 compare equal to 0, so both become "0". Infinities come out of "%.17g" as
    // "inf" or "-inf".
    if (number == 0) return "0";
    if (std::isnan(number)) return "nan";
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", number);
    return text;
}

TiledValueKind KindOfTiledType(std::string_view type) {
    // Object references are kept as whole numbers. Every type not named here, "string" included,
    // counts as text.
    if (type == "int" || type == "object") return TiledValueKind::Integer;
    if (type == "float") return TiledValueKind::Float;
    if (type == "bool") return TiledValueKind::Bool;
    if (type == "class") return TiledValueKind::Class;
    return TiledValueKind::Text;
}

std::string WrongTiledValueText(const TiledProperty& property) {
    return "die Eigenschaft " + property.name + " hat keinen Wert vom Typ " + property.type;
}

bool SpellTiledTextValue(TiledProperty& property) {
    bool ok = true;
    switch (KindOfTiledType(property.type)) {
        // When parsing fails, `number` stays 0 and the value is rewritten as "0" anyway. The false
        // return is what tells the caller.
        case TiledValueKind::Integer: {
            std::int32_t number = 0;
            ok = ParseTiledWholeNumber(property.value, number);
            property.value = std::to_string(number);
            break;
        }
        case TiledValueKind::Float: {
            double number = 0;
            // A float value must be finite, so "inf" and "nan" are refused here, even though
            // ParseTiledDouble reads them. The value is rewritten in TiledFloatText's spelling
            // whatever the outcome.
            ok = ParseTiledDouble(property.value, number) && std::isfinite(number);
            property.value = TiledFloatText(number);
            break;
        }
        case TiledValueKind::Bool:
            // Only the exact lowercase words count; the value is left unchanged.
            ok = property.value == "true" || property.value == "false";
            break;
        case TiledValueKind::Class:
        case TiledValueKind::Text:
            break;
    }
    return ok;
}

std::optional<std::int32_t> JsonInt32(const nlohmann::json& value) {
    if (!value.is_number()) return std::nullopt;
    const double d = value.get<double>();
    // A whole number may arrive as a JSON float: 3.0 is taken as 3, while 3.5 and 2147483648 are
    // refused.
    if (d != std::floor(d) || d < INT32_MIN || d > INT32_MAX) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(d);
}

bool SpellTiledJsonValue(const nlohmann::json& value, TiledProperty& property) {
    // An absent "value" reaches here as null, which every kind except class refuses.
    switch (KindOfTiledType(property.type)) {
        case TiledValueKind::Class:
            // The value is left as it was (empty for a new property).
            return true;  // members are not kept
        case TiledValueKind::Integer: {
            const std::optional<std::int32_t> number = JsonInt32(value);
            if (!number) return false;
            property.value = std::to_string(*number);
            return true;
        }
        case TiledValueKind::Float:
            // Any JSON number is accepted, integers included, so 1 is kept as "1".
            if (!value.is_number()) return false;
            property.value = TiledFloatText(value.get<double>());
            return true;
        case TiledValueKind::Bool:
            if (!value.is_boolean()) return false;
            property.value = value.get<bool>() ? "true" : "false";
            return true;
        case TiledValueKind::Text:
            if (!value.is_string()) return false;
            property.value = value.get<std::string>();
            return true;
    }
    return false;
}

// The kept spelling is turned back into JSON. Text that does not read as its type falls back to 0
// for numbers and to false for bools.
nlohmann::json TiledJsonValue(const TiledProperty& property) {
    switch (KindOfTiledType(property.type)) {
        case TiledValueKind::Integer: {
            std::int32_t number = 0;  // a value that is none is written as 0
            if (!ParseTiledInt(property.value, number)) number = 0;
            return number;
        }
        case TiledValueKind::Float: {
            double number = 0;
            const char* end = property.value.data() + property.value.size();
            // from_chars is applied to the kept text as it stands, with no trimming; anything that
            // is not read to the end becomes 0.
            if (std::from_chars(property.value.data(), end, number).ptr != end) number = 0;
            return number;
        }
        case TiledValueKind::Bool:
            return property.value == "true";
        case TiledValueKind::Class:
            // Members are not kept, so a class is written as an empty object.
            return nlohmann::json::object();
        case TiledValueKind::Text:
            break;
    }
    return property.value;
}

bool TmxWritesType(const TiledProperty& property) { return property.type != "string"; }

bool TmxWritesValue(const TiledProperty& property) {
    return KindOfTiledType(property.type) != TiledValueKind::Class;
}

}  // namespace maptool
