// Fuzz target: the clipboard's fields in the editor's own format, which another running editor
// (or any program) may have put there: what the reader takes has the sizes of a map and comes
// back unchanged through the writer. The text form has its own target (field_text).
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "editor/FieldClipboard.h"
#include "editor/MapDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    if (const auto own = editor::DecodeFields(input)) {
        FUZZ_CHECK(own->Width >= 1 && own->Width <= editor::kFieldsSize);
        FUZZ_CHECK(own->Height >= 1 && own->Height <= editor::kFieldsSize);
        FUZZ_CHECK(own->Tiles.size() ==
                   static_cast<std::size_t>(own->Width) * static_cast<std::size_t>(own->Height));
        FUZZ_CHECK(editor::EncodeFields(*own) == input);
    }
    return 0;
}
