// Interpolating light probes over a hand-built set of two tetrahedra and a
// hull cell, and the probes' stored form.
#include <gtest/gtest.h>

#include <cstring>

#include "Runtime/Camera/Lighting/LightProbes.h"
#include "tests/Runtime/Camera/TransferTestSupport.h"

namespace {

using namespace cameratest;

// The matrix mapping (p - position of vertex 3) to the first three
// barycentric weights of the tetrahedron.
LightProbeTetrahedron Tetrahedron(const Vector3f* p, int i0, int i1, int i2, int i3) {
    LightProbeTetrahedron tet;
    tet.indices[0] = i0, tet.indices[1] = i1, tet.indices[2] = i2, tet.indices[3] = i3;
    const Vector3f c[3] = {p[i0] - p[i3], p[i1] - p[i3], p[i2] - p[i3]};
    // Inverse of the matrix with columns c[0], c[1], c[2]: its rows are the
    // cross products of the other two columns over the determinant.
    const Vector3f r0 = Cross(c[1], c[2]), r1 = Cross(c[2], c[0]), r2 = Cross(c[0], c[1]);
    const float det = Dot(c[0], r0);
    const Vector3f rows[3] = {r0 / det, r1 / det, r2 / det};
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 3; ++k) tet.matrix.Get(r, k) = rows[r][k];
    return tet;
}

class LightProbesTest : public ::testing::Test {
protected:
    void SetUp() override {
        probes = static_cast<LightProbes*>(Object::CreateByClassID(kClassLightProbes));
        const Vector3f positions[5] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 1}};
        for (const Vector3f& p : positions) {
            probes->GetPositions().push_back(p);
            probes->GetHullRays().push_back(Normalize(p - Vector3f(0.4f, 0.4f, 0.4f)));
        }
        for (int k = 0; k < 5; ++k) {
            LightProbeCoefficients c;
            for (int j = 0; j < 27; ++j) c.sh[j] = float(k * 100 + j);
            probes->GetCoefficients().push_back(c);
        }
        // Two cells share the face (1, 2, 3), opposite vertex 3 of each.
        LightProbeTetrahedron a = Tetrahedron(positions, 1, 2, 3, 0);
        LightProbeTetrahedron b = Tetrahedron(positions, 1, 2, 3, 4);
        a.neighbors[3] = 1;
        b.neighbors[3] = 0;
        probes->GetTetrahedra().push_back(a);
        probes->GetTetrahedra().push_back(b);
        // A quadratic hull cell whose equation has no leading terms.
        LightProbeTetrahedron hull;
        hull.indices[0] = 1, hull.indices[1] = 2, hull.indices[2] = 3, hull.indices[3] = -2;
        probes->GetTetrahedra().push_back(hull);
    }
    void TearDown() override { DestroySingleObject(probes); }

    std::vector<float> Interpolate(const Vector3f& p, int32_t* remembered, int& hint) {
        float out[27], weights[4], t = 0.f;
        probes->GetInterpolatedCoefficients(p, remembered, out, hint, weights, t);
        return std::vector<float>(out, out + 27);
    }
    std::vector<float> Coefficients(int probe) {
        const float* sh = probes->GetCoefficients()[size_t(probe)].sh;
        return std::vector<float>(sh, sh + 27);
    }

    LightProbes* probes = nullptr;
};

void ExpectProbeNear(const std::vector<float>& a, const std::vector<float>& b) {
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) EXPECT_NEAR(a[i], b[i], 1e-3f) << i;
}

TEST_F(LightProbesTest, AtAProbeTheCoefficientsAreItsOwn) {
    for (int probe : {0, 2, 4}) {
        int hint = -1;
        ExpectProbeNear(Interpolate(probes->GetPositions()[size_t(probe)], nullptr, hint), Coefficients(probe));
    }
}

TEST_F(LightProbesTest, AtACentroidTheMeanOfTheFourProbes) {
    int hint = -1;
    int32_t remembered = -1;
    const std::vector<float> out = Interpolate(Vector3f(0.5f, 0.5f, 0.5f), &remembered, hint);
    std::vector<float> mean(27, 0.f);
    for (int probe : {1, 2, 3, 4})
        for (int j = 0; j < 27; ++j) mean[size_t(j)] += Coefficients(probe)[size_t(j)] * 0.25f;
    ExpectProbeNear(out, mean);
    EXPECT_EQ(hint, 1);  // walked from cell 0 into cell 1
    EXPECT_EQ(remembered, 1);
}

TEST_F(LightProbesTest, AWalkStartsAtTheRememberedCellAndStaysOnASharedFace) {
    const Vector3f onFace(0.25f, 0.25f, 0.5f);  // weights exact in both cells
    int hint = -1;
    Interpolate(onFace, nullptr, hint);
    EXPECT_EQ(hint, 0);
    int32_t remembered = 1;
    hint = -1;
    Interpolate(onFace, &remembered, hint);
    EXPECT_EQ(hint, 1);
    EXPECT_EQ(remembered, 1);
}

TEST_F(LightProbesTest, AQuadraticHullCellWithoutLeadingTermsUsesTZero) {
    float weights[4], t = -1.f;
    probes->GetCellWeights(2, Vector3f(0.2f, 0.2f, 0.2f), weights, t);
    EXPECT_EQ(t, 0.f);
    EXPECT_NEAR(weights[0], 0.6f, 1e-5f);
    EXPECT_NEAR(weights[1], 0.2f, 1e-5f);
    EXPECT_NEAR(weights[2], 0.2f, 1e-5f);
    EXPECT_EQ(weights[3], 0.f);
    // On the inner side of its face the walk is sent on inwards.
    probes->GetCellWeights(2, Vector3f(1.f, 1.f, 1.f), weights, t);
    EXPECT_EQ(weights[3], -1.f);
}

TEST_F(LightProbesTest, AWalkThatReachesItsStepLimitContributesNothing) {
    // Three cells that always send the walk on to the next one, in a ring.
    DynamicArray<LightProbeTetrahedron>& cells = probes->GetTetrahedra();
    cells.Resize(3);
    for (int k = 0; k < 3; ++k) {
        LightProbeTetrahedron ring;
        ring.indices[0] = ring.indices[1] = ring.indices[2] = ring.indices[3] = 0;
        ring.matrix.Get(0, 0) = -1.f;  // weight 0 is -1 at x = 1
        ring.neighbors[0] = (k + 1) % 3;
        cells[size_t(k)] = ring;
    }
    int hint = -1;
    int32_t remembered = 2;
    const std::vector<float> out = Interpolate(Vector3f(1.f, 0.f, 0.f), &remembered, hint);
    EXPECT_EQ(out, std::vector<float>(27, 0.f));
    EXPECT_EQ(remembered, 2);
}

TEST_F(LightProbesTest, NoCellsGiveZeroAndResetTheHint) {
    probes->GetTetrahedra().Resize(0);
    int hint = 5;
    EXPECT_EQ(Interpolate(Vector3f(0.f, 0.f, 0.f), nullptr, hint), std::vector<float>(27, 0.f));
    EXPECT_EQ(hint, -1);
}

TEST_F(LightProbesTest, EveryArrayRoundTripsAndTheMatrixIsStoredRowByRow) {
    LightProbeTetrahedron& first = probes->GetTetrahedra()[0];
    for (int i = 0; i < 12; ++i) first.matrix.m[i] = float(i);  // memory order: column by column
    const Bytes bytes = Write(*probes);

    auto* copy = static_cast<LightProbes*>(Object::CreateByClassID(kClassLightProbes));
    EXPECT_EQ(Read(*copy, bytes), bytes.size());
    EXPECT_EQ(copy->GetProbeCount(), 5);
    EXPECT_EQ(copy->GetCellCount(), 3);
    EXPECT_EQ(copy->GetCoefficients()[4].sh[26], 426.f);
    EXPECT_EQ(copy->GetHullRays()[2], probes->GetHullRays()[2]);
    EXPECT_EQ(std::memcmp(copy->GetTetrahedra()[0].matrix.m, first.matrix.m, sizeof first.matrix.m), 0);
    EXPECT_EQ(copy->GetTetrahedra()[2].indices[3], -2);
    EXPECT_EQ(Write(*copy), bytes);

    // After the name, the positions and coefficients: the first cell's four
    // indices and neighbours, then e00, e01, e02, e03, e10 ...
    const size_t cells = 4 + 4 + 5 * 12 + 4 + 5 * 27 * 4;
    float stored[12];
    std::memcpy(stored, bytes.data() + cells + 4 + 32, sizeof stored);
    const float expected[12] = {0, 3, 6, 9, 1, 4, 7, 10, 2, 5, 8, 11};
    for (int i = 0; i < 12; ++i) EXPECT_EQ(stored[i], expected[i]) << i;

    const TypeTree tree = TreeOf(*probes);
    EXPECT_EQ(ChildFields(tree), (std::vector<std::string>{"m_Name:string", "bakedPositions:vector",
                                                           "bakedCoefficients:vector", "tetrahedra:vector",
                                                           "hullRays:vector"}));
    const TypeTree& coefficients = *FindChild(tree, "bakedCoefficients");
    const TypeTree& element = *FindChild(coefficients.m_Children.front(), "data");
    EXPECT_EQ(element.m_Type, "LightmapData");
    EXPECT_EQ(element.m_Children.size(), 27u);
    EXPECT_EQ(element.m_Children.back().m_Name, "sh[26]");
    EXPECT_EQ(FindChild(tree, "tetrahedra")->m_MetaFlag & 1, 1);
    EXPECT_EQ(coefficients.m_MetaFlag & 1, 0);
    DestroySingleObject(copy);
}

}  // namespace
