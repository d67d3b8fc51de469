#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Packs serialized files into a web stream the engine downloads as an asset
// bundle: a big-endian header ("OrvanRaw" stored, or "OrvanWeb" with the
// body LZMA-compressed) and a body that starts with the directory of the
// contained files, each at a 16-byte boundary.
namespace bundlepacker {

struct BundleFile {
    std::string name;  // the path the engine opens it under
    std::vector<uint8_t> data;
};

struct PackOptions {
    bool compressed = true;
    uint32_t streamVersion = 2;  // stored bodies need 2 or more
    std::string firstVersionText = "1.6.0";
    std::string secondVersionText = "1.6.0";
    // Raised to the body size's power of two when smaller, never above 8 MiB.
    uint32_t maxDictionarySize = 8388608;
};

struct PackResult {
    bool ok = false;
    std::string error;
    std::vector<uint8_t> bytes;
    // CRC-32 of the files' bytes in directory order (the value a download is checked against).
    uint32_t crc = 0;
    uint32_t headerSize = 0;
    uint32_t uncompressedBodySize = 0;
};

// The directory must fit into the first 102,400 bytes of the body.
PackResult Pack(const std::vector<BundleFile>& files, const PackOptions& options);
// Packs and writes to disk; false with the reason in error.
bool PackToFile(const std::vector<BundleFile>& files, const PackOptions& options, const std::string& path,
                PackResult& result);

// The uncompressed body alone (directory and files), and the CRC-32 of the files.
bool BuildBody(const std::vector<BundleFile>& files, std::vector<uint8_t>& body, std::string& error);
uint32_t FilesCrc32(const std::vector<BundleFile>& files);
// The 13-byte classic header, then the raw LZMA1 data without end marker.
bool CompressLzma(const std::vector<uint8_t>& body, uint32_t maxDictionarySize, std::vector<uint8_t>& out,
                  std::string& error);

}  // namespace bundlepacker
