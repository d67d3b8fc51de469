#pragma once
// One entry point per reader of outside bytes. Each takes any bytes, never
// fails on them (a refusal is a normal outcome) and returns 0; the fuzzers'
// main and the replay tests both call them.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// A serialized file held in memory, every object of it loaded.
int FuzzSerializedFileMemory(const uint8_t* data, size_t size);
// The same bytes as a file on disk, opened on demand.
int FuzzSerializedFileDisk(const uint8_t* data, size_t size);
// One object's binary transfer: the first two bytes (little-endian) are the
// class ID, the rest the object's data.
int FuzzClassTransfer(const uint8_t* data, size_t size);
// A download carrying a web stream, fed in chunks.
int FuzzWebStream(const uint8_t* data, size_t size);
// A web stream taken out as an asset bundle, its objects loaded.
int FuzzAssetBundle(const uint8_t* data, size_t size);
// A cache entry's "__info".
int FuzzCacheEntryInfo(const uint8_t* data, size_t size);
// A cache's own "__info" and one entry's: two bytes (little-endian) of the
// first one's length, the first, then the second.
int FuzzCacheIndex(const uint8_t* data, size_t size);
// The player's input script.
int FuzzInputScript(const uint8_t* data, size_t size);
// A data builder source file.
int FuzzDataText(const uint8_t* data, size_t size);
// A property list, either format.
int FuzzPropertyList(const uint8_t* data, size_t size);
// Font data opened as a face, a few glyphs drawn.
int FuzzFontFace(const uint8_t* data, size_t size);
// Messages from the network to a hosting manager, a joined client and the
// master-server client (NetworkFuzz.cpp says how an input is cut).
int FuzzNetworkMessages(const uint8_t* data, size_t size);
// Picture bytes loaded into a texture.
int FuzzImageLoad(const uint8_t* data, size_t size);
// Shader text parsed as a shader's script.
int FuzzShaderText(const uint8_t* data, size_t size);
// A procedural-texture package linked and computed (ProceduralPackageFuzz.cpp
// says how an input is cut).
int FuzzProceduralPackage(const uint8_t* data, size_t size);
// A sound file decoded into an audio clip: the first byte picks the type the
// clip names (AudioClipFuzz.cpp), the rest is the file.
int FuzzAudioClip(const uint8_t* data, size_t size);

// The game's readers (GameReadersFuzz.cpp says how an input is cut): the
// save file, the JSON reader, the configuration texts (whose written form
// must read back the same), the XML string tables, the string tables, the
// text formatter; and the input script read from its file.
int FuzzSaveFile(const uint8_t* data, size_t size);
int FuzzGameJson(const uint8_t* data, size_t size);
int FuzzConfigText(const uint8_t* data, size_t size);
int FuzzXmlStringTable(const uint8_t* data, size_t size);
int FuzzStringTable(const uint8_t* data, size_t size);
int FuzzTextFormat(const uint8_t* data, size_t size);
int FuzzInputScriptFile(const uint8_t* data, size_t size);

using FuzzBytes = std::vector<uint8_t>;
using FuzzEntry = int (*)(const uint8_t*, size_t);

struct FuzzTarget {
    const char* name;  // the fuzzer is "fuzz-<name>"
    FuzzEntry entry;
    // Small inputs written by the project's own writers.
    std::vector<FuzzBytes> (*seeds)();
};

std::span<const FuzzTarget> GetFuzzTargets();

std::vector<FuzzBytes> NetworkMessageSeeds();
std::vector<FuzzBytes> ImageLoadSeeds();
std::vector<FuzzBytes> AudioClipSeeds();
// A save-file input of the first form: the entry lines as the store writes
// them, version, count and checksum lines around them.
FuzzBytes SavedFileSeed(const std::string& entries);
