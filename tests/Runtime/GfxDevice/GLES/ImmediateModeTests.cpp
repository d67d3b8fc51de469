#include <gtest/gtest.h>

#include "GLESTestSupport.h"

using glestest::RecordingDeviceTest;

namespace {

class ImmediateModeTest : public RecordingDeviceTest {
protected:
    void Emit(GfxPrimitiveType type, int vertices) {
        dev().ImmediateBegin(type);
        for (int i = 0; i < vertices; ++i) dev().ImmediateVertex(float(i), 0.f, 0.f);
        dev().ImmediateEnd();
    }
    std::vector<int> DrawCounts(const char* function, int countArgument) const {
        std::vector<int> out;
        for (const auto& c : gl->CallsOf(function)) out.push_back(int(c.args[size_t(countArgument)]));
        return out;
    }
};

}  // namespace

TEST_F(ImmediateModeTest, LongQuadListsDrawIn511QuadParts) {
    Emit(kPrimitiveQuads, 2100);
    EXPECT_EQ((std::vector<int>{2044 / 2 * 3, 56 / 2 * 3}), DrawCounts("DrawElements", 1));
    const GfxDeviceStats::DrawStats& stats = dev().GetFrameStatsCurrent().GetDrawStats();
    EXPECT_EQ(2, stats.calls);
    EXPECT_EQ(2100, stats.vertices);
    EXPECT_EQ(1050, stats.triangles);
    EXPECT_TRUE(dev().GetState().immediate.vertices.empty());
    // The quad indices come from one index buffer of the first 1024 quads.
    EXPECT_EQ(1, gl->Count("BufferData"));
    EXPECT_EQ(12288, int(gl->Last("BufferData")->args[1]));
}

TEST_F(ImmediateModeTest, TrianglesAndStripsAreCutAtTheirOwnMultiples) {
    Emit(kPrimitiveTriangles, 2100);
    EXPECT_EQ((std::vector<int>{2046, 54}), DrawCounts("DrawArrays", 2));
    gl->ClearLog();
    Emit(kPrimitiveTriangleStrip, 2050);
    EXPECT_EQ((std::vector<int>{2044, 6}), DrawCounts("DrawArrays", 2));
    gl->ClearLog();
    Emit(kPrimitiveLines, 2046);
    EXPECT_EQ((std::vector<int>{2044, 2}), DrawCounts("DrawArrays", 2));
}

TEST_F(ImmediateModeTest, ColoursArePackedToBytesAndBadUnitsAreRefused) {
    dev().ImmediateColor(1.5f, -0.2f, 0.5f, 1.f);
    const uint8_t* c = dev().GetState().immediate.current.color;
    EXPECT_EQ(255, c[0]);
    EXPECT_EQ(0, c[1]);
    EXPECT_EQ(127, c[2]);
    EXPECT_EQ(255, c[3]);
    LogCapture capture;
    dev().ImmediateTexCoord(8, 1.f, 2.f, 3.f);
    ASSERT_EQ(1u, capture.Messages().size());
    EXPECT_EQ("Invalid unit for texcoord", capture.Messages()[0]);
    dev().ImmediateTexCoord(7, 1.f, 2.f, 3.f);
    EXPECT_EQ(2.f, dev().GetState().immediate.current.texCoords[7][1]);
}

TEST_F(ImmediateModeTest, EachDrawUsesAGeneratedProgramWithItsMatrices) {
    Matrix4x4f projection;
    projection.SetOrtho(0.f, 64.f, 0.f, 64.f, -1.f, 1.f);
    dev().SetProjectionMatrix(projection);
    Emit(kPrimitiveTriangles, 3);
    EXPECT_EQ(1u, dev().GetFixedFunctionProgramCount());
    EXPECT_EQ(2, gl->Count("CompileShader"));
    EXPECT_EQ(1, gl->Count("LinkProgram"));
    Emit(kPrimitiveTriangles, 3);
    EXPECT_EQ(1u, dev().GetFixedFunctionProgramCount());
    EXPECT_EQ(2, gl->Count("CompileShader"));
    // Lines read the same key: no new program.
    Emit(kPrimitiveLines, 2);
    EXPECT_EQ(1u, dev().GetFixedFunctionProgramCount());
}

TEST_F(ImmediateModeTest, LightsAndMaterialFollowTheFixedFunctionRules) {
    const float white[4] = {1, 1, 1, 0.5f};
    dev().SetMaterial(white, white, white, white, 2.f);
    EXPECT_EQ(128.f, dev().GetState().matShininess);
    EXPECT_EQ(1.f, dev().GetState().matSpecular.w);
    EXPECT_EQ(0.5f, dev().GetState().matDiffuse.w);
    dev().SetMaterial(white, white, white, white, -1.f);
    EXPECT_EQ(0.f, dev().GetState().matShininess);

    dev().DisableLights(6);
    EXPECT_EQ(4, dev().GetState().lightsInUse);
    GfxVertexLight spot;
    spot.type = 0;
    dev().SetLight(4, spot);
    dev().SetLight(2, spot);
    EXPECT_EQ(0, dev().GetState().lightTypes[2]);
    EXPECT_EQ(1, dev().GetState().lightTypes[4]);
    dev().DisableLights(1);
    EXPECT_EQ(1, dev().GetState().lightsInUse);
    const Vector4f& p3 = dev().GetBuiltinParamValues().GetVectorParam(kShaderVecLight0Position + 3);
    EXPECT_EQ(Vector4f(0.f, 0.f, 1.f, 0.f), p3);

    GfxFogParams fog;
    fog.fogMode = kFogLinear;
    fog.start = fog.end = 10.f;
    fog.density = 2.f;
    dev().EnableFog(fog);
    Emit(kPrimitiveTriangles, 3);
    const Vector4f& params = dev().GetBuiltinParamValues().GetVectorParam(kShaderVecFFFogParams);
    EXPECT_FLOAT_EQ(2.f * 1.2011224f, params.x);
    EXPECT_FLOAT_EQ(2.f * 1.442695f, params.y);
    EXPECT_EQ(0.f, params.z);
    EXPECT_EQ(0.f, params.w);
}

TEST_F(ImmediateModeTest, TextureTransformsKnowWhenTheyProject) {
    Matrix4x4f m;
    m.SetIdentity();
    m[12] = 0.5f;
    dev().SetTextureTransform(0, kTexDim2D, 0, false, m.GetPtr());
    EXPECT_FALSE(dev().GetState().textures[0].projected);
    m[11] = 1.f;  // bottom row (0, 0, 1, 1)
    dev().SetTextureTransform(0, kTexDim2D, 0, false, m.GetPtr());
    EXPECT_TRUE(dev().GetState().textures[0].projected);
    dev().SetTextureTransform(0, kTexDimCUBE, 0, false, m.GetPtr());
    EXPECT_FALSE(dev().GetState().textures[0].projected);
    dev().SetTextureTransform(1, kTexDim2D, 3, true, m.GetPtr());
    EXPECT_TRUE(dev().GetState().textures[1].identityMatrix);
    EXPECT_TRUE(dev().GetState().texGenPositionMask & 2u);
}
