#pragma once
#include <cstddef>
#include <cstdint>

#include <lzma.h>

// The raw LZMA1 decoder of a compressed web-stream body, created from the five
// property bytes with the engine's allocator (label "File"). A dictionary
// request of exactly kSharedDictionarySize bytes is served from one buffer kept
// for the life of the process, while no other decoder uses it.
class LzmaDecoder {
public:
    static constexpr size_t kSharedDictionarySize = 8388608;

    LzmaDecoder() = default;
    ~LzmaDecoder() { Destroy(); }
    LzmaDecoder(const LzmaDecoder&) = delete;
    LzmaDecoder& operator=(const LzmaDecoder&) = delete;

    // LZMA_OK, or the decoder's error code (LZMA_OPTIONS_ERROR for rejected properties).
    int Create(const uint8_t properties[5], uint64_t uncompressedSize);
    bool IsCreated() const { return m_Created; }
    // Decodes from input into output. False on a decoder error; used and
    // produced are set either way.
    bool Decode(const uint8_t* input, size_t inputSize, uint8_t* output, size_t outputSize, size_t& used,
                size_t& produced);
    void Destroy();

    // The shared dictionary: how many requests it served, and freeing it (engine clean-up).
    static int GetSharedDictionaryUseCount();
    static bool IsSharedDictionaryAllocated();
    static void FreeSharedDictionary();

private:
    lzma_stream m_Stream = LZMA_STREAM_INIT;
    bool m_Created = false;
};
