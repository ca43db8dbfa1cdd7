// A fresh simulated game and host and clean game and documents folders for one test.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace test {

class TestEnvironment {
public:
    // Resets the simulated game and host. Natively the game and documents folders are new
    // temporary folders; on Windows they are the folder of the test program and the user's
    // documents, from which the plug-in's INI file and log folder are removed.
    TestEnvironment();
    TestEnvironment(const TestEnvironment&) = delete;
    TestEnvironment& operator=(const TestEnvironment&) = delete;
    ~TestEnvironment();

    const std::filesystem::path& GameFolder() const { return gameFolder; }
    const std::filesystem::path& DocumentsFolder() const { return documentsFolder; }
    // Data/SKSE/Plugins/Veilora.ini under the game folder.
    std::filesystem::path IniPath() const;
    // The folder of the plug-in's log files under the documents folder.
    std::filesystem::path LogFolder() const;
    std::filesystem::path LogPath() const;

    // Writes the INI file byte for byte, creating its folders.
    void WriteIni(const std::string& content) const;
    // The INI file's bytes; empty when there is none.
    std::string ReadIni() const;
    // The log's lines without their line ends.
    std::vector<std::string> LogLines() const;
    // The log's lines without their time (Plugin::LogLine::WithoutTime).
    std::vector<std::string> LogMessages() const;
    // The messages from line `first` on; all of them when the log is shorter, as it is once it
    // was opened afresh.
    std::vector<std::string> LogMessagesFrom(std::size_t first) const;

private:
    std::filesystem::path gameFolder;
    std::filesystem::path documentsFolder;
    bool ownsFolders = false;
};

// The bytes of a file; empty when it cannot be read.
std::string ReadFile(const std::filesystem::path& path);
// Writes a file byte for byte.
void WriteFile(const std::filesystem::path& path, const std::string& content);

}  // namespace test
