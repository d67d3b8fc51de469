#pragma once
#include <cstdint>
#include <string>

#include "Runtime/Animation/AnimationCurves.h"
#include "Runtime/Core/Serialize/PackedBitVector.h"

// A rotation curve in its stored compressed form: times in hundredths of a
// second (as steps), rotations in 32 bits, slopes in 6 bits over their range.
struct CompressedAnimationCurve {
    std::string m_Path;
    PackedBitVectorInt m_Times;
    PackedBitVectorQuat m_Values;
    PackedBitVectorFloat m_Slopes;
    int32_t m_PreInfinity = kCurveInfinityClamp;
    int32_t m_PostInfinity = kCurveInfinityClamp;

    void FromQuaternionCurve(const QuaternionCurve& source);
    void ToQuaternionCurve(QuaternionCurve& target) const;
    // The first stored vector whose count its bytes do not back, or null
    // when the record can be read. Items of no bits take no bytes: their
    // count may not pass what the stored rotations hold.
    const char* FindUnbackedVector() const;

    static const char* GetTypeString() { return "CompressedAnimationCurve"; }
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(m_Path, "m_Path");
        transfer.Transfer(m_Times, "m_Times");
        transfer.Transfer(m_Values, "m_Values");
        transfer.Transfer(m_Slopes, "m_Slopes");
        transfer.Transfer(m_PreInfinity, "m_PreInfinity");
        transfer.Transfer(m_PostInfinity, "m_PostInfinity");
    }
};
