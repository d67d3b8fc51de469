#pragma once
#include <cstdint>
#include <span>

#include "Runtime/Core/Misc/DynamicArray.h"

class Object;
class PathNamePersistentManager;

// One object of a file being written and its local ID in that file.
struct SerializedFileObject {
    Object* object = nullptr;
    int32_t localID = 0;
};

// Makes the serialized files the player opens: version 9, little-endian, no
// type trees, the engine version and build target the reader accepts, 4-byte
// path IDs, objects in ascending local ID, the object data and every object
// starting at a multiple of 16.
//
// The path is the name the file is known by (the one references to it are
// written with and the player opens it under). Each object is bound to
// (path, local ID) in the manager before its data is written; bind the
// objects of files written later with
// PathNamePersistentManager::BindInstanceIDToPath first, so that references
// into them are written as (file ID, local ID) through this file's externals
// (path, zero GUID, type 0, in the order first referred to). A reference to
// an object bound to no file is written as (0, 0).
//
// Writing closes a stream open under the path; it reopens from the written
// file on demand. Failures are logged and change nothing on disk.
class SerializedFileWriter {
public:
    // Local IDs must be positive and distinct.
    static bool WriteToMemory(PathNamePersistentManager& manager, const char* path,
                              std::span<const SerializedFileObject> objects, DynamicArray<uint8_t>& out);
    static bool WriteToFile(PathNamePersistentManager& manager, const char* path,
                            std::span<const SerializedFileObject> objects, const char* diskPath);
};
