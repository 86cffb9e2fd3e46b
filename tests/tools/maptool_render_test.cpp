// maptool render against pictures computed in the test, and its outputs written safely.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <filesystem>

#include "ToolTestSupport.h"

namespace {

using namespace tool_testing;

// Members are built before the constructor body runs, so dir exists before Karten is created.
// Every test then checks that only the files it names appear beside Karten.
class MaptoolRenderTest : public ::testing::Test {
protected:
    MaptoolRenderTest() { std::filesystem::create_directory("Karten"); }
    testing_support::TempDir dir;
};

TEST_F(MaptoolRenderTest, PicturesMatchTheFieldsTilesAndTheBoxFilter) {
    // Tiles 0..3 whole, 4 cut by the tile set's edge, 5 beyond it, -1 before it.
    Fixture cut;
    // For non-negative x and y the result runs from -1 to 5. For example, field (2, 1) gives (2 +
    // 3) % 7 - 1 = 4, the cut tile, and field (0, 0) gives -1.
    cut.tile = [](std::int32_t x, std::int32_t y) { return (x + 3 * y) % 7 - 1; };
    Fixture square;
    // Fields of four pixels on a 3 x 6 grid (lastX 2, lastY 5) make a 12 x 24 picture at 1:1. The
    // tile set, 16 pixels wide, holds four tiles per row.
    square.fieldWidth = square.fieldHeight = 4;
    square.lastX = 2;
    square.lastY = 5;
    square.tileSetWidth = 16;
    square.tileSetHeight = 7;  // the Z-mask row one pixel short
    struct Case {
        const char* what;
        // Bound to one of the fixtures above or to a temporary in the array's braces. Each case
        // rewrites Karten/Bild from it, so one map file serves every case.
        const Fixture& map;
        QStringList options;
        bool zmask;
        // The factor the picture is expected to shrink by. For --fit it is the factor the tool
        // must choose itself: 4 for a 9-pixel fit of the cut map. A factor of 100 exceeds both
        // sides of the 12 x 24 square map.
        std::int32_t scale;
    };
    const Case cases[] = {
        {"1:1", Fixture(), {}, false, 1},
        {"Z-mask", Fixture(), {"--zmask"}, true, 1},
        {"tiles cut and beyond the tile set", cut, {}, false, 1},
        {"cut tiles, Z-mask", cut, {"--zmask"}, true, 1},
        {"1:2, blocks cut at the edges", cut, {"--scale", "1:2"}, false, 2},
        {"1:3, Z-mask", Fixture(), {"--zmask", "--scale", "1:3"}, true, 3},
        {"fit into 9 pixels: 1:4", cut, {"--fit", "9"}, false, 4},
        {"square fields, short Z-mask row", square, {"--zmask"}, true, 1},
        {"larger than the picture: one pixel", square, {"--scale", "1:100"}, false, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.map.Write("Karten/Bild");
        // The previous case's picture is removed first, so ReadPng can only see what this run
        // wrote.
        std::filesystem::remove("bild.png");
        const ToolRun run =
            RunTool(QStringList{"render", "Karten/Bild.MAP", "bild.png"} + c.options);
        // An ASSERT here ends the whole test, so later cases do not run after a failed one. The
        // tool's stderr is printed with the failure.
        ASSERT_EQ(run.code, 0) << run.err;
        EXPECT_EQ(run.err, "");
        const Picture got = ReadPng("bild.png");
        // The expected picture is computed in the test from the fixture's own rules for the chosen
        // layer, then box-filtered by the same factor.
        const Picture expected = Fixture::BoxScaled(c.map.Rules(c.zmask), c.scale);
        // Sizes are asserted first, so the comparison below only ever compares pictures of the
        // same shape.
        ASSERT_EQ(got.width, expected.width);
        ASSERT_EQ(got.height, expected.height);
        EXPECT_TRUE(got == expected);
        // No temporary or partial file may be left beside the output. The expected names are
        // written in byte order, capitals first.
        EXPECT_EQ(FilesIn("."), (std::vector<std::string>{"Karten", "bild.png"}));
    }
}

TEST_F(MaptoolRenderTest, PicturesTooLargeAreRefusedUnlessScaledDown) {
    Fixture wide;
    wide.fieldWidth = 200000;  // 1,400,000 pixels wide at 1:1
    wide.Write("Karten/Breit");
    // At 1:1 the message names the full size: 1400000 / 200000 = 7 fields wide and 12 pixels high.
    const ToolRun refused = RunTool({"render", "Karten/Breit.MAP", "breit.png"});
    EXPECT_EQ(refused.code, 1);
    EXPECT_NE(refused.err.find("das Bild wäre 1400000 x 12 Pixel groß"), std::string::npos)
        << refused.err;
    // Scaled to fit 1000 pixels, the same map renders, and the width comes out at exactly 1000.
    const ToolRun scaled = RunTool({"render", "Karten/Breit.MAP", "breit.png", "--fit", "1000"});
    EXPECT_EQ(scaled.code, 0) << scaled.err;
    EXPECT_EQ(ReadPng("breit.png").width, 1000);

    // Ten times wider is 14000000 pixels at 1:1, over the 8000000 per side named in the message.
    // --fit 1000 does not let it pass, so this limit is checked against the unscaled size.
    wide.fieldWidth = 2000000;
    wide.Write("Karten/Breit");
    const ToolRun huge = RunTool({"render", "Karten/Breit.MAP", "breit.png", "--fit", "1000"});
    EXPECT_EQ(huge.code, 1);
    EXPECT_NE(huge.err.find("mehr als 8000000 je Seite"), std::string::npos) << huge.err;
}

// Each command whose output cannot be written whole: the file size limit of the process cuts
// every write after the first bytes.
TEST_F(MaptoolRenderTest, AFailedWriteLeavesTheTargetsAsTheyWere) {
    // Writes Karten/Alt.MAP and Karten/Alt.PNG. The export then gives alt.tmx, the input of the
    // import case.
    Fixture().Write("Karten/Alt");
    ASSERT_EQ(RunTool({"export", "Karten/Alt.MAP", "alt.tmx"}).code, 0);
    // The output targets already exist with known contents, so any partial overwrite shows up in
    // the comparison below.
    testing_support::WriteBytes("alt.png", {'a', 'l', 't'});
    testing_support::WriteBytes("alt.tmj", {'a', 'l', 't'});
    // Reads the render and export targets and the import's MAP and PNG: the four files a failed
    // write must leave as they were.
    const auto before = [] {
        std::vector<Bytes> files;
        for (const char* f : {"alt.png", "alt.tmj", "Karten/Alt.MAP", "Karten/Alt.PNG"}) {
            files.push_back(testing_support::ReadBytes(f));
        }
        return files;
    };
    const std::vector<Bytes> original = before();
    // Ignoring SIGXFSZ makes a write past RLIMIT_FSIZE fail with an error instead of ending the
    // process, so the tool can report it. Soft and hard limits are both 100 bytes.
    const auto smallFiles = [] {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{100, 100};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    };
    struct Case {
        QStringList arguments;
        // The start of the expected message, naming the file that could not be written. The reason
        // checked below follows it.
        const char* blamed;
    };
    const Case cases[] = {
        {{"render", "Karten/Alt.MAP", "alt.png"}, "alt.png: konnte nicht geschrieben werden: "},
        {{"export", "Karten/Alt.MAP", "alt.tmj"}, "alt.tmj: konnte nicht geschrieben werden: "},
        {{"import", "alt.tmx", "Karten/Alt.MAP"},
         "Karten/Alt.MAP: konnte nicht geschrieben werden: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        // Only these three runs get the size limit. The runs below, for the missing folder and the
        // long names, use the normal environment.
        const ToolRun run =
            RunTool(c.arguments, QProcessEnvironment::systemEnvironment(), smallFiles);
        EXPECT_EQ(run.code, 1);
        EXPECT_NE(run.err.find(std::string(c.blamed) +
                               "die Datei wäre größer, als das Dateisystem oder der Prozess "
                               "erlaubt"),
                  std::string::npos)
            << run.err;
        // Compares all four files with their bytes before the first case, so each case also shows
        // that the earlier ones changed nothing.
        EXPECT_TRUE(before() == original);
        // No temporary file survives a failed write, neither here nor in Karten.
        EXPECT_EQ(FilesIn("."),
                  (std::vector<std::string>{"Karten", "alt.png", "alt.tmj", "alt.tmx"}));
        EXPECT_EQ(FilesIn("Karten"), (std::vector<std::string>{"Alt.MAP", "Alt.PNG"}));
    }
    // The folder fehlt does not exist, and the message must say exactly that.
    const ToolRun noFolder = RunTool({"render", "Karten/Alt.MAP", "fehlt/alt.png"});
    EXPECT_EQ(noFolder.code, 1);
    EXPECT_NE(noFolder.err.find("fehlt/alt.png: konnte nicht geschrieben werden: den Ordner gibt "
                                "es nicht"),
              std::string::npos)
        << noFolder.err;

    // A name longer than the file system takes (here 256 bytes) is said to be that.
    const QString longName(252, 'x');
    // 252 x's plus a four-character extension make a 256-byte name. For import and info, the long
    // name is the file inside Karten.
    const QStringList tooLong[] = {{"render", "Karten/Alt.MAP", longName + ".png"},
                                   {"export", "Karten/Alt.MAP", longName + ".tmj"},
                                   {"import", "alt.tmx", "Karten/" + longName + ".MAP"},
                                   {"info", "Karten/" + longName + ".MAP"}};
    for (const QStringList& arguments : tooLong) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const ToolRun run = RunTool(arguments);
        EXPECT_EQ(run.code, 1);
        // info only reads the map, so its message names the path without the words about writing.
        const std::string written =
            arguments.front() == "info" ? "" : "konnte nicht geschrieben werden: ";
        EXPECT_NE(run.err.find(arguments.back().toStdString() + ": " + written +
                               "ein Name im Pfad ist länger, als das Dateisystem erlaubt"),
                  std::string::npos)
            << run.err;
        // Karten keeps just its two files after every refusal.
        EXPECT_EQ(FilesIn("Karten"), (std::vector<std::string>{"Alt.MAP", "Alt.PNG"}));
    }
}

// An output never replaces a file whose name differs only in case; the names of inputs follow
// the editor's rule and may differ in case.
TEST_F(MaptoolRenderTest, OutputsAreNamedExactly) {
    const Fixture map;
    // After Write, Karten holds Bild.MAP and its tile set Bild.PNG, as the listing below expects.
    map.Write("Karten/Bild");
    testing_support::WriteBytes("Karten/Anders.PNG", {'a'});
    // The input is named in lower case and must still find Karten/Bild.MAP. The output name
    // differs from Anders.PNG only in case, so it must become a file of its own.
    const ToolRun run = RunTool({"render", "karten/bild.map", "Karten/anders.png"});
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(FilesIn("Karten"),
              (std::vector<std::string>{"Anders.PNG", "Bild.MAP", "Bild.PNG", "anders.png"}));
    // The file that differs in case keeps its single byte.
    EXPECT_EQ(testing_support::ReadBytes("Karten/Anders.PNG"), Bytes{'a'});
    EXPECT_TRUE(ReadPng("Karten/anders.png") == map.Expected(false));
}

TEST_F(MaptoolRenderTest, WithoutItsTextModuleTheToolSaysWhyItCannotDrawPlayers) {
    Fixture().Write("Karten/Spieler");
    // The copy lives in the working directory, where the test decides whether a file named
    // libmaptool_text.so lies beside it.
    std::filesystem::copy_file(MAPTOOL_PATH, "maptool");
    // Each run must fail with code 1 and leave no spieler.png. It returns stderr for the checks
    // that follow.
    const auto run = [] {
        QProcess process;
        process.start(QStringLiteral("./maptool"),
                      {"render", "--players", "Karten/Spieler.MAP", "spieler.png"});
        process.waitForFinished();
        EXPECT_EQ(process.exitCode(), 1);
        EXPECT_FALSE(std::filesystem::exists("spieler.png"));
        return QString::fromUtf8(process.readAllStandardError());
    };
    // With no such file beside the copy, the tool says the module is not installed.
    EXPECT_TRUE(run().contains("libmaptool_text.so ist nicht installiert"));
    // A module that is no shared library: the German sentence, then the system's reason.
    testing_support::WriteBytes("libmaptool_text.so", {'k', 'e', 'i', 'n'});
    const QString damaged = run();
    // The module's absolute folder lies between the two checked parts, so the message is matched
    // on either side of it. The loader's reason follows the opening parenthesis.
    EXPECT_TRUE(damaged.contains(QString::fromUtf8(
        "die Spieler können nicht gezeichnet werden: das Textmodul /")))
        << damaged.toStdString();
    EXPECT_TRUE(damaged.contains(QString::fromUtf8("/libmaptool_text.so lässt sich nicht laden (")))
        << damaged.toStdString();
}

}  // namespace
