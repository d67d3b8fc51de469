#pragma once
// What the fuzz entry points share: the engine started once per process as
// the data builder starts it, a scratch folder, and small file helpers.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class Object;

// The disk cache's clock from the engine's start on: fixed, so that runs
// and seeds repeat.
constexpr int64_t kFuzzCacheTime = 1700000000;

// Starts the engine (with the player's persistent manager) on first use;
// the engine's log output is dropped, so a refusal costs no printing.
void EnsureFuzzEngine();
// A folder of this process, removed at exit; also the host's home folder.
const std::string& GetFuzzScratchFolder();

void WriteFuzzFile(const std::string& path, const uint8_t* data, size_t size);
std::vector<uint8_t> ReadFuzzFile(const std::string& path);

// The objects loaded under these instance IDs, destroyed.
void DestroyLoadedObjects(const std::vector<int>& instanceIDs);
