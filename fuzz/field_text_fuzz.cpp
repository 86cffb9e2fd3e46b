// Fuzz target: fields pasted as text, which comes from any other program. What the reader takes
// has the sizes of a map and comes back unchanged through the writer; what it refuses it names,
// in a message the status bar shows whole (no control character cuts it short); and whatever it
// takes, the brush's check names the first value beyond the brush or none.
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "editor/FieldClipboard.h"
#include "editor/MapDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::string problem;
    const auto text = editor::ParseFieldText(input, &problem);
    if (!text) {
        FUZZ_CHECK(!problem.empty());
        for (const char c : problem) FUZZ_CHECK(static_cast<unsigned char>(c) >= 0x20);
        return 0;
    }
    FUZZ_CHECK(text->Width >= 1 && text->Width <= editor::kFieldsSize);
    FUZZ_CHECK(text->Height >= 1 && text->Height <= editor::kFieldsSize);
    FUZZ_CHECK(text->Tiles.size() ==
               static_cast<std::size_t>(text->Width) * static_cast<std::size_t>(text->Height));
    std::string again;
    const auto back = editor::ParseFieldText(editor::FieldsAsText(*text), &again);
    FUZZ_CHECK(back.has_value() && back->Tiles == text->Tiles && back->Width == text->Width);
    bool beyond = false;
    for (const std::int32_t tile : text->Tiles) beyond = beyond || tile < 0 || tile > 31;
    FUZZ_CHECK(editor::TileBeyondBrush(*text, 31).empty() == !beyond);
    return 0;
}
