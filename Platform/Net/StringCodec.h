#pragma once

// The strings of RPC arguments: a 32-bit byte count, most significant byte
// first, then the bytes as they are. Lossless for any bytes; the reader
// keeps at most a bound of them and skips the rest.
#include <cstddef>
#include <string>

#include "Platform/Net/BitStream.h"

namespace OrvanNet {

void WriteEncodedString(BitStream& stream, const std::string& text);
// False, reading nothing, when the count or the bytes are not all there;
// else `out` holds the first `maxBytes` bytes at most and the stream stands
// after the whole string.
bool ReadEncodedString(BitStream& stream, size_t maxBytes, std::string& out);

}  // namespace OrvanNet
