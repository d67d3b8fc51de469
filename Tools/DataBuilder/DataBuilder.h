#pragma once
#include <filesystem>
#include <string>

// Builds the data folder from the text sources: every object of every
// source is created through the class registry, its fields set through its
// type tree and its own transfers, and each file written by the engine's
// serialized-file writer. Every written file is then opened with the
// engine's reader and each object read back and compared field by field
// with what was written. Only when all of that succeeds does the new folder
// replace the output folder; on any fault nothing there changes.
struct DataBuildOptions {
    std::filesystem::path sourceFolder;  // holds "build.json"
    std::filesystem::path outputFolder;  // the data folder to make (e.g. bundle/Data)
    std::filesystem::path fontFolder;    // where {"$font": name} finds its files
    std::filesystem::path sharedFolder;  // where the manifest's "shared" sources are (may be empty)
};

// Needs the engine started and the persistent manager installed. Raises
// BuildError on the first fault. Returns the number of files written.
int BuildDataFolder(const DataBuildOptions& options);

// The fields a source may give for a class, one per line with their types,
// nested as the class's type tree nests them; BuildError for an unknown class.
std::string DescribeClassFields(const std::string& className);
