#pragma once
#include <cstdint>
#include <string>

#include "Runtime/Core/Math/AnimationCurve.h"
#include "Runtime/Graphics/CompressedMesh.h"

// A rotation curve of an animation clip with the path of the transform it
// drives.
struct QuaternionCurve {
    std::string path;
    AnimationCurveQuat curve;
};

// A rotation curve stored quantised: key times in hundredths as differences,
// rotations in 32 bits each, slopes in 6 bits.
struct CompressedAnimationCurve {
    std::string m_Path;
    PackedBitVectorInt m_Times;
    PackedBitVectorQuat m_Values;
    PackedBitVectorFloat m_Slopes;
    int32_t m_PreInfinity = 0;
    int32_t m_PostInfinity = 0;

    static const char* GetTypeString() { return "CompressedAnimationCurve"; }
    static constexpr size_t kMinSerializedByteSize = 4 + 12 + 8 + 20 + 8;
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

void CompressRotationCurve(CompressedAnimationCurve& out, const QuaternionCurve& curve);
// Key times restart from the first key's offset when it was negative.
void DecompressRotationCurve(const CompressedAnimationCurve& compressed, QuaternionCurve& out);
