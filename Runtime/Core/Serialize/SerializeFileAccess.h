#pragma once
#include <cstddef>
#include <cstdint>

#include "Runtime/Core/Misc/EngineString.h"

// The only place the serialization streams touch the file system. It sits on
// stdio.
struct SerializeFile {
    void* handle = nullptr;
};

// Opens for reading without any message; false when the file cannot be opened.
bool SerializeFileOpenRead(SerializeFile& file, const char* path);
void SerializeFileClose(SerializeFile& file);
// Reads up to `size` bytes at `position`; returns the count actually read.
size_t SerializeFileReadAt(SerializeFile& file, uint64_t position, void* destination, size_t size);
// Length in bytes; 0 when the file cannot be opened.
uint64_t SerializeFileLength(const char* path);
// A path beginning with "/" as it is; anything else joined to the working folder.
EngineString SerializeAbsolutePath(const char* path);
