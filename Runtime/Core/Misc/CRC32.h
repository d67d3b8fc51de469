#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

// The standard CRC-32 (reflected 0xEDB88320, the value zlib and PNG compute),
// in three steps so that a check can run over several pieces. The running
// value between steps is the register before the final inversion, so a
// hash of "a/b" continues the register of "a" with "/" and "b".
inline constexpr uint32_t CRC32Begin() { return 0xFFFFFFFFu; }
uint32_t CRC32Update(uint32_t running, const void* bytes, size_t length);
inline constexpr uint32_t CRC32End(uint32_t running) { return ~running; }

// Builds the 256-entry reflected table bit by bit (each bit-reversed byte
// through the normal polynomial 0x04C11DB7, the result bit-reversed: zlib's
// table) and sets the ready flag. Building it again gives the same table.
void InitializeCrc32Table();
bool IsCrc32TableReady();
// The table built by InitializeCrc32Table (all zero before).
const uint32_t* GetCrc32Table();

// The CRC-32 of a name: 0 for an empty or null text.
uint32_t ComputeCRC32(std::string_view text);
inline uint32_t ComputeCRC32(const char* text) { return text ? ComputeCRC32(std::string_view(text)) : 0; }
// Continues a path register with separator and name; the root register
// (CRC32Begin) is continued with the name alone.
uint32_t CRC32AppendPath(uint32_t running, std::string_view name, char separator = '/');
