#include "Tools/BundlePacker/BundlePacker.h"

#include <lzma.h>
#include <zlib.h>

#include <cstdio>
#include <cstring>

namespace bundlepacker {

namespace {

constexpr size_t kDirectoryLimit = 102400;
constexpr size_t kFileAlignment = 16;
constexpr uint32_t kMinDictionarySize = 4096;

void PutBE32(std::vector<uint8_t>& out, uint32_t value) {
    out.push_back(uint8_t(value >> 24));
    out.push_back(uint8_t(value >> 16));
    out.push_back(uint8_t(value >> 8));
    out.push_back(uint8_t(value));
}

void SetBE32(std::vector<uint8_t>& out, size_t at, uint32_t value) {
    out[at] = uint8_t(value >> 24);
    out[at + 1] = uint8_t(value >> 16);
    out[at + 2] = uint8_t(value >> 8);
    out[at + 3] = uint8_t(value);
}

void PutString(std::vector<uint8_t>& out, const std::string& text) {
    out.insert(out.end(), text.begin(), text.end());
    out.push_back(0);
}

size_t AlignUp(size_t value) { return (value + kFileAlignment - 1) / kFileAlignment * kFileAlignment; }

}  // namespace

uint32_t FilesCrc32(const std::vector<BundleFile>& files) {
    uLong crc = crc32(0L, Z_NULL, 0);
    for (const BundleFile& file : files)
        if (!file.data.empty()) crc = crc32(crc, file.data.data(), uInt(file.data.size()));
    return uint32_t(crc);
}

bool BuildBody(const std::vector<BundleFile>& files, std::vector<uint8_t>& body, std::string& error) {
    body.clear();
    size_t directorySize = 4;
    for (const BundleFile& file : files) {
        if (file.name.empty() || file.name.find('\0') != std::string::npos) {
            error = "a contained file needs a name without NUL bytes";
            return false;
        }
        directorySize += file.name.size() + 1 + 8;
    }
    if (directorySize > kDirectoryLimit) {
        error = "the directory does not fit into the first 102400 bytes of the body";
        return false;
    }
    PutBE32(body, uint32_t(files.size()));
    std::vector<size_t> offsetSlots;
    for (const BundleFile& file : files) {
        PutString(body, file.name);
        offsetSlots.push_back(body.size());
        PutBE32(body, 0);
        PutBE32(body, uint32_t(file.data.size()));
    }
    for (size_t i = 0; i < files.size(); ++i) {
        const size_t offset = AlignUp(body.size());
        if (offset + files[i].data.size() > 0xFFFFFFFFu) {
            error = "the body must stay below 4 GiB";
            return false;
        }
        body.resize(offset, 0);
        SetBE32(body, offsetSlots[i], uint32_t(offset));
        body.insert(body.end(), files[i].data.begin(), files[i].data.end());
    }
    return true;
}

bool CompressLzma(const std::vector<uint8_t>& body, uint32_t maxDictionarySize, std::vector<uint8_t>& out,
                  std::string& error) {
    uint32_t dictionary = kMinDictionarySize;
    const uint32_t limit = maxDictionarySize < 8388608u ? maxDictionarySize : 8388608u;
    while (dictionary < body.size() && dictionary < limit) dictionary <<= 1;
    if (dictionary > limit) dictionary = limit < kMinDictionarySize ? kMinDictionarySize : limit;

    lzma_options_lzma options;
    if (lzma_lzma_preset(&options, 6)) {
        error = "the LZMA preset is not supported";
        return false;
    }
    options.dict_size = dictionary;
    options.lc = 3;
    options.lp = 0;
    options.pb = 2;
    // The size is known, so no end marker is written.
    options.ext_flags = 0;
    options.ext_size_low = uint32_t(body.size());
    options.ext_size_high = uint32_t(uint64_t(body.size()) >> 32);

    lzma_filter filters[2] = {{LZMA_FILTER_LZMA1EXT, &options}, {LZMA_VLI_UNKNOWN, nullptr}};
    lzma_stream stream = LZMA_STREAM_INIT;
    if (lzma_raw_encoder(&stream, filters) != LZMA_OK) {
        error = "the LZMA encoder could not be set up";
        return false;
    }

    out.clear();
    out.push_back(uint8_t((options.pb * 5 + options.lp) * 9 + options.lc));
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(dictionary >> (8 * i)));
    const uint64_t size = body.size();
    for (int i = 0; i < 8; ++i) out.push_back(uint8_t(size >> (8 * i)));

    stream.next_in = body.data();
    stream.avail_in = body.size();
    uint8_t buffer[65536];
    lzma_ret result;
    do {
        stream.next_out = buffer;
        stream.avail_out = sizeof buffer;
        result = lzma_code(&stream, LZMA_FINISH);
        out.insert(out.end(), buffer, buffer + (sizeof buffer - stream.avail_out));
    } while (result == LZMA_OK);
    lzma_end(&stream);
    if (result != LZMA_STREAM_END) {
        error = "LZMA compression failed (" + std::to_string(int(result)) + ")";
        return false;
    }
    return true;
}

PackResult Pack(const std::vector<BundleFile>& files, const PackOptions& options) {
    PackResult result;
    if (!options.compressed && options.streamVersion < 2) {
        result.error = "a stored body needs stream version 2 or more";
        return result;
    }
    std::vector<uint8_t> body;
    if (!BuildBody(files, body, result.error)) return result;
    std::vector<uint8_t> stored;
    if (options.compressed) {
        if (!CompressLzma(body, options.maxDictionarySize, stored, result.error)) return result;
    } else {
        stored = body;
    }

    std::vector<uint8_t>& out = result.bytes;
    PutString(out, options.compressed ? "OrvanWeb" : "OrvanRaw");
    PutBE32(out, options.streamVersion);
    PutString(out, options.firstVersionText);
    PutString(out, options.secondVersionText);
    PutBE32(out, 0);  // unused size
    const size_t headerSizeAt = out.size();
    PutBE32(out, 0);
    PutBE32(out, 1);  // ready level count
    PutBE32(out, 1);  // level count
    PutBE32(out, uint32_t(stored.size()));
    // The level is complete once the whole uncompressed body has arrived.
    PutBE32(out, uint32_t(body.size()));
    size_t completeSizeAt = 0;
    if (options.streamVersion >= 2) {
        completeSizeAt = out.size();
        PutBE32(out, 0);
    }
    if (options.streamVersion >= 3) PutBE32(out, 0);  // extra size
    const size_t headerSize = out.size();
    if (headerSize + stored.size() > 0xFFFFFFFFu) {
        result.error = "the stream must stay below 4 GiB";
        return result;
    }
    SetBE32(out, headerSizeAt, uint32_t(headerSize));
    if (completeSizeAt) SetBE32(out, completeSizeAt, uint32_t(headerSize + stored.size()));
    out.insert(out.end(), stored.begin(), stored.end());

    result.crc = FilesCrc32(files);
    result.headerSize = uint32_t(headerSize);
    result.uncompressedBodySize = uint32_t(body.size());
    result.ok = true;
    return result;
}

bool PackToFile(const std::vector<BundleFile>& files, const PackOptions& options, const std::string& path,
                PackResult& result) {
    result = Pack(files, options);
    if (!result.ok) return false;
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        result.ok = false;
        result.error = "cannot write " + path;
        return false;
    }
    const bool written = std::fwrite(result.bytes.data(), 1, result.bytes.size(), file) == result.bytes.size();
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        result.ok = false;
        result.error = "cannot write " + path;
        std::remove(path.c_str());
        return false;
    }
    return true;
}

}  // namespace bundlepacker
