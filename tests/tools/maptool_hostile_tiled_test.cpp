// Tiled files made to hurt the import: more layers, objects, tilesets, properties or attributes
// than any map has, numbers and keys a careful reader refuses, references that lead out of the
// map's folder, and texts that would forge or colour the tool's output lines.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <chrono>
#include <filesystem>

#include "ToolTestSupport.h"

namespace {

using namespace tool_testing;
using testing_support::ReadBytes;

// Reads the whole file byte for byte, so the exported text keeps every byte it had and the cases
// edit it exactly.
std::string ReadText(const std::string& path) {
    const Bytes bytes = ReadBytes(path);
    return {bytes.begin(), bytes.end()};
}

// Writes the text's bytes unchanged, with no encoding or line-ending conversion, so a case's
// malformed bytes reach the tool as written.
void WriteText(const std::string& path, const std::string& text) {
    testing_support::WriteBytes(path, Bytes(text.begin(), text.end()));
}

// With times 0 the result is empty; the reserve makes the 100001-fold repetitions below a single
// allocation.
std::string Repeated(const std::string& text, int times) {
    std::string out;
    out.reserve(text.size() * times);
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

// The text with its one occurrence of `from` replaced.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    // Only the first match is replaced, so a `from` of "{" changes only the document's opening
    // brace, the top-level object. A missing `from` fails the test without stopping it and leaves
    // the text as it was.
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// Each test starts from a fixture map exported to both Tiled formats; the cases edit those texts
// and import the result as Karten/Neu.MAP beside the original.
class MaptoolHostileTiledTest : public ::testing::Test {
protected:
    // The members are built before this body runs, so the TempDir and the Fixture exist when
    // Karten/Karte is written. The two exports give the texts every case edits.
    MaptoolHostileTiledTest() {
        std::filesystem::create_directory("Karten");
        map.Write("Karten/Karte");
        for (const char* target : {"karte.tmx", "karte.tmj"}) {
            const ToolRun run = RunTool({"export", "Karten/Karte.MAP", target});
            // A failed export is reported here without stopping the test; tmx or tmj would then be
            // empty and each Replaced below would report its own miss.
            EXPECT_EQ(run.code, 0) << run.err;
        }
        tmx = ReadText("karte.tmx");
        tmj = ReadText("karte.tmj");
    }

    // Options go between "import" and the two paths, as in {"import", "--externe-pfade", file,
    // "Karten/Neu.MAP"}.
    static ToolRun Import(const std::string& file, const std::string& text,
                          const QStringList& options = {}) {
        WriteText(file, text);
        // The outputs of an earlier case are removed first, so a leftover Neu.MAP cannot make a
        // refusal look like a success or hide a missing write. Removing a file that is not there
        // is no error.
        std::filesystem::remove("Karten/Neu.MAP");
        std::filesystem::remove("Karten/Neu.PNG");
        return RunTool(QStringList{"import"} + options +
                       QStringList{QString::fromStdString(file), "Karten/Neu.MAP"});
    }

    // Declared before map, so the folder outlives the fixture's files and is removed last.
    testing_support::TempDir dir;
    Fixture map;
    std::string tmx, tmj;
};

TEST_F(MaptoolHostileTiledTest, FilesBeyondTheLimitsOrWithDoubtfulValuesAreRefused) {
    const std::string layer = " <layer id=\"1\"";
    const std::string jsonLayers = "\"layers\": [";
    const std::string players = "name=\"Spieler\">";
    const std::string property = "<property name=\"Name\" value=\"Testkarte\"/>";
    std::string attributes;
    // Each attribute is like ` a0=""`, so 200000 of them give more than a megabyte of attributes
    // on one element, where the message's limit is 100.
    for (int i = 0; i < 200000; ++i) attributes += " a" + std::to_string(i) + "=\"\"";
    struct Case {
        const char* what;
        const char* file;
        std::string text;
        const char* message;
    };
    // Every case but the two cut short changes the exported text in one place, so the rest stays
    // valid and only the named flaw can cause the refusal.
    const Case cases[] = {
        {"10001 layers", "a.tmx", Replaced(tmx, layer, Repeated(" <imagelayer/>", 10000) + layer),
         "mehr als 10000 Ebenen"},
        {"10001 layers", "a.tmj",
         Replaced(tmj, jsonLayers, jsonLayers + Repeated("{\"type\":\"imagelayer\"},", 10000)),
         "mehr als 10000 Ebenen"},
        {"100001 empty objects", "a.tmj",
         Replaced(tmj, jsonLayers, jsonLayers + Repeated("{},", 100001)),
         "mehr als 100000 JSON-Objekte"},
        {"10001 players", "a.tmx", Replaced(tmx, players, players + Repeated("<object/>", 10001)),
         "die Ebene Spieler hat mehr als 10000 Objekte"},
        {"1001 properties", "a.tmx",
         Replaced(tmx, property, property + Repeated("<property name=\"x\" value=\"1\"/>", 1000)),
         "mehr als 1000 Eigenschaften"},
        {"1001 tilesets", "a.tmx",
         Replaced(tmx, layer, Repeated("<tileset firstgid=\"9\" source=\"x.tsx\"/>", 1000) + layer),
         "mehr als 1000 Kachelsätze"},
        {"200000 attributes", "a.tmx", Replaced(tmx, "<map ", "<map" + attributes + " "),
         "Zeile 2: das Element <map> hat mehr als 100 Attribute"},
        {"width with a plus", "a.tmx", Replaced(tmx, "width=\"7\"", "width=\"+7\""),
         "das Attribut width ist keine ganze Zahl"},
        {"two data elements", "a.tmx", Replaced(tmx, "</data>", "</data><data>1</data>"),
         "die Ebene Felder hat zwei <data>-Elemente"},
        {"firstgid 0", "a.tmx", Replaced(tmx, "firstgid=\"1\"", "firstgid=\"0\""),
         "firstgid ist 0"},
        {"firstgid 0", "a.tmj", Replaced(tmj, "\"firstgid\": 1", "\"firstgid\": 0"),
         "firstgid ist 0"},
        {"infinite as a word", "a.tmj", Replaced(tmj, "\"infinite\": false", "\"infinite\": \"yes\""),
         "\"infinite\" ist weder true noch false"},
        {"a key twice", "a.tmj", Replaced(tmj, "{", "{\"height\": 4, "),
         "der Schlüssel \"height\" steht zweimal in einem Objekt"},
        {"a key twice, once escaped", "a.tmj", Replaced(tmj, "{", "{\"h\\u0065ight\": 4, "),
         "der Schlüssel \"height\" steht zweimal in einem Objekt"},
        {"a lone surrogate", "a.tmj", Replaced(tmj, "\"Testkarte\"", "\"Test\\ud800karte\""),
         "einzelnes UTF-16-Ersatzzeichen"},
        {"a lone low surrogate", "a.tmj", Replaced(tmj, "\"Felder\"", "\"Fel\\udc00der\""),
         "einzelnes UTF-16-Ersatzzeichen"},
        {"XML cut short", "a.tmx", tmx.substr(0, tmx.size() / 2),
         "die Datei endet, bevor das XML-Dokument zu Ende ist"},
        {"XML not well-formed", "a.tmx", Replaced(tmx, "<map ", "<map <"),
         "kein wohlgeformtes XML"},
        {"JSON cut short", "a.tmj", tmj.substr(0, tmj.size() / 2), "kein JSON (Zeichen"},
        {"JSON with a missing comma", "a.tmj", Replaced(tmj, "\"infinite\": false,", "\"infinite\": false"),
         "kein JSON (Zeichen 74: ein Objekt endet nicht)"},
        // Numbers at the ends of their ranges get a message that is true of them.
        {"map tiles 2147483647 pixels wide", "a.tmx",
         Replaced(tmx, "tilewidth=\"5\"", "tilewidth=\"2147483647\""),
         "die Kacheln der Karte sind 2147483647 x 3 Pixel groß; der Editor liest keinen "
         "Kachelsatz, der eine davon hält"},
        {"a player beyond the int32 range", "a.tmx",
         Replaced(tmx, "x=\"7\"", "x=\"2147483648\""),
         "Spieler-Objekt 1 (Spieler 1) liegt außerhalb der Koordinaten, die eine Karte hält "
         "(-2147483648 bis 2147483647 Pixel)"},
        {"a player beyond the int32 range", "a.tmj",
         Replaced(tmj, "\"y\": 9", "\"y\": -2147483649"),
         "Spieler-Objekt 2 (Spieler 2) liegt außerhalb der Koordinaten"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each import must finish within 10 seconds. The limits must therefore stop the work while
        // the file is read, not after the huge input has been processed.
        const auto started = std::chrono::steady_clock::now();
        const ToolRun run = Import(c.file, c.text);
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
        // Every refusal ends with exit code 1, not a crash or another code.
        EXPECT_EQ(run.code, 1);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        // The parsers' own texts are English; none of them gets through, nor a message that
        // is false of the numbers here.
        for (const char* wrong : {"Premature", "Expected", "unterminated", "illegal", "missing",
                                  "mehr als 0", "ganzen Pixeln"}) {
            // Raw parser wording or a limit printed as 0 would fail here, whichever case produced
            // it.
            EXPECT_EQ(run.err.find(wrong), std::string::npos) << run.err;
        }
        // A refused import leaves the folder as the constructor made it: no Neu.MAP and no
        // Neu.PNG.
        EXPECT_EQ(FilesIn("Karten"), (std::vector<std::string>{"Karte.MAP", "Karte.PNG"}));
    }
}

TEST_F(MaptoolHostileTiledTest, ReferencesOutOfTheMapsFolderNeedTheOption) {
    // The map file is maps/a.tmx, so maps is the map's folder; a copy of the picture inside it
    // lets the allowed references find a file without leaving the folder.
    std::filesystem::create_directories("maps/sets");
    std::filesystem::copy_file("Karten/Karte.PNG", "maps/sets/Karte.PNG");
    // The same picture by an absolute path, which lies outside maps.
    const std::string absolute = (dir.Path() / "Karten/Karte.PNG").string();
    // The length runs from "<tileset" to just past "</tileset>", whose 10 characters are added. If
    // they start at 100 and 300, the piece is 210 characters long and ends at the closing '>'.
    const std::string tileset = tmx.substr(tmx.find("<tileset"),
                                           tmx.find("</tileset>") + 10 - tmx.find("<tileset"));
    // An external tileset has no firstgid, and its image path is relative to the .tsx: here
    // Karte.PNG beside it in maps/sets.
    WriteText("maps/sets/karte.tsx",
              Replaced(Replaced(tileset, " firstgid=\"1\"", ""), "Karten/", ""));
    // Lies beside maps, not in it; from there the picture is at maps/sets/Karte.PNG.
    WriteText("outside.tsx",
              Replaced(Replaced(tileset, " firstgid=\"1\"", ""), "Karten/", "maps/sets/"));
    // Swaps the inline tileset for a reference to `source`, with the firstgid the inline one had.
    const auto external = [&](const std::string& source) {
        return Replaced(tmx, tileset, "<tileset firstgid=\"1\" source=\"" + source + "\"/>");
    };
    // Symbolic links in the map's folder: to a file and a folder outside it, and one that stays.
    std::filesystem::create_symlink("../../Karten/Karte.PNG", "maps/sets/fremd.PNG");
    // Link targets are relative to the link's own folder: maps/fremd points to the Karten folder
    // at the top, outside maps. maps/sets/fremd.PNG reaches Karten/Karte.PNG the same way.
    std::filesystem::create_directory_symlink("../Karten", "maps/fremd");
    // Points to maps/sets/Karte.PNG, so following it stays inside maps.
    std::filesystem::create_symlink("Karte.PNG", "maps/sets/innen.PNG");
    // The message names the link's real destination, so the expected text uses the resolved path.
    const std::string outsideTarget =
        std::filesystem::canonical("Karten/Karte.PNG").generic_string();
    const std::string linked = "\", das über einen symbolischen Link nach \"" + outsideTarget +
                               "\" außerhalb des Ordners der Karte führt";
    struct Case {
        std::string text;
        // Lists references that must be refused. Those reached through a link also get the
        // `linked` wording instead of the plain default.
        std::string named;  // "" when the import may follow the reference
        std::string why = "\" außerhalb des Ordners der Karte";
    };
    const Case cases[] = {
        {Replaced(tmx, "Karten/Karte.PNG", "sets/innen.PNG"), ""},
        {Replaced(tmx, "Karten/Karte.PNG", "sets/fremd.PNG"), "sets/fremd.PNG", linked},
        // Named in another case, as the editor finds files.
        {Replaced(tmx, "Karten/Karte.PNG", "SETS/FREMD.png"), "SETS/FREMD.png", linked},
        {Replaced(tmx, "Karten/Karte.PNG", "fremd/Karte.PNG"), "fremd/Karte.PNG", linked},
        {Replaced(tmx, "Karten/Karte.PNG", "sets/../fremd/Karte.PNG"), "sets/../fremd/Karte.PNG",
         linked},
        {Replaced(tmx, "Karten/Karte.PNG", "sets/../sets/Karte.PNG"), ""},
        {external("sets/karte.tsx"), ""},
        {Replaced(tmx, "Karten/Karte.PNG", "../Karten/Karte.PNG"), "../Karten/Karte.PNG"},
        {Replaced(tmx, "Karten/Karte.PNG", "sets/../../Karten/Karte.PNG"),
         "sets/../../Karten/Karte.PNG"},
        {Replaced(tmx, "Karten/Karte.PNG", absolute), absolute},
        {external("../outside.tsx"), "../outside.tsx"},
        {external((dir.Path() / "outside.tsx").string()), (dir.Path() / "outside.tsx").string()},
    };
    for (const Case& c : cases) {
        // Traces the first 200 characters from the tileset on, where each case differs.
        SCOPED_TRACE(c.text.substr(c.text.find("<tileset"), 200));
        const ToolRun run = Import("maps/a.tmx", c.text);
        // References that stay inside maps, even by way of "..", must import without the option.
        if (c.named.empty()) {
            EXPECT_EQ(run.code, 0) << run.err;
            continue;
        }
        EXPECT_EQ(run.code, 1);
        // The message quotes the reference as the map spells it, not as resolved, then says why
        // and which option allows it.
        EXPECT_NE(run.err.find("verweist auf \"" + c.named + c.why +
                               "; --externe-pfade erlaubt das"),
                  std::string::npos)
            << run.err;
        EXPECT_FALSE(std::filesystem::exists("Karten/Neu.MAP"));
        // With the option, the same text imports, and every one of these references leads to the
        // same picture.
        const ToolRun allowed = Import("maps/a.tmx", c.text, {"--externe-pfade"});
        EXPECT_EQ(allowed.code, 0) << allowed.err;
        // The result matches the fixture's MAP byte for byte.
        EXPECT_EQ(ReadBytes("Karten/Neu.MAP"), map.MapFile());
    }
}

TEST_F(MaptoolHostileTiledTest, ControlCharactersInTextsAreShownEscapedAndNotesAreCounted) {
    // A layer name that would colour the terminal and forge a line of its own.
    const std::string forged = "Himmel\\u001b[31m\\nmaptool: alles gut";
    const std::string layers = "\"layers\": [";
    // The JSON escapes in `forged` become ESC and a newline once parsed. Three layers of that name
    // and one more go at the front of the layers list.
    const ToolRun run = Import(
        "a.tmj", Replaced(tmj, layers,
                          layers + Repeated("{\"type\":\"imagelayer\",\"name\":\"" + forged +
                                                "\"},",
                                            3) +
                              "{\"type\":\"imagelayer\",\"name\":\"Wolken\"},"));
    EXPECT_EQ(run.code, 0) << run.err;
    // Control characters are shown as \x with two upper-case hex digits, the newline included. The
    // note stays on one line, and the three equal names appear once in its list.
    EXPECT_EQ(run.err,
              "maptool: a.tmj: Hinweis: nicht übernommen: 4 Bildebenen (\"Himmel\\x1B[31m\\x0Amaptool: "
              "alles gut\", \"Wolken\")\n");

    // The same name in a MAP file, as info shows it in both forms.
    map.name = "Rot\x1b[31m\nKarten/X.MAP\x7f";
    // The raw characters go straight into the MAP file's name, without JSON.
    map.Write("Karten/Karte");
    const ToolRun info = RunTool({"info", "Karten/Karte.MAP"});
    EXPECT_EQ(info.code, 0) << info.err;
    // The text form escapes DEL too.
    EXPECT_NE(info.out.find("  Name:          Rot\\x1B[31m\\x0AKarten/X.MAP\\x7F\n"),
              std::string::npos)
        << info.out;
    const ToolRun json = RunTool({"info", "--json", "Karten/Karte.MAP"});
    EXPECT_EQ(json.code, 0) << json.err;
    // The JSON form must still parse and give back the exact name, so it escapes in JSON's own way
    // instead of the \x form.
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(json.out), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << json.out;
    EXPECT_EQ(document.array().at(0).toObject().value("MapName").toString().toStdString(),
              map.name);
    // No raw ESC or DEL reaches any output, neither the notes nor either form of info.
    for (const std::string& out : {run.err, info.out, info.err, json.out}) {
        EXPECT_EQ(out.find('\x1b'), std::string::npos);
        EXPECT_EQ(out.find('\x7f'), std::string::npos);
    }
}

// Memory that runs out (here an address space of 200 MB and a 40 MB name, which the JSON parser
// copies several times) ends the tool with a message, not an abort.
TEST_F(MaptoolHostileTiledTest, MemoryThatRunsOutEndsWithAMessage) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit allows";
#endif
    // 40 << 20 is 41943040 characters of 'x' as the map's name.
    WriteText("a.tmj", Replaced(tmj, "\"Testkarte\"", "\"" + std::string(40 << 20, 'x') + "\""));
    const ToolRun run = RunTool({"import", "a.tmj", "Karten/Neu.MAP"},
                                QProcessEnvironment::systemEnvironment(), [] {
                                    // 200ul << 20 is 209715200 bytes, set as both the soft and the
                                    // hard address-space limit.
                                    const rlimit limit{200ul << 20, 200ul << 20};
                                    setrlimit(RLIMIT_AS, &limit);
                                });
    // Running out of memory gives exit code 1 and the tool's own message.
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.err.find("maptool: nicht genug Arbeitsspeicher"), std::string::npos) << run.err;
}

}  // namespace
