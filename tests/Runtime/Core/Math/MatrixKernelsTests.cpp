#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Runtime/Core/Math/MatrixKernels.h"
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/Quaternionf.h"
#include "Runtime/Core/Math/Vector3f.h"

namespace {

struct M16 {
    float m[16];
};

M16 Sample(float seed) {
    M16 r;
    for (int i = 0; i < 16; ++i) r.m[i] = seed + float(i) * 0.5f - float((i * 7) % 5);
    return r;
}

// The plain column-major product, summed in index order.
M16 Reference(const M16& a, const M16& b) {
    M16 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row)
            r.m[row + 4 * c] = a.m[row] * b.m[4 * c] + a.m[row + 4] * b.m[4 * c + 1] + a.m[row + 8] * b.m[4 * c + 2] +
                               a.m[row + 12] * b.m[4 * c + 3];
    return r;
}

void ExpectSame(const M16& expected, const float* actual) {
    for (int i = 0; i < 16; ++i) EXPECT_EQ(expected.m[i], actual[i]) << "element " << i;
}

}  // namespace

TEST(MatrixKernels, CopyAndTranspose) {
    const M16 a = Sample(1);
    M16 t;
    TransposeMatrix4x4(a.m, t.m);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_EQ(a.m[r + 4 * c], t.m[c + 4 * r]);
    M16 inPlace = a;
    TransposeMatrix4x4(inPlace.m, inPlace.m);
    ExpectSame(t, inPlace.m);

    M16 copy;
    CopyMatrix4x4(a.m, copy.m);
    ExpectSame(a, copy.m);
}

TEST(MatrixKernels, ProductMatchesTheColumnMajorFormula) {
    const M16 a = Sample(1), b = Sample(-3);
    const M16 expected = Reference(a, b);
    M16 out;
    MultiplyMatrices4x4(a.m, b.m, out.m);
    ExpectSame(expected, out.m);

    M16 aliasA = a, aliasB = b;
    MultiplyMatrices4x4(aliasA.m, b.m, aliasA.m);
    MultiplyMatrices4x4(a.m, aliasB.m, aliasB.m);
    ExpectSame(expected, aliasA.m);
    ExpectSame(expected, aliasB.m);
}

TEST(MatrixKernels, ArrayProductStopsAfterCount) {
    // An odd count exercises the single matrix after the pairs.
    const int count = 3;
    std::vector<M16> a, b;
    for (int i = 0; i < count; ++i) {
        a.push_back(Sample(float(i)));
        b.push_back(Sample(float(2 - 3 * i)));
    }
    std::vector<M16> out(count + 1);
    std::memset(out.data(), 0x55, sizeof(M16) * out.size());
    MultiplyMatrixArray4x4(a[0].m, b[0].m, out[0].m, count);
    for (int i = 0; i < count; ++i) ExpectSame(Reference(a[i], b[i]), out[i].m);
    uint32_t guard;
    std::memcpy(&guard, out[count].m, 4);
    EXPECT_EQ(0x55555555u, guard);
}

TEST(MatrixKernels, ArrayProductWithBaseInPlace) {
    const int count = 4;
    const M16 base = Sample(0.25f);
    std::vector<M16> a, b;
    for (int i = 0; i < count; ++i) {
        a.push_back(Sample(float(i) - 1));
        b.push_back(Sample(float(i) * 0.5f));
    }
    std::vector<M16> separate(count);
    MultiplyMatrixArrayWithBase4x4(base.m, a[0].m, b[0].m, separate[0].m, count);
    for (int i = 0; i < count; ++i) ExpectSame(Reference(Reference(base, a[i]), b[i]), separate[i].m);

    std::vector<M16> inPlace = a;
    MultiplyMatrixArrayWithBase4x4(base.m, inPlace[0].m, b[0].m, inPlace[0].m, count);
    for (int i = 0; i < count; ++i) ExpectSame(separate[i], inPlace[i].m);
}

TEST(MatrixKernels, ProductWithTRSMatchesBuildingTheLocalMatrix) {
    const M16 parent = Sample(2);
    const Vector3f position(1.5f, -2.0f, 0.25f);
    const Quaternionf rotation = Normalize(Quaternionf(0.2f, -0.4f, 0.1f, 0.9f));
    const Vector3f scale(2.0f, 0.5f, -1.0f);
    for (bool scaled : {false, true}) {
        Matrix4x4f local;
        if (scaled)
            local.SetTRS(position, rotation, scale);
        else
            local.SetTR(position, rotation);
        M16 l;
        std::memcpy(l.m, local.GetPtr(), sizeof(l.m));
        const M16 expected = Reference(parent, l);
        M16 out = parent;  // also checks that out may be the parent
        MultiplyMatrixByTRS(out.m, position.GetPtr(), rotation.GetPtr(), scaled ? scale.GetPtr() : nullptr, out.m);
        ExpectSame(expected, out.m);
    }
}
