// Paths of the tool's files, why they could not be read or written, and writing outputs
// safely, on the runtime's file layer.
#include "tools/maptool/ToolFiles.h"

#include "editor/SafeFile.h"
#include "runtime/RtString.h"
#include "tools/maptool/Messages.h"

namespace maptool {
namespace {

// The characters that end a folder's name in a command-line path: on Windows '\' as well,
// which is the runtime's separator there too; elsewhere a backslash belongs to a name, which the
// runtime cannot spell.
#ifdef _WIN32
constexpr std::string_view kSeparators = "/\\";
// On Windows a backslash separates folders, so a path may hold one; elsewhere this flag makes
// RuntimePath refuse any path that contains a backslash.
constexpr bool kBackslashInName = false;
#else
constexpr std::string_view kSeparators = "/";
constexpr bool kBackslashInName = true;
#endif

// A name on the path is longer than the file system takes (on most of them 255 bytes).
constexpr char kNameTooLong[] =
    "ein Name im Pfad ist länger, als das Dateisystem erlaubt (meist 255 Bytes)";

}  // namespace

#ifdef _WIN32
const char* const kPathNotNameable = "der Pfad enthält Zeichen außerhalb von CP1252";
#else
const char* const kPathNotNameable = "der Pfad enthält Zeichen außerhalb von CP1252 oder einen \\";
#endif

bool PathIsAbsolute(std::string_view path) {
    if (path.empty()) return false;
    if (path.front() == '/') return true;
#ifdef _WIN32
    if (path.front() == '\\') return true;
    // Setting bit 0x20 lowers an ASCII capital, so 'C' and 'c' both pass the range check, while
    // other characters stay outside 'a' to 'z'.
    const char drive = static_cast<char>(path.front() | 0x20);
    // A drive letter and colon count even without a separator after them, so "C:Karten" is taken
    // as absolute as well as "C:\Karten".
    if (path.size() >= 2 && drive >= 'a' && drive <= 'z' && path[1] == ':') return true;
#endif
    return false;
}

std::optional<std::string> RuntimePath(std::string_view utf8) {
    // An empty path is refused outright rather than passed on to the runtime as a name.
    if (utf8.empty() || (kBackslashInName && utf8.find('\\') != std::string_view::npos)) {
        return std::nullopt;
    }
    // The text is converted to CP1252 and back, and any difference from the input refuses the
    // path, so a character the conversion cannot carry is never passed on in altered form.
    std::string path = runtime::Cp1252(utf8);
    if (runtime::Utf8(path) != utf8) return std::nullopt;
    return path;
}

std::filesystem::path PathOf(const std::string& utf8) {
    // Building the path from a u8string makes the standard library read the bytes as UTF-8 rather
    // than in the system's narrow encoding.
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string TextOf(const std::filesystem::path& path) {
    // generic_u8string gives '/' between the names on every system, as PathOf expects on the way
    // back.
    const std::u8string text = path.generic_u8string();
    return std::string(text.begin(), text.end());
}

std::string Canonical(const std::filesystem::path& path) {
    std::error_code error;
    // The error_code overload does not throw: a missing file or a broken link sets the error, and
    // the result is then "".
    const std::filesystem::path canonical = std::filesystem::canonical(path, error);
    return error ? std::string() : TextOf(canonical);
}

std::string FolderOf(std::string_view path) {
    // The separator is kept with the folder, so "a/b/c.png" gives "a/b/" and "c.png" gives "".
    const std::size_t slash = path.find_last_of(kSeparators);
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

std::string OpenProblemText(runtime::FileError error) {
    switch (error) {
        case runtime::FileError::NotFound:
            return "nicht gefunden";
        case runtime::FileError::Folder:
            return "ist ein Ordner, keine Datei";
        case runtime::FileError::NotRegular:
            return "ist keine gewöhnliche Datei (etwa eine FIFO oder ein Gerät) und wird nicht "
                   "gelesen";
        case runtime::FileError::Denied:
            return "nicht lesbar: keine Berechtigung";
        case runtime::FileError::NameTooLong:
            return kNameTooLong;
        // Every error without its own text here, including None, is reported as an input/output
        // error.
        default:
            break;
    }
    return "nicht lesbar: Ein-/Ausgabefehler";
}

std::string WriteProblemText(runtime::FileError error) {
    std::string reason;
    switch (error) {
        case runtime::FileError::NotFound:
            reason = "den Ordner gibt es nicht";
            break;
        case runtime::FileError::Folder:
            reason = "ein Ordner dieses Namens ist im Weg";
            break;
        case runtime::FileError::Denied:
            reason = "keine Schreibberechtigung, oder die Datei ist schreibgeschützt";
            break;
        case runtime::FileError::NoSpace:
            reason = "kein Platz mehr auf dem Datenträger";
            break;
        case runtime::FileError::TooLarge:
            reason = "die Datei wäre größer, als das Dateisystem oder der Prozess erlaubt";
            break;
        case runtime::FileError::NameTooLong:
            reason = kNameTooLong;
            break;
        case runtime::FileError::NotRegular:
        case runtime::FileError::Other:
            reason = "Ein-/Ausgabefehler";
            break;
        // why is still None when the safe write failed without the file layer naming a reason, so
        // the content is blamed.
        case runtime::FileError::None:
            reason = "der Inhalt ließ sich nicht erzeugen";
            break;
    }
    return "konnte nicht geschrieben werden: " + reason;
}

bool OutputIsAnInput(const std::string& out, const std::vector<std::string>& inputs) {
    // Expects an output path that RuntimePath accepts; the result is dereferenced without a check.
    const std::string outRuntime = *RuntimePath(out);
    for (const std::string& input : inputs) {
        // A result of 0 means the two are different files; the first input that matches stops the
        // search.
        if (runtime::FileSame(outRuntime, input) == 0) continue;
        Message(out, "ist eine Eingabe dieses Befehls (" + runtime::Utf8(input) +
                         ") und wird nicht überschrieben; bitte einen anderen Namen wählen");
        return true;
    }
    return false;
}

bool WriteOutputFile(const std::string& out, const std::function<bool()>& write) {
    const std::string target = *RuntimePath(out);
    // FolderOf of the runtime path gives "" for a bare name, and leftovers are then cleared from
    // that folder before the write.
    editor::RemoveAbandonedSaves(FolderOf(target));
    runtime::FileError why = runtime::FileError::None;
    // A nonzero result means the file was written; on failure why holds the file layer's reason,
    // or None.
    if (editor::WriteFileSafely(kOutputFile, target, write, runtime::PathNames::Exact, &why) != 0) {
        return true;
    }
    Message(out, WriteProblemText(why));
    return false;
}

bool WriteOutput(const void* bytes, std::size_t count) {
    return runtime::FileWriteAll(kOutputFile, bytes, count) != 0;
}

}  // namespace maptool
