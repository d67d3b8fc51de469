#include "Runtime/Core/Web/LzmaDecoder.h"

#include <cstdlib>
#include <new>

#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Core/Threads/Mutex.h"

namespace {

struct SharedDictionary {
    Mutex mutex;
    void* buffer = nullptr;
    bool inUse = false;
    int uses = 0;
};

// Never destroyed: the web clean-up frees the dictionary at process end,
// possibly after static destruction has begun.
SharedDictionary& GetSharedDictionary() {
    alignas(SharedDictionary) static unsigned char storage[sizeof(SharedDictionary)];
    static SharedDictionary* shared = new (storage) SharedDictionary;
    return *shared;
}

void* DecoderAlloc(void*, size_t count, size_t size) {
    if (size != 0 && count > SIZE_MAX / size) return nullptr;
    const size_t bytes = count * size;
    if (bytes == LzmaDecoder::kSharedDictionarySize) {
        SharedDictionary& shared = GetSharedDictionary();
        MutexLock lock(shared.mutex);
        if (!shared.inUse) {
            if (!shared.buffer)
                shared.buffer = MallocWithLabel(bytes, 16, kMemFile, kAllocateOptionReturnNullIfOutOfMemory, __FILE__,
                                                __LINE__);
            if (shared.buffer) {
                shared.inUse = true;
                ++shared.uses;
                return shared.buffer;
            }
        }
    }
    return MallocWithLabel(bytes ? bytes : 1, 16, kMemFile, kAllocateOptionReturnNullIfOutOfMemory, __FILE__,
                           __LINE__);
}

void DecoderFree(void*, void* ptr) {
    if (!ptr) return;
    SharedDictionary& shared = GetSharedDictionary();
    {
        MutexLock lock(shared.mutex);
        if (ptr == shared.buffer) {
            shared.inUse = false;
            return;
        }
    }
    FreeWithLabel(ptr, kMemFile);
}

const lzma_allocator kDecoderAllocator = {&DecoderAlloc, &DecoderFree, nullptr};

}  // namespace

int LzmaDecoder::Create(const uint8_t properties[5], uint64_t uncompressedSize) {
    Destroy();
    lzma_filter filters[2] = {{LZMA_FILTER_LZMA1EXT, nullptr}, {LZMA_VLI_UNKNOWN, nullptr}};
    lzma_ret ret = lzma_properties_decode(&filters[0], &kDecoderAllocator, properties, 5);
    if (ret != LZMA_OK) return int(ret);
    lzma_options_lzma* options = static_cast<lzma_options_lzma*>(filters[0].options);
    // The size is known from the header; an end marker right after it is accepted.
    options->ext_flags = LZMA_LZMA1EXT_ALLOW_EOPM;
    options->ext_size_low = uint32_t(uncompressedSize);
    options->ext_size_high = uint32_t(uncompressedSize >> 32);
    m_Stream = LZMA_STREAM_INIT;
    m_Stream.allocator = &kDecoderAllocator;
    ret = lzma_raw_decoder(&m_Stream, filters);
    DecoderFree(nullptr, filters[0].options);
    if (ret != LZMA_OK) {
        lzma_end(&m_Stream);
        m_Stream = LZMA_STREAM_INIT;
        return int(ret);
    }
    m_Created = true;
    return LZMA_OK;
}

bool LzmaDecoder::Decode(const uint8_t* input, size_t inputSize, uint8_t* output, size_t outputSize, size_t& used,
                         size_t& produced) {
    used = 0;
    produced = 0;
    if (!m_Created) return false;
    m_Stream.next_in = input;
    m_Stream.avail_in = inputSize;
    m_Stream.next_out = output;
    m_Stream.avail_out = outputSize;
    const lzma_ret ret = lzma_code(&m_Stream, LZMA_RUN);
    used = inputSize - m_Stream.avail_in;
    produced = outputSize - m_Stream.avail_out;
    // Running out of input or of room is no error.
    return ret == LZMA_OK || ret == LZMA_STREAM_END || ret == LZMA_BUF_ERROR;
}

void LzmaDecoder::Destroy() {
    if (m_Created) lzma_end(&m_Stream);
    m_Stream = LZMA_STREAM_INIT;
    m_Created = false;
}

int LzmaDecoder::GetSharedDictionaryUseCount() {
    SharedDictionary& shared = GetSharedDictionary();
    MutexLock lock(shared.mutex);
    return shared.uses;
}

bool LzmaDecoder::IsSharedDictionaryAllocated() {
    SharedDictionary& shared = GetSharedDictionary();
    MutexLock lock(shared.mutex);
    return shared.buffer != nullptr;
}

void LzmaDecoder::FreeSharedDictionary() {
    SharedDictionary& shared = GetSharedDictionary();
    MutexLock lock(shared.mutex);
    if (shared.buffer && !shared.inUse) {
        FreeWithLabel(shared.buffer, kMemFile);
        shared.buffer = nullptr;
    }
}
