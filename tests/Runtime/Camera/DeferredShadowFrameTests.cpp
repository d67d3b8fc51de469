// The shadow scene on the deferred-lighting path of the real OpenGL ES 2 and
// 3 devices, where they report deferred support: the directional light's map
// is collected on screen and darkens the light buffer, so the plane is darker
// below the cube's edge than where the light reaches it, and the frame
// matches its golden.
#include "tests/Runtime/Camera/ShadowSceneFixture.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "tests/Runtime/Camera/TintworkTestShaders.h"

namespace {

// The colour lit by the light buffer, over a little ambient light.
const char* const kFinal = R"(#ifdef VERTEX
attribute vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _LightBuffer;
uniform highp vec4 _ScreenParams;
uniform lowp vec4 _Color;
void main() {
  highp vec3 light = -log2(max(texture2D(_LightBuffer, gl_FragCoord.xy / _ScreenParams.xy).rgb, vec3(0.0001)));
  gl_FragColor = vec4(_Color.rgb * (light + 0.15), 1.0);
}
#endif
)";

const char* const kCaster = R"(#ifdef VERTEX
attribute vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
void main() {
  gl_Position = glstate_matrix_mvp * _glesVertex;
}
#endif
#ifdef FRAGMENT
void main() {
  gl_FragColor = vec4(0.0);
}
#endif
)";

template <class Base>
class DeferredShadowOn : public Base {
protected:
    void DeferredCubeShadowOnPlane() {
        if (!GetGraphicsCaps().hasPrePassRenderLoop) GTEST_SKIP() << "the device reports no deferred support";
        for (const char* file : {"Internal-PrePassLighting.shader", "Internal-PrePassCollectShadows.shader"}) {
            Shader* shader = this->Keep(CoreTest::CreateObject<Shader>());
            shader->SetScript(EngineString(shadowscene::ReadDataShader(file).c_str()));
            ASSERT_TRUE(shader->IsSupported()) << file;
            this->materials.shaders.push_back(shader);
        }
        this->shadedText = tintworktest::ShaderText(
            "Test/DeferredShadowed", "        _Color (\"Main Color\", Color) = (1, 1, 1, 1)\n",
            {{"BASE", "PrePassBase", "Cull Back", tintworktest::kDeferredBase},
             {"FINAL", "PrePassFinal", "Cull Back", kFinal},
             {"CASTER", "ShadowCaster", "Cull Back", kCaster}});
        this->CubeShadowOnPlane(Camera::kRenderPathPrepass);
        ASSERT_EQ(this->camera->CalculateRenderingPath(), Camera::kRenderPathPrepass);
        const std::string failure = golden::Check("DeferredShadowCubeOnPlane", this->Capture());
        EXPECT_TRUE(failure.empty()) << failure;
    }
};

using DeferredShadowFrame =
    DeferredShadowOn<shadowscene::ShadowSceneOn<glestest::MesaDeviceTest, kGpuProgramGLES20>>;
using DeferredShadowFrameES3 =
    DeferredShadowOn<shadowscene::ShadowSceneOn<gles3test::MesaES3Test, kGpuProgramGLES30>>;

TEST_F(DeferredShadowFrame, ThePlaneBelowTheCubesEdgeIsDarkerThanWhereItIsLit) {
    if (!Ready()) GTEST_SKIP();
    DeferredCubeShadowOnPlane();
}

TEST_F(DeferredShadowFrameES3, ThePlaneBelowTheCubesEdgeIsDarkerThanWhereItIsLit) {
    if (!Ready()) GTEST_SKIP();
    DeferredCubeShadowOnPlane();
}

}  // namespace
