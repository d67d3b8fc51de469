#pragma once
#include <cstdint>

#include "Platform/ScriptRuntime/EnumDeclaration.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Game {

// The game's name hash: the CRC-32 of a text's code units, low byte of each,
// with the register preset to 0xFFFFFFFF and no final inversion (so "abc"
// gives 0xCADBBE3D, the complement of the usual CRC-32 of those bytes).
// Event keys hash names as they are; save keys hash them lower-cased.
class Crc32 : public System::Object {
    SR_CLASS(Crc32, System::Object);

public:
    SR_ENUM_CLASS_NESTED(CaseMode, int32_t, "", Upper = 0, Lower = 1, AsIs = 2);

    // Upper and Lower change the text's letter case first (the current
    // culture's rules); any other mode
    // hashes it unchanged. A null text throws NullReferenceException.
    static uint32_t ComputeString(const sr::Ref<System::String>& text, CaseMode mode);
};

}  // namespace Game
