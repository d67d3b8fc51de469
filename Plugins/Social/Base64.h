#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Base64 with "=" padding for the plug-ins' signatures. The encoder can
// break its text into lines of 64 characters (CR LF between them); the
// decoder skips every byte outside the alphabet wherever it stands.

// A malloc'd NUL-terminated text (null when allocation fails); *outLength
// excludes the NUL.
char* base64Encode(const uint8_t* bytes, size_t length, bool separateLines, size_t* outLength);
// A malloc'd buffer of ((length + 3) / 4) * 3 bytes; *outLength is the
// number decoded. A length of SIZE_MAX reads a NUL-terminated text.
uint8_t* base64Decode(const char* text, size_t length, size_t* outLength);

std::string Base64EncodedString(const std::vector<uint8_t>& data, bool separateLines = true);
// Empty for a text that is not ASCII.
std::vector<uint8_t> DataFromBase64String(const std::string& text);
