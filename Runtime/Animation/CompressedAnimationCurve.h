#pragma once
#include <cstdint>
#include <string>

#include "Runtime/Animation/AnimationCurves.h"
#include "Runtime/Animation/PackedBitVector.h"

// A rotation curve in its stored compressed form: times in hundredths of a
// second (as steps), rotations in 32 bits, slopes in 6 bits over their range.
struct CompressedAnimationCurve {
    std::string m_Path;
    PackedBitVector m_Times;
    PackedBitVector m_Values;
    PackedBitVector m_Slopes;
    int32_t m_PreInfinity = kCurveInfinityClamp;
    int32_t m_PostInfinity = kCurveInfinityClamp;

    void FromQuaternionCurve(const QuaternionCurve& source);
    void ToQuaternionCurve(QuaternionCurve& target) const;

    static const char* GetTypeString() { return "CompressedAnimationCurve"; }
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(m_Path, "m_Path");
        PackedBitVectorNode<PackedBitVectorShape::kIntegers> times{m_Times};
        transfer.Transfer(times, "m_Times");
        PackedBitVectorNode<PackedBitVectorShape::kQuaternions> values{m_Values};
        transfer.Transfer(values, "m_Values");
        PackedBitVectorNode<PackedBitVectorShape::kFloats> slopes{m_Slopes};
        transfer.Transfer(slopes, "m_Slopes");
        transfer.Transfer(m_PreInfinity, "m_PreInfinity");
        transfer.Transfer(m_PostInfinity, "m_PostInfinity");
    }
};
