#pragma once
// A serialized file of no objects, as the current format writes one: the
// smallest main data a player opens (it then makes its managers from code).
#include <cstdint>
#include <fstream>
#include <string>

#include "Runtime/Serialize/SerializedFileFormat.h"

namespace testdata {

inline void WriteEmptySerializedFile(const std::string& path) {
    auto add32 = [](std::string& to, uint32_t value, bool bigEndian) {
        for (int i = 0; i < 4; ++i) to += char(bigEndian ? value >> (24 - 8 * i) : value >> (8 * i));
    };
    std::string metadata(1, '\0');  // no engine version text
    add32(metadata, uint32_t(kSerializedFileBuildTarget), false);
    for (int i = 0; i < 4; ++i) add32(metadata, 0, false);  // types, long IDs, objects, externals
    metadata += '\0';
    const uint32_t size = uint32_t(kSerializedFileHeaderSize + metadata.size());
    std::string file;
    add32(file, uint32_t(metadata.size()), true);
    add32(file, size, true);
    add32(file, kSerializedFileVersion, true);
    add32(file, size, true);  // the data starts at the end: there is none
    file += std::string(kSerializedFileHeaderSize - file.size(), '\0');
    std::ofstream(path, std::ios::binary | std::ios::trunc) << file << metadata;
}

}  // namespace testdata
