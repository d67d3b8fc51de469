#include <gtest/gtest.h>

#include <cstring>

#include "Runtime/Core/Math/MathConstants.h"
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "tests/Runtime/Core/Math/MathTestHelpers.h"

namespace {

Matrix4x4f Identity() {
    Matrix4x4f m;
    return m.SetIdentity();
}

Matrix4x4f Diagonal(float a, float b, float c, float d) {
    Matrix4x4f m;
    m.SetZero();
    m.Get(0, 0) = a;
    m.Get(1, 1) = b;
    m.Get(2, 2) = c;
    m.Get(3, 3) = d;
    return m;
}

Matrix4x4f SampleTRS() {
    Matrix4x4f m;
    return m.SetTRS(Vector3f(1, -2, 3), Normalize(Quaternionf(0.2f, -0.4f, 0.1f, 0.9f)), Vector3f(2, 0.5f, 3));
}

bool AllZero(const Matrix4x4f& m) {
    for (int i = 0; i < 16; ++i)
        if (m[i] != 0.0f) return false;
    return true;
}

}  // namespace

TEST(Matrix4x4f, LayoutIsColumnMajorWithTranslationIn12To14) {
    Matrix4x4f m;
    m.SetTranslate(Vector3f(5, 6, 7));
    EXPECT_EQ(m[12], 5.0f);
    EXPECT_EQ(m[13], 6.0f);
    EXPECT_EQ(m[14], 7.0f);
    EXPECT_EQ(&m.Get(1, 3), &m[13]);
    ExpectVectorNear(Vector3f(6, 8, 10), m.MultiplyPoint3(Vector3f(1, 2, 3)));
    ExpectVectorNear(Vector3f(1, 2, 3), m.MultiplyVector3(Vector3f(1, 2, 3)));
}

TEST(Matrix4x4f, ProductAppliesTheRightOperandFirst) {
    Matrix4x4f t, s;
    t.SetTranslate(Vector3f(10, 0, 0));
    s.SetScale(Vector3f(2, 2, 2));
    // (T * S) p = T (S p): scale first.
    ExpectVectorNear(Vector3f(12, 0, 0), (t * s).MultiplyPoint3(Vector3f(1, 0, 0)));
    Matrix4x4f inPlace = t;
    inPlace.MultiplyInPlace(s);
    ExpectMatrixNear(t * s, inPlace, 0.0f);
}

TEST(Matrix4x4f, TRSComposesTranslationRotationScale) {
    const Vector3f p(1, -2, 3), s(2, 0.5f, 3);
    const Quaternionf q = Normalize(Quaternionf(0.2f, -0.4f, 0.1f, 0.9f));
    Matrix4x4f t, r, sc;
    t.SetTranslate(p);
    QuaternionToMatrix4x4(q, r);
    sc.SetScale(s);
    ExpectMatrixNear(t * r * sc, SampleTRS());

    Matrix4x4f tr, trInverse;
    tr.SetTR(p, q);
    trInverse.SetTRInverse(p, q);
    ExpectMatrixNear(Identity(), trInverse * tr);
}

TEST(Matrix4x4f, ScaleAndTranslateMultiplyOnTheRight) {
    const Matrix4x4f m = SampleTRS();
    Matrix4x4f scaled = m, translated = m, s, t;
    scaled.Scale(Vector3f(2, 3, 4));
    translated.Translate(Vector3f(-1, 5, 2));
    s.SetScale(Vector3f(2, 3, 4));
    t.SetTranslate(Vector3f(-1, 5, 2));
    ExpectMatrixNear(m * s, scaled);
    ExpectMatrixNear(m * t, translated);
}

TEST(Matrix4x4f, BasisSetters) {
    const Vector3f a(1, 2, 3), b(4, 5, 6), c(7, 8, 9), p(10, 11, 12);
    Matrix4x4f rows, columns;
    rows.SetBasisTransposed(a, b, c);
    columns.SetPositionAndBasis(p, a, b, c);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(rows.Get(0, i), a[i]);
        EXPECT_EQ(rows.Get(2, i), c[i]);
        EXPECT_EQ(columns.Get(i, 1), b[i]);
        EXPECT_EQ(columns.Get(i, 3), p[i]);
        EXPECT_EQ(rows.Get(i, 3), 0.0f);
        EXPECT_EQ(rows.Get(3, i), 0.0f);
        EXPECT_EQ(columns.Get(3, i), 0.0f);
    }
    EXPECT_EQ(rows.Get(3, 3), 1.0f);
    EXPECT_EQ(columns.Get(3, 3), 1.0f);
}

TEST(Matrix4x4f, GeneralInverseFailsOnlyOnAnExactZeroPivot) {
    Matrix4x4f zeroColumn = SampleTRS(), out;
    for (int r = 0; r < 4; ++r) zeroColumn.Get(r, 2) = 0.0f;
    out.SetIdentity();
    EXPECT_FALSE(InvertMatrix4x4General(zeroColumn, out));
    EXPECT_TRUE(AllZero(out));

    Matrix4x4f tiny = Diagonal(1e-30f, 1e-30f, 1.0f, 1.0f);
    ASSERT_TRUE(InvertMatrix4x4General(tiny, out));
    EXPECT_FLOAT_EQ(out.Get(0, 0), 1e30f);
    EXPECT_FLOAT_EQ(out.Get(1, 1), 1e30f);
}

TEST(Matrix4x4f, GeneralInverseWithPivotingAndInPlace) {
    // A zero in the first pivot position forces a row swap; a projection is
    // not affine.
    const Matrix4x4f m = MatrixFromRows({0, 2, 1, 4,  //
                                         3, 0, 0, 1,  //
                                         1, 1, 5, 0,  //
                                         2, 0, 1, 1});
    Matrix4x4f inverse;
    ASSERT_TRUE(InvertMatrix4x4General(m, inverse));
    ExpectMatrixNear(Identity(), m * inverse);
    ExpectMatrixNear(Identity(), inverse * m);

    Matrix4x4f projection, sameMatrix;
    projection.SetPerspective(60, 1.5f, 0.3f, 1000);
    sameMatrix = projection;
    ASSERT_TRUE(InvertMatrix4x4General(sameMatrix.GetPtr(), sameMatrix.GetPtr()));
    ExpectMatrixNear(Identity(), projection * sameMatrix, 1e-4f);
}

TEST(Matrix4x4f, AffineInverseThreshold) {
    struct Case {
        float scale;
        bool ok;
    };
    // det^2 = 1e-18 passes, 1e-26 falls below 1e-25.
    for (const Case& c : {Case{1e-9f, true}, Case{1e-13f, false}}) {
        Matrix4x4f out;
        out.SetIdentity();
        EXPECT_EQ(c.ok, Diagonal(c.scale, 1, 1, 1).InvertAffine(out)) << c.scale;
        if (c.ok)
            EXPECT_FLOAT_EQ(out.Get(0, 0), 1.0f / c.scale);
        else
            EXPECT_TRUE(AllZero(out));
    }

    const Matrix4x4f m = SampleTRS();
    Matrix4x4f inverse;
    ASSERT_TRUE(m.InvertAffine(inverse));
    ExpectMatrixNear(Identity(), inverse * m);
    EXPECT_EQ(inverse.Get(3, 0), 0.0f);
    EXPECT_EQ(inverse.Get(3, 3), 1.0f);
}

TEST(Matrix4x4f, DeterminantInDouble) {
    EXPECT_DOUBLE_EQ(120.0, Diagonal(2, 3, 4, 5).GetDeterminant());
    const Matrix4x4f swapped = MatrixFromRows({0, 1, 0, 0,  //
                                               1, 0, 0, 0,  //
                                               0, 0, 1, 0,  //
                                               0, 0, 0, 1});
    EXPECT_DOUBLE_EQ(-1.0, swapped.GetDeterminant());
    // A scale of 1e-20 per axis would underflow to 0 in float.
    const double tiny = double(1e-20f);
    EXPECT_DOUBLE_EQ(tiny * tiny * tiny, Diagonal(1e-20f, 1e-20f, 1e-20f, 1).GetDeterminant());
    EXPECT_NEAR(3.0, SampleTRS().GetDeterminant(), 1e-5);
}

TEST(Matrix4x4f, IdentityAndNearEqualityAreStrict) {
    Matrix4x4f m = Identity();
    EXPECT_TRUE(m.IsIdentity(1e-5f));
    m[7] = 1e-5f;
    EXPECT_FALSE(m.IsIdentity(1e-5f));
    m[7] = 0.5e-5f;
    EXPECT_TRUE(m.IsIdentity(1e-5f));

    Matrix4x4f a = SampleTRS(), b = a;
    b[3] += 0.001f;
    EXPECT_TRUE(NearlyEqualMatrix4x4(a, b, 0.0011f));
    EXPECT_FALSE(NearlyEqualMatrix4x4(a, b, 0.0009f));
}

TEST(Matrix4x4f, Projections) {
    Matrix4x4f p;
    p.SetPerspective(90, 2, 1, 100);
    EXPECT_NEAR(p.Get(0, 0), 0.5f, 1e-6f);
    EXPECT_NEAR(p.Get(1, 1), 1.0f, 1e-6f);
    EXPECT_FLOAT_EQ(p.Get(2, 2), 101.0f / -99.0f);
    EXPECT_FLOAT_EQ(p.Get(2, 3), 200.0f / -99.0f);
    EXPECT_EQ(p.Get(3, 2), -1.0f);
    EXPECT_EQ(p.Get(3, 3), 0.0f);
    EXPECT_EQ(p.Get(0, 3), 0.0f);

    // The frustum takes top before bottom: (-1, 1, 1, -1) is symmetric.
    Matrix4x4f f;
    f.SetFrustum(-1, 1, 1, -1, 2, 50);
    EXPECT_FLOAT_EQ(f.Get(1, 1), 2.0f);
    EXPECT_FLOAT_EQ(f.Get(0, 0), 2.0f);
    EXPECT_EQ(f.Get(1, 2), 0.0f);
    EXPECT_EQ(f.Get(0, 2), 0.0f);
    EXPECT_FLOAT_EQ(f.Get(2, 2), -52.0f / 48.0f);

    // Ortho maps the box onto the unit cube, near plane to -1.
    Matrix4x4f o;
    o.SetOrtho(0, 4, -2, 2, 1, 11);
    ExpectVectorNear(Vector3f(-1, -1, -1), o.MultiplyPoint3(Vector3f(0, -2, -1)));
    ExpectVectorNear(Vector3f(1, 1, 1), o.MultiplyPoint3(Vector3f(4, 2, -11)));
    EXPECT_EQ(o.Get(3, 3), 1.0f);
}

TEST(Matrix4x4f, ClassifyMatrixScale) {
    Matrix4x4f rotation;
    rotation.SetTR(Vector3f(4, 5, 6), Normalize(Quaternionf(0.3f, 0.1f, -0.5f, 0.8f)));
    Matrix4x4f doubled = rotation;
    doubled.Scale(Vector3f(2, 2, 2));
    Matrix4x4f zeroColumn = rotation;
    zeroColumn.Scale(Vector3f(1, 0, 1));

    struct Case {
        const char* name;
        Matrix4x4f m;
        int type;
        float scale;
    };
    const Case cases[] = {
        {"rotation", rotation, 0, 1.0f},
        {"2 x rotation", doubled, 1, 2.0f},
        {"diag(1, 2, 1)", Diagonal(1, 2, 1, 1), 2, 1.0f},
        {"zero column", zeroColumn, 2, 1.0f},
    };
    for (const Case& c : cases) {
        float scale = -7.0f;
        EXPECT_EQ(c.type, ClassifyMatrixScale(c.m, scale, 1e-5f)) << c.name;
        EXPECT_NEAR(c.scale, scale, 1e-5f) << c.name;
    }
}

TEST(Matrix4x4f, ThreeByFourProductTreatsBothAsAffine) {
    const Matrix4x4f a = SampleTRS();
    Matrix4x4f b;
    b.SetTRS(Vector3f(-3, 0, 1), Normalize(Quaternionf(-0.1f, 0.7f, 0.2f, 0.6f)), Vector3f(1, 2, 1));
    Matrix4x4f out;
    MultiplyMatrices3x4(a, b, out);
    ExpectMatrixNear(a * b, out);

    Matrix4x4f notAffine = a;
    notAffine.Get(3, 0) = 5.0f;
    MultiplyMatrices3x4(notAffine, b, out);
    ExpectMatrixNear(a * b, out);
}

TEST(Matrix4x4f, BatchTransforms) {
    const Matrix4x4f m = SampleTRS();
    const Vector3f in[3] = {Vector3f(1, 0, 0), Vector3f(0, 2, -1), Vector3f(3, 3, 3)};
    Vector3f points[3], directions[3];
    TransformPointsAffine(m, in, points, 3);
    TransformPointsLinear(m, in, directions, 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(m.MultiplyPoint3(in[i]), points[i]);
        EXPECT_EQ(m.MultiplyVector3(in[i]), directions[i]);
    }

    // Elements 20 bytes apart in, 16 out; nothing beyond them is touched.
    float src[15] = {1, 0, 0, 9, 9, 0, 2, -1, 9, 9, 3, 3, 3, 9, 9};
    float dst[12];
    std::memset(dst, 0x7f, sizeof(dst));
    TransformPointsAffineStrided(m, src, 20, dst, 16, 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(points[i], Vector3f(&dst[4 * i]));
        uint32_t untouched;
        std::memcpy(&untouched, &dst[4 * i + 3], 4);
        EXPECT_EQ(untouched, 0x7f7f7f7fu);
    }
    TransformPointsLinearStrided(m, src, 20, dst, 16, 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(directions[i], Vector3f(&dst[4 * i]));

    Vector3f unchanged[1] = {Vector3f(42, 42, 42)};
    TransformPointsAffine(m, in, unchanged, 0);
    EXPECT_EQ(unchanged[0], Vector3f(42, 42, 42));
}

TEST(Matrix4x4f, SerializedInRowOrder) {
    Matrix4x4f m;
    for (int i = 0; i < 16; ++i) m[i] = float(i);  // m[r + 4c] = r + 4c
    RecordingTransfer write;
    m.Transfer(write);
    ASSERT_EQ(16u, write.fields.size());
    EXPECT_EQ("e00", write.fields[0].name);
    EXPECT_EQ("e01", write.fields[1].name);
    EXPECT_EQ("e10", write.fields[4].name);
    EXPECT_EQ("e33", write.fields[15].name);
    for (int k = 0; k < 16; ++k) EXPECT_EQ(m.Get(k / 4, k % 4), write.fields[k].value) << k;
    EXPECT_EQ(4.0f, write.fields[1].value);  // row 0, column 1

    RecordingTransfer read;
    read.reading = true;
    Matrix4x4f back;
    back.Transfer(read);
    EXPECT_EQ(1.0f, back.Get(0, 1));
    EXPECT_EQ(4.0f, back.Get(1, 0));
    EXPECT_EQ(1.0f, back[4]);
}

TEST(Matrix4x4f, VectorTypesSerializeTheirComponents) {
    RecordingTransfer t;
    Vector3f v(1, 2, 3);
    v.Transfer(t);
    Quaternionf q(4, 5, 6, 7);
    q.Transfer(t);
    EXPECT_EQ((std::vector<std::string>{"x", "y", "z", "x", "y", "z", "w"}), t.Names());
    EXPECT_EQ(7.0f, t.fields.back().value);
    EXPECT_EQ(kMetaFlagVectorValue, t.addedMetaFlags);
}
