// The shadow scene on the real OpenGL ES 2 and 3 devices: the plane is
// darker where the cube's shadow falls than where the light reaches it, and
// the frame matches its golden.
#include "tests/Runtime/Camera/ShadowSceneFixture.h"

namespace {

using ShadowFrame = shadowscene::ShadowSceneOn<glestest::MesaDeviceTest, kGpuProgramGLES20>;
using ShadowFrameES3 = shadowscene::ShadowSceneOn<gles3test::MesaES3Test, kGpuProgramGLES30>;

TEST_F(ShadowFrame, ThePlaneBelowTheCubesEdgeIsDarkerThanWhereItIsLit) {
    if (!Ready()) GTEST_SKIP();
    CubeShadowOnPlane();
    const std::string failure = golden::Check("ShadowCubeOnPlane", Capture());
    EXPECT_TRUE(failure.empty()) << failure;
}

TEST_F(ShadowFrameES3, ThePlaneBelowTheCubesEdgeIsDarkerThanWhereItIsLit) {
    if (!Ready()) GTEST_SKIP();
    CubeShadowOnPlane();
    const std::string failure = golden::Check("ShadowCubeOnPlane", Capture());
    EXPECT_TRUE(failure.empty()) << failure;
}

}  // namespace
