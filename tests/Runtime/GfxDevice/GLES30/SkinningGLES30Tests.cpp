#include <gtest/gtest.h>

#include "GLES30TestSupport.h"
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/GfxDevice/GLES30/TransformFeedbackSkinning.h"

using gles3test::RecordingES3Test;

namespace {

class SkinningTest : public RecordingES3Test {
protected:
    void TearDown() override {
        for (GPUSkinningInfo* info : infos) dev().DeleteGPUSkinningInfo(info);
        infos.clear();
        TearDownVBOs();
        ReleaseTransformFeedbackPrograms();
        RecordingES3Test::TearDown();
    }
    // Limits forced on the recording table: uniform components, block size.
    void Restart(int uniformComponents, int blockSize) {
        s_Components = uniformComponents;
        s_BlockSize = blockSize;
        Start("", [](::gl::RecordingGL& g) {
            g.SetInteger(GL_MAX_VERTEX_UNIFORM_COMPONENTS, s_Components);
            g.SetInteger(GL_MAX_UNIFORM_BLOCK_SIZE, s_BlockSize);
        });
    }
    TransformFeedbackSkinningInfo* Make(uint32_t channels = 1, int bonesPerVertex = 2, int vertices = 3) {
        auto* info = static_cast<TransformFeedbackSkinningInfo*>(dev().CreateGPUSkinningInfo());
        infos.push_back(info);
        info->SetChannelMap(channels);
        info->SetStride(12 * ((channels & 1) + ((channels >> 1) & 1)) + ((channels & 32) ? 16 : 0));
        info->SetBonesPerVertex(bonesPerVertex);
        info->SetVertexCount(vertices);
        info->SetDestVBO(vbo = dev().CreateVBO());
        vbos.push_back(vbo);
        // The destination: positions the skinning overwrites.
        std::vector<float> positions(static_cast<size_t>(3 * vertices), 0.f);
        VertexUploadData data;
        data.m_Data = reinterpret_cast<uint8_t*>(positions.data());
        data.m_VertexCount = uint32_t(vertices);
        data.m_Streams[0].channelMask = 1;
        data.m_Streams[0].stride = 12;
        data.m_Channels[0].dimension = 3;
        vbo->UpdateVertexData(data);
        return info;
    }
    void Bones(GPUSkinningInfo* info, int count) {
        std::vector<Matrix4x4f> m(static_cast<size_t>(count));
        for (Matrix4x4f& x : m) x.SetIdentity();
        dev().UpdateSkinBonePoses(info, count, m.data());
    }
    void TearDownVBOs() {
        for (VBO* v : vbos) dev().DeleteVBO(v);
        vbos.clear();
    }
    std::vector<GPUSkinningInfo*> infos;
    std::vector<VBO*> vbos;
    VBO* vbo = nullptr;
    static inline int s_Components = 0;
    static inline int s_BlockSize = 0;
};

}  // namespace

TEST(TransformFeedbackShaders, SharedFragmentShaderIsFixed) {
    const std::string fragment = GetTransformFeedbackFragmentShader();
    EXPECT_EQ(111u, fragment.size());
    EXPECT_EQ("#version 300 es\n\nprecision lowp float;\nout vec4 outcol;\nvoid main(void) { outcol = vec4(1.0, 1.0, "
              "1.0, 1.0); }\n",
              fragment);
}

TEST(TransformFeedbackShaders, VertexShaderFollowsChannelsBonesAndMethod) {
    const std::string positions = GenerateTransformFeedbackVertexShader(1, 2, 0, 24);
    EXPECT_EQ(0u, positions.find("#version 300 es\n\nconst int max_bone_count = 24;\n"));
    EXPECT_NE(std::string::npos, positions.find("in ivec2 in_boneIndices;\nin vec2  in_boneWeights;\n"));
    EXPECT_NE(std::string::npos, positions.find("uniform vec4 bones[max_bone_count*3];\n"));
    EXPECT_EQ(std::string::npos, positions.find("out_normal"));
    EXPECT_NE(std::string::npos, positions.find("\t\tlocalToWorldMatrix += GET_MATRIX(in_boneIndices.y) * "
                                               "in_boneWeights[1] ;\n \tout_pos = (inpos * localToWorldMatrix).xyz;"));
    const std::string all = GenerateTransformFeedbackVertexShader(1 | 2 | 32, 4, 1, 8);
    EXPECT_NE(std::string::npos, all.find("in vec3 in_normal;\nin vec4 in_tangent;\nin ivec4 in_boneIndices;\n"));
    EXPECT_NE(std::string::npos, all.find("uniform MtxBlock { vec4 bones[max_bone_count*3]; } Matrices;\n"));
    EXPECT_NE(std::string::npos, all.find("GET_MATRIX(in_boneIndices.w) * in_boneWeights[3] ;\n "));
    EXPECT_EQ('}', all[all.size() - 2]);
    const std::string texture = GenerateTransformFeedbackVertexShader(1, 1, 2, 8);
    EXPECT_NE(std::string::npos, texture.find("in int in_boneIndices;\n"));
    EXPECT_NE(std::string::npos,
              texture.find("textureLod(bones, vec2(0.833, (float(idx) * max_bone_count_inv) + half_texel), 0.0) , "
                           "vec4(0.0, 0.0, 0.0, 1.0))"));
    EXPECT_NE(std::string::npos, texture.find(" mat4 localToWorldMatrix = GET_MATRIX(in_boneIndices);\n"));
}

TEST_F(SkinningTest, BoneCountsRoundToEightAndPickTheMethod) {
    TransformFeedbackSkinningInfo* info = Make();
    Bones(info, 17);
    EXPECT_EQ(24, info->GetBoneCount());
    ASSERT_NE(nullptr, info->GetMethod());
    EXPECT_EQ(TFMethod::kUniform, info->GetMethod()->GetKind());
    const auto palette = gl->Last("Uniform4fv");
    EXPECT_EQ(nullptr, palette);  // sent at draw time
    info->SkinMesh(true);
    ASSERT_NE(nullptr, gl->Last("Uniform4fv"));
    EXPECT_EQ(72, gl->Last("Uniform4fv")->args[1]);  // 24 bones of three rows
    gl->ClearLog();
    Bones(info, 20);
    Bones(info, 23);
    EXPECT_EQ(0, gl->Count("CreateProgram"));  // still 24: nothing rebuilt
    EXPECT_EQ(0, gl->Count("GenVertexArrays"));
    TearDownVBOs();
}

TEST_F(SkinningTest, LimitsChooseUniformsThenABufferThenATexture) {
    struct Case {
        int components, blockSize, bones;
        TFMethod::Kind kind;
    };
    for (const Case& c : {Case{1024, 16384, 80, TFMethod::kUniform}, Case{1024, 16384, 88, TFMethod::kUniformBuffer},
                          Case{1024, 1024, 88, TFMethod::kTexture}}) {
        Restart(c.components, c.blockSize);
        TransformFeedbackSkinningInfo* info = Make();
        Bones(info, c.bones);
        ASSERT_NE(nullptr, info->GetMethod());
        EXPECT_EQ(c.kind, info->GetMethod()->GetKind()) << c.bones << " bones, block " << c.blockSize;
        dev().DeleteGPUSkinningInfo(info);
        infos.clear();
        TearDownVBOs();
        ReleaseTransformFeedbackPrograms();
    }
}

TEST_F(SkinningTest, ObjectsWithoutNormalsDeclareOnlyThePosition) {
    TransformFeedbackSkinningInfo* info = Make(1, 2);
    EXPECT_EQ(3 + 4, info->GetRecordWords());
    Bones(info, 2);
    ASSERT_EQ(1, gl->Count("TransformFeedbackVaryings"));
    EXPECT_EQ(1, gl->Last("TransformFeedbackVaryings")->args[1]);
    EXPECT_EQ(3 + 3 + 4 + 8, Make(1 | 2 | 32, 4)->GetRecordWords());
    TearDownVBOs();
}

TEST_F(SkinningTest, AJobQueuedTwiceRunsOnceAndDestroyedJobsLeaveTheQueue) {
    TransformFeedbackSkinningInfo* a = Make();
    Bones(a, 4);
    dev().SkinOnGPU(a, false);
    dev().SkinOnGPU(a, false);
    EXPECT_EQ(1u, GetTransformFeedbackQueueSize());
    gl->ClearLog();
    dev().SkinOnGPU(a, true);
    EXPECT_EQ(1, gl->Count("DrawArrays"));
    EXPECT_EQ(double(GL_RASTERIZER_DISCARD), gl->Last("Disable")->args[0]);

    TransformFeedbackSkinningInfo* b = Make();
    Bones(b, 4);
    dev().SkinOnGPU(b, false);
    EXPECT_EQ(1u, GetTransformFeedbackQueueSize());
    dev().DeleteGPUSkinningInfo(b);
    infos.pop_back();
    EXPECT_EQ(0u, GetTransformFeedbackQueueSize());
    TearDownVBOs();
}

TEST_F(SkinningTest, AFailedProgramIsReportedAndSkipped) {
    gl->compileStatus = GL_FALSE;
    gl->infoLog = "bad";
    TransformFeedbackSkinningInfo* info = Make();
    LogCapture capture;
    Bones(info, 4);
    EXPECT_NE(std::string::npos,
              capture.Output().find("ERROR: Unable to compile Transform Feedback fragment shader!\n Error log:\nbad"));
    EXPECT_EQ(0u, GetTransformFeedbackProgramCount());
    gl->ClearLog();
    dev().SkinOnGPU(info, true);
    EXPECT_EQ(0, gl->Count("DrawArrays"));
    TearDownVBOs();
}
