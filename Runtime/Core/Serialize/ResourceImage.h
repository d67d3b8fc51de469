#pragma once
#include <cstddef>
#include <cstdint>

#include "Runtime/Core/Misc/EngineString.h"

// A side file of a serialized file holding bulk data outside the object
// stream: "<file>.resG" (image 0), "<file>.res" (1) and "<file>.resS" (2, streamed).
class ResourceImage {
public:
    // Streamed: only the path is kept and nothing is read. Otherwise the whole
    // file is read into memory and the path is not kept.
    ResourceImage(const char* path, bool streamed);
    ~ResourceImage();
    ResourceImage(const ResourceImage&) = delete;
    ResourceImage& operator=(const ResourceImage&) = delete;

    uint8_t* GetData() const { return m_Data; }
    size_t GetSize() const { return m_Size; }
    const EngineString& GetPath() const { return m_Path; }

private:
    uint8_t* m_Data = nullptr;
    size_t m_Size = 0;
    EngineString m_Path;
};

enum { kResourceImageGPU = 0, kResourceImageDefault = 1, kResourceImageStreamed = 2, kResourceImageCount = 3 };

// The images of one serialized file; any may be absent.
struct ResourceImageGroup {
    ResourceImage* images[kResourceImageCount] = {nullptr, nullptr, nullptr};
};

// Where streamed data lies: a byte range of a streamed resource image.
struct StreamedResource {
    size_t offset = 0;
    size_t size = 0;
    EngineString path;
};
