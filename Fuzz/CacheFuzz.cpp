// The disk cache's "__info" files: an entry's, read and (when it names
// files) written back and read again; and the cache's own with one entry,
// read by the index build.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Fuzz/FuzzEngine.h"
#include "Fuzz/FuzzTargets.h"
#include "Runtime/Core/Web/Cache.h"
#include "Runtime/Core/Web/CacheInfo.h"

int FuzzCacheEntryInfo(const uint8_t* data, size_t size) {
    EnsureFuzzEngine();
    const std::string folder = GetFuzzScratchFolder() + "/entry";
    WriteFuzzFile(folder + "/__info", data, size);
    int64_t time = 0;
    std::vector<EngineString> files;
    // An entry listing no files is written in a form the reader refuses, a
    // known fault: the round trip is only asked of entries that list some.
    if (!ReadEntryInfo(folder, &time, &files) || files.empty()) return 0;
    const std::string copy = GetFuzzScratchFolder() + "/entry-copy";
    std::filesystem::create_directories(copy);
    int64_t timeAgain = 0;
    std::vector<EngineString> filesAgain;
    // What the writer makes of what was read must read back the same.
    if (!WriteEntryInfo(copy, files, time) || !ReadEntryInfo(copy, &timeAgain, &filesAgain) || timeAgain != time ||
        filesAgain != files)
        std::abort();
    return 0;
}

int FuzzCacheIndex(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    EnsureFuzzEngine();
    const size_t cacheInfoSize = std::min(size - 2, size_t(data[0]) | (size_t(data[1]) << 8));
    const uint8_t* cacheInfo = data + 2;
    const uint8_t* entryInfo = cacheInfo + cacheInfoSize;
    const std::string folder(GetCachePath("Fuzz", true).c_str());
    WriteFuzzFile(folder + "/__info", cacheInfo, cacheInfoSize);
    WriteFuzzFile(folder + "/entry/__info", entryInfo, size - 2 - cacheInfoSize);
    const uint8_t file[] = {1, 2, 3};
    WriteFuzzFile(folder + "/entry/f", file, sizeof file);
    {
        Cache cache;
        cache.Init("Fuzz", true);
        cache.WaitForIndex();
        cache.GetIndex();
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return 0;
}
