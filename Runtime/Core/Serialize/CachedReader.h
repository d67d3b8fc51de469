#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "Runtime/Core/Serialize/CacheReaderBase.h"
#include "Runtime/Core/Serialize/ResourceImage.h"

// Cursor over one locked block of a block source, for one object's byte
// range [minRange, maxRange). Every range that leaves the current block is
// checked against that range and the source's length; the first failure
// reports the file as corrupted, and from then on every read yields zeros.
class CachedReader {
public:
    CachedReader() = default;
    ~CachedReader();
    CachedReader(const CachedReader&) = delete;
    CachedReader& operator=(const CachedReader&) = delete;

    void InitRead(CacheReaderBase& cacher, size_t position, size_t size);
    void SetResourceImages(const ResourceImageGroup& group);
    // Unlocks the block and returns the final position (after a last range check).
    size_t End();

    size_t GetPosition() const { return size_t(m_Cursor - m_BlockStart) + m_Block * m_CacheSize; }
    void SetPosition(size_t position);

    void Read(void* destination, size_t size) {
        if (Fits(size)) {
            std::memcpy(destination, m_Cursor, size);
            m_Cursor += size;
        } else {
            ReadSlow(static_cast<uint8_t*>(destination), size);
        }
    }
    // Fixed-size values in place: the inline path of one value.
    template <class T>
    void ReadValue(T& value) {
        if (Fits(sizeof(T))) {
            std::memcpy(&value, m_Cursor, sizeof(T));
            m_Cursor += sizeof(T);
        } else {
            UpdateReadCache(&value, sizeof(T));
        }
    }
    void ReadByte(uint8_t* destination) {
        if (Fits(1)) *destination = *m_Cursor++;
        else UpdateReadCache(destination, 1);
    }
    // The block-crossing read of at most one block.
    void UpdateReadCache(void* destination, size_t size);
    void Skip(size_t size);
    // Moves to the next multiple of 4 (block sizes are multiples of 4, so this
    // aligns the absolute position).
    void Align() { m_Cursor = m_BlockStart + ((size_t(m_Cursor - m_BlockStart) + 3) & ~size_t(3)); }

    bool HasFailed() const { return m_Failed; }
    // Bytes from the position to the end of the object's range, or of the
    // source when that ends first (0 past it).
    size_t GetBytesLeftInRange() const;
    // Guards a count read from the stream: a negative count, or one whose
    // elements (each at least minElementSize bytes) cannot fit in the bytes
    // left, fails the reader as corrupted. Returns whether the count is usable.
    bool CheckCount(int32_t count, size_t minElementSize);

    // Resource images: the file's group, and the one that streamed data being
    // read lies in (set by the one class that streams its data).
    void SetPendingResourceImage(ResourceImage* image) { m_PendingImage = image; }
    ResourceImage* GetPendingResourceImage() const { return m_PendingImage; }
    ResourceImage* GetResourceImage(int index) const;
    // The pending image's bytes [offset, offset + size), or null with an error
    // when there is no image or the range lies outside it.
    uint8_t* FetchResourceImageData(size_t offset, size_t size);
    void GetStreamedResource(size_t offset, size_t size, StreamedResource& out) const;

    CacheReaderBase* GetCacher() const { return m_Cacher; }

private:
    static constexpr size_t kNoBlock = ~size_t(0);

    // Whether `size` bytes from the cursor lie in the locked block (the
    // cursor may stand past the block after a direct read).
    bool Fits(size_t size) const { return ptrdiff_t(size) <= m_BlockEnd - m_Cursor; }

    void ReadSlow(uint8_t* destination, size_t size);
    // False (and the reader failed) when [position, position + size) leaves
    // the source or the object's range; always false once failed.
    bool CheckRange(size_t position, size_t size);
    void Fail(size_t end, const char* relation, size_t limit);
    void LockBlock(size_t block);
    void UnlockBlock();

    uint8_t* m_Cursor = nullptr;
    uint8_t* m_BlockStart = nullptr;
    uint8_t* m_BlockEnd = nullptr;
    CacheReaderBase* m_Cacher = nullptr;
    size_t m_Block = kNoBlock;
    size_t m_CacheSize = 0;
    size_t m_MinRange = 0;
    size_t m_MaxRange = 0;
    bool m_Failed = false;
    ResourceImage* m_PendingImage = nullptr;
    ResourceImageGroup m_Images;
};
