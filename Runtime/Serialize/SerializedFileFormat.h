#pragma once
#include <cstddef>
#include <cstdint>

// Constants of the serialized file format shared by the reader and the writer.
//
// A file starts with a 20-byte header whose four words are big-endian:
// metadata size, file size, format version, data offset; byte 16 is the
// big-endian flag. Version 9 puts the metadata right after the header and
// the object data at the data offset; older versions keep the metadata at
// the end of the file. Object data is little-endian and never swapped.

inline constexpr size_t kSerializedFileHeaderSize = 20;
// The version the writer produces; versions above it are refused.
inline constexpr uint32_t kSerializedFileVersion = 9;
// The only build target this player opens.
inline constexpr int32_t kSerializedFileBuildTarget = 9;
// The build target of a record whose metadata was not read (or predates it).
inline constexpr int32_t kSerializedFileNoBuildTarget = -2;
// Class and type ID 1012 were merged into 1011.
inline constexpr int kSerializedFileRetiredClassID = 1012;
inline constexpr int kSerializedFileMergedClassID = 1011;

// Block sizes of the two block sources a file is read through.
inline constexpr size_t kSerializedFileDiskBlockSize = 7168;
inline constexpr size_t kSerializedFileMemoryBlockSize = 102400;

// The writer starts the object data and every object at multiples of this:
// padding aligns the absolute reader position, so a file placed at such an
// offset inside a bundle reads the same as on its own.
inline constexpr size_t kSerializedFileObjectAlignment = 16;
