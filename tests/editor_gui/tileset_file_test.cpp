// The tile set follows its image file on disk: a wider picture written over it (a new file
// renamed over the old, as many programs save) shows in the view, with the brush's range
// following; a damaged one leaves the tile set and says so; a later good write is taken, and
// the status says the tile set is readable again also when the picture is the one shown. The
// fields and the history never change.
#include <chrono>
#include <filesystem>
#include <vector>

#include "EditorFixture.h"
#include "editor/History.h"
#include "editor/Recovery.h"
#include "editor/TileSet.h"
#include "runtime/Timer.h"

namespace editor_testing {
namespace {

namespace fs = std::filesystem;

// Tile t of picture `version`: one colour.
std::uint32_t Colour(int version, int tile) {
    return (0x3A2917u * static_cast<std::uint32_t>(version) +
            0x10305u * static_cast<std::uint32_t>(tile + 1)) &
           0xFFFFFF;
}

std::vector<std::uint8_t> Png(int version, int tiles) {
    return testing_support::PngBytes(testing_support::Picture::Of(
        16 * tiles, 32, [version](int x, int) { return Colour(version, x / 16); }));
}

class TileSetFileTest : public EditorTest {
protected:
    // Runs passes as the main loop does, the due reads included, until `done` or 3 s.
    bool Within3s(const std::function<bool()>& done) {
        const std::int64_t deadline = runtime::ElapsedMilliseconds() + 3000;
        while (!done()) {
            if (runtime::ElapsedMilliseconds() > deadline) return false;
            ts::ProcessEventsFor(20);
            Drain();
            if (editor::TileSetReloadWaitMs(runtime::ElapsedMilliseconds()) == 0) {
                editor::EditorPass(editor::NextEvent());
            }
        }
        return true;
    }
    // The view's pixel inside field (x, y) of the map as opened (16-pixel fields from (58, 58)).
    static std::uint32_t FieldPixel(int x, int y) {
        return Pixel(58 + 16 * x + 8, 58 + 16 * y + 8);
    }
};

TEST_F(TileSetFileTest, AWiderADamagedAndAGoodPictureOnDisk) {
    OpenGeneratedMap("Folgt", 16, 16, 9, 9, 4 * 16, [](int x, int) { return Colour(1, x / 16); });
    const std::string png = "Karten/Folgt.PNG";
    gui::GadgetSetState(editor::kBrushBar, 3);
    ClickAt(InView(58 + 16 * 2 + 8, 58 + 8));  // field (2, 0): tile 3, a step in the history
    ASSERT_EQ(Document.Fields(2, 0), 3);
    const std::uint32_t version = editor::TileSets.Version;
    const std::string title = Title();

    struct Step {
        const char* what;
        std::vector<std::uint8_t> bytes;
        bool renamedOver;
        int shownVersion;  // the picture the tile set shows after it
        int tiles;
        const char* status;
    };
    const std::vector<std::uint8_t> good = Png(3, 6);
    const std::vector<std::uint8_t> half(
        good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2));
    const char* const unreadable = "Kachelsatz nicht lesbar, der bisherige bleibt: Folgt.PNG";
    for (const Step& step :
         {Step{"wider, renamed over", Png(2, 40), true, 2, 40, "Kachelsatz neu geladen: Folgt.PNG"},
          Step{"damaged, in place", half, false, 2, 40, unreadable},
          Step{"the picture shown, in place", Png(2, 40), false, 2, 40,
               "Kachelsatz wieder lesbar: Folgt.PNG"},
          Step{"damaged, renamed over", half, true, 2, 40, unreadable},
          Step{"the picture shown, renamed over", Png(2, 40), true, 2, 40,
               "Kachelsatz wieder lesbar: Folgt.PNG"},
          Step{"damaged again, in place", half, false, 2, 40, unreadable},
          Step{"good, in place", good, false, 3, 6, "Kachelsatz neu geladen: Folgt.PNG"}}) {
        SCOPED_TRACE(step.what);
        // The status of the step before stays until the file says otherwise.
        if (step.renamedOver) {
            testing_support::WriteBytes("Karten/neu.tmp", step.bytes);
            fs::rename("Karten/neu.tmp", png);
        } else {
            testing_support::WriteBytes(png, step.bytes);
        }
        ASSERT_TRUE(Within3s([&] { return StatusMessage() == runtime::Cp1252(step.status); }));
        EXPECT_EQ(Document.TileSetWidth, 16 * step.tiles);
        EXPECT_EQ(FieldPixel(2, 0), Colour(step.shownVersion, 3));
        EXPECT_EQ(FieldPixel(5, 5), Colour(step.shownVersion, 0));
        EXPECT_EQ(editor::Painting.BrushMaximum, std::max(31, step.tiles - 1));
        EXPECT_EQ(Document.Fields(2, 0), 3);  // the map stays
        EXPECT_EQ(Title(), title);            // and is not changed by it
    }
    EXPECT_GT(editor::TileSets.Version, version);
    // The history is the one before: one undo takes the painted field back, the tile set stays.
    Menu("Bearbeiten", "Rückgängig");
    Drain();
    EXPECT_EQ(Document.Fields(2, 0), 0);
    EXPECT_EQ(Document.TileSetWidth, 16 * 6);
    EXPECT_EQ(FieldPixel(5, 5), Colour(3, 0));
}

// After a good reload the picture on disk is the saved one: a later change of a field takes no
// image into the recovery copy, and Speichern leaves the image file as it is.
TEST_F(TileSetFileTest, AReloadedPictureNeedsNoWritingBack) {
    OpenGeneratedMap("Folgt", 16, 16, 9, 9, 4 * 16, [](int x, int) { return Colour(1, x / 16); });
    const std::string png = "Karten/Folgt.PNG";
    testing_support::WriteBytes(png, Png(2, 6));
    ASSERT_TRUE(Within3s([&] { return StatusMessage() == "Kachelsatz neu geladen: Folgt.PNG"; }));
    // An hour back, so that any write shows in the time as well.
    fs::last_write_time(png, fs::last_write_time(png) - std::chrono::hours(1));
    const fs::file_time_type written = fs::last_write_time(png);
    const std::vector<std::uint8_t> bytes = testing_support::ReadBytes(png);
    const std::string title = Title();

    gui::GadgetSetState(editor::kBrushBar, 3);
    ClickAt(InView(58 + 16 * 2 + 8, 58 + 8));  // field (2, 0)
    ASSERT_EQ(Document.Fields(2, 0), 3);
    editor::WriteRecoveryCopy(runtime::ElapsedMilliseconds());
    std::vector<std::string> copies;
    for (const fs::directory_entry& e : fs::directory_iterator("Karten")) {
        const std::string name = e.path().filename().string();
        // "Folgt.MAP.<editor>.sicherung", "Folgt.PNG.<editor>.sicherung": up to the second dot
        if (name.ends_with(".sicherung")) {
            copies.push_back(name.substr(0, name.find('.', name.find('.') + 1)));
        }
    }
    EXPECT_EQ(copies, std::vector<std::string>{"Folgt.MAP"});  // the map's copy alone

    Menu("Datei", "Speichern");
    Drain();
    EXPECT_EQ(Title(), title);  // saved
    EXPECT_EQ(testing_support::ReadBytes(png), bytes);
    EXPECT_EQ(fs::last_write_time(png).time_since_epoch().count(),
              written.time_since_epoch().count());
}

}  // namespace
}  // namespace editor_testing
