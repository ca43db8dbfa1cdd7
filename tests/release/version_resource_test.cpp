// Veilora.dll's version resource, read back the way Windows reads it for the file's
// properties: the numbers of the build's project version and the texts players see.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

// The DLL built beside this program.
std::string PluginPath() {
    // A null module handle asks for the path of the running program itself. The returned length
    // leaves out the terminating null, so the string is built from exactly that many characters.
    char program[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, program, MAX_PATH);
    return (std::filesystem::path(std::string(program, length)).parent_path() / "Veilora.dll")
        .string();
}

// Holds one copy of the file's version block and answers queries from it. Pointers from Fixed()
// point into that copy and last only as long as the object; Text() copies its result, so it may
// outlive it.
class VersionResource {
public:
    explicit VersionResource(const std::string& file) {
        DWORD ignored = 0;
        const DWORD size = GetFileVersionInfoSizeA(file.c_str(), &ignored);
        // Size 0 means that no version information could be found; the buffer then stays empty,
        // which is what Present() reports.
        if (size != 0) {
            data.resize(size);
            if (!GetFileVersionInfoA(file.c_str(), 0, size, data.data())) {
                // The buffer already has its full size here, so without clearing it a failed read
                // would count as a present resource.
                data.clear();
            }
        }
    }

    bool Present() const { return !data.empty(); }

    const VS_FIXEDFILEINFO* Fixed() const {
        return static_cast<const VS_FIXEDFILEINFO*>(Query("\\"));
    }

    // A text of the string table named by the resource's first translation.
    std::optional<std::string> Text(const std::string& name) const {
        // Two 16-bit words in this order, as the resource stores each translation; only the first
        // entry is read.
        struct Translation {
            WORD language;
            WORD codePage;
        };
        const auto* translation =
            static_cast<const Translation*>(Query("\\VarFileInfo\\Translation"));
        if (translation == nullptr) {
            return std::nullopt;
        }
        char block[64];
        // Language 0x0409 with code page 0x04b0 gives "\StringFileInfo\040904b0\", to which the
        // text's name is appended. Both words need their leading zeros, or the table is not found.
        std::snprintf(block, sizeof block, "\\StringFileInfo\\%04x%04x\\", translation->language,
                      translation->codePage);
        const auto* text = static_cast<const char*>(Query(block + name));
        return text != nullptr ? std::optional<std::string>(text) : std::nullopt;
    }

private:
    const void* Query(const std::string& path) const {
        void* value = nullptr;
        UINT length = 0;
        // VerQueryValueA does not write through its block, but takes it without const.
        auto* block = const_cast<char*>(data.data());
        // An entry that exists but has no length counts as missing, like one not found.
        if (!VerQueryValueA(block, path.c_str(), &value, &length) || length == 0) {
            return nullptr;
        }
        return value;
    }

    std::vector<char> data;
};

constexpr DWORD High(std::uint32_t major, std::uint32_t minor) {
    // Version 2.5 gives 0x00020005. Both numbers must fit 16 bits: a larger minor would run into
    // the major's half.
    return (major << 16) | minor;
}

TEST(VersionResource, NumbersAreTheProjectVersion) {
    const VersionResource resource(PluginPath());
    ASSERT_TRUE(resource.Present()) << PluginPath() << " has no version resource";
    const VS_FIXEDFILEINFO* fixed = resource.Fixed();
    ASSERT_NE(fixed, nullptr);
    EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
    EXPECT_EQ(fixed->dwFileVersionMS, High(VEILORA_VERSION_MAJOR, VEILORA_VERSION_MINOR));
    // The patch number fills the upper half of the second word and the fourth number is 0, so
    // patch 3 reads 0x00030000.
    EXPECT_EQ(fixed->dwFileVersionLS, High(VEILORA_VERSION_PATCH, 0));
    EXPECT_EQ(fixed->dwProductVersionMS, fixed->dwFileVersionMS);
    EXPECT_EQ(fixed->dwProductVersionLS, fixed->dwFileVersionLS);
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_DLL));
}

TEST(VersionResource, TextsNameTheProductAndTheFile) {
    const VersionResource resource(PluginPath());
    ASSERT_TRUE(resource.Present()) << PluginPath() << " has no version resource";
    const std::string version = std::to_string(VEILORA_VERSION_MAJOR) + "." +
                                std::to_string(VEILORA_VERSION_MINOR) + "." +
                                std::to_string(VEILORA_VERSION_PATCH);
    // Comparing the optional itself makes a missing text a failed expectation, with no
    // dereference.
    EXPECT_EQ(resource.Text("ProductName"), "Veilora");
    EXPECT_EQ(resource.Text("FileVersion"), version);
    EXPECT_EQ(resource.Text("ProductVersion"), version);
    EXPECT_EQ(resource.Text("OriginalFilename"), "Veilora.dll");
    const std::optional<std::string> description = resource.Text("FileDescription");
    ASSERT_TRUE(description.has_value());
    EXPECT_TRUE(description->starts_with("Veilora")) << *description;
}

}  // namespace
