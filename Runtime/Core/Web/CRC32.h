#pragma once
#include <cstddef>
#include <cstdint>

// The standard CRC-32 (reflected 0xEDB88320, the value zlib and PNG compute),
// in three steps so that a check can run over several pieces.
inline constexpr uint32_t CRC32Begin() { return 0xFFFFFFFFu; }
uint32_t CRC32Update(uint32_t running, const void* bytes, size_t length);
inline constexpr uint32_t CRC32End(uint32_t running) { return ~running; }
