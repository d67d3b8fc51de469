#pragma once
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

// Small source folders for the builder, and runs of the builder and the
// player as the build runs them.
namespace databuilder_test {

namespace fs = std::filesystem;

struct RunResult {
    int status = -1;  // the exit status, -1 when the program did not exit normally
    std::string output;  // standard output and standard error together
};

// Runs a command line (arguments quoted by the caller) and collects its output.
RunResult RunCommand(const std::string& commandLine);
std::string Quote(const std::string& text);

// A fresh folder under the test temporary folder, removed at destruction.
class TempFolder {
public:
    explicit TempFolder(const std::string& name);
    ~TempFolder();
    const fs::path& Path() const { return m_Path; }
    void Write(const std::string& relative, const std::string& text) const;

private:
    fs::path m_Path;
};

// The global managers "mainData" must start with, as source entries; with
// more than one level, BuildSettings lists that many ("Level0", ...).
std::string GlobalManagerEntries(int levelCount = 1);
// A complete source folder: build.json listing the given sources (file
// name -> text), plus a mainData.json made of the managers and `scene`
// (entries after them, with a leading comma) unless the sources give one;
// its BuildSettings lists a level for each "level<k>" file the sources write.
void WriteSources(const TempFolder& folder, const std::map<std::string, std::string>& sources,
                  const std::string& scene = "");

// A camera at z = -4 looking along +z (60 degrees, black clear) and a
// directional light behind it, as source entries each ending with a comma:
// the set of a level that films what stands 4 units ahead.
std::string CameraAndSunEntries();

RunResult RunBuilder(const fs::path& source, const fs::path& out);
// The builder failed (status 1) naming `error`, and left `unwritten` unwritten.
void ExpectRefused(const RunResult& result, const std::string& error, const fs::path& unwritten);
// A whole file's bytes (empty when it cannot be read).
std::string ReadText(const fs::path& path);
// Every file under a folder with its bytes.
std::map<std::string, std::string> Snapshot(const fs::path& folder);

}  // namespace databuilder_test
