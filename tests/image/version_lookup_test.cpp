// The ProductVersion text the choice reads from the executable in memory, against the one
// Windows itself gives the host's loader for the executable's file (GetFileVersionInfo, then
// VerQueryValue of \StringFileInfo\040904B0\ProductVersion), on the system this runs on. The
// image's executables host this library, each with its own version resource, and each names
// the text both must give: `PROGRAM --host version_lookup_tests.dll TEXT` ("(none)" for none).
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "host/game_1_5_97/constants.h"
#include "host/game_1_5_97/executable.h"
#include "host/platform.h"
#include "image_entry.h"

namespace {

std::string expectedText;

// The text as Windows gives it, up to its NUL; none where it gives none.
std::optional<std::u16string> WindowsProductVersion() {
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    if (length == 0 || length == MAX_PATH) {
        ADD_FAILURE() << "no path of the main executable";
        return std::nullopt;
    }
    DWORD unused = 0;
    const DWORD size = GetFileVersionInfoSizeW(path, &unused);
    if (size == 0) {
        return std::nullopt;
    }
    std::vector<std::byte> information(size);
    void* text = nullptr;
    UINT units = 0;
    if (!GetFileVersionInfoW(path, 0, size, information.data()) ||
        !VerQueryValueW(information.data(), L"\\StringFileInfo\\040904B0\\ProductVersion", &text,
                        &units) ||
        text == nullptr) {
        return std::nullopt;
    }
    return std::u16string(static_cast<const char16_t*>(text));
}

std::optional<std::u16string> ChoiceProductVersion() {
    const platform::ProgramImage program = platform::MainProgramImage();
    const game_1_5_97::Executable executable({program.base, program.size});
    const game_1_5_97::Executable::StringValue value = executable.VersionString(
        game_1_5_97::executable::stringFileInfoKey, game_1_5_97::executable::stringTableKey,
        game_1_5_97::executable::productVersionKey, platform::CurrentInterfaceLanguages());
    if (value.found != game_1_5_97::Executable::VersionText::Found) {
        return std::nullopt;
    }
    return std::u16string(reinterpret_cast<const char16_t*>(value.text.data()),
                          value.text.size() / sizeof(char16_t));
}

std::string Shown(const std::optional<std::u16string>& text) {
    return text ? std::string(text->begin(), text->end()) : "(none)";
}

TEST(VersionLookup, TheChoiceReadsTheTextWindowsGivesTheLoader) {
    const std::optional<std::u16string> windows = WindowsProductVersion();
    const std::optional<std::u16string> choice = ChoiceProductVersion();
    EXPECT_EQ(choice, windows) << "the choice reads " << Shown(choice) << ", Windows gives "
                               << Shown(windows);
    // So that a lookup finding nothing in both cannot pass for one finding the right text.
    EXPECT_EQ(Shown(windows), expectedText);
}

}  // namespace

extern "C" __declspec(dllexport) int VeiloraImageMain(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: PROGRAM --host version_lookup_tests.dll TEXT\n");
        return 2;
    }
    expectedText = argv[1];
    return RUN_ALL_TESTS();
}
