/*
 * Spells a path in the bytes the plug-in will read, or answers none when that spelling would not
 * name the same path. UnspelledWhat supplies the matching reason for the player.
 */
#include "tools/veilora-sim/check/plugin_spelling.h"

#ifdef _WIN32
#include <windows.h>
#endif

#ifdef _WIN32
const char* const temporaryFolderVariable = "TMP";

std::optional<std::string> SpelledForPlugin(const std::filesystem::path& path) {
    const std::wstring& wide = path.native();
    // WideCharToMultiByte fails on a length of 0, which would pass for a letter that cannot be
    // spelled.
    if (wide.empty()) {
        return std::string();
    }
    // Windows takes no best-fit flag nor reports a default letter for UTF-8, which spells all.
    const UINT codePage = GetACP();
    const bool utf8 = codePage == CP_UTF8;
    // Without this flag a letter could turn into a similar one, as ā into a in code page 1252, and
    // the spelling would name another path unnoticed.
    const DWORD flags = utf8 ? 0 : WC_NO_BEST_FIT_CHARS;
    BOOL defaultUsed = FALSE;
    BOOL* const defaultSeen = utf8 ? nullptr : &defaultUsed;
    const int length = static_cast<int>(wide.size());
    const int size =
        WideCharToMultiByte(codePage, flags, wide.data(), length, nullptr, 0, nullptr, defaultSeen);
    if (size <= 0 || defaultUsed) {
        return std::nullopt;
    }
    std::string spelled(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(codePage, flags, wide.data(), length, spelled.data(), size, nullptr,
                        nullptr);
    return spelled;
}

std::string UnspelledWhat() {
    return "a letter that the ANSI code page " + std::to_string(GetACP()) +
           " of the plug-in's file names lacks";
}
#else
const char* const temporaryFolderVariable = "TMPDIR";

std::optional<std::string> SpelledForPlugin(const std::filesystem::path& path) {
    // A file named "a\b" would be looked for as b in a folder a.
    if (path.native().find('\\') != std::string::npos) {
        return std::nullopt;
    }
    return path.native();
}

std::string UnspelledWhat() {
    return "a '\\' in a name, which the plug-in reads as a folder separator";
}
#endif
