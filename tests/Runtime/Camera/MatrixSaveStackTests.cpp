// The matrix save stacks of the immediate-mode push and pop, and their
// script calls.
#include <gtest/gtest.h>

#include "Platform/ScriptRuntime/InternalCall.h"
#include "Runtime/GfxDevice/MatrixSaveStack.h"
#include "Runtime/Camera/Scripting/CameraScriptingModule.h"
#include "tests/Runtime/Camera/CameraTestSupport.h"

namespace {

Matrix4x4f Numbered(float n) {
    Matrix4x4f m;
    m.SetScale(Vector3f(n, n, n));
    return m;
}

TEST(MatrixSaveStack, HoldsFifteenMatrices) {
    MatrixSaveStack stack;
    DeviceLogCapture log;
    for (int i = 1; i <= 15; ++i) stack.Push(Numbered(float(i)));
    EXPECT_TRUE(log.GetEntries().empty());
    stack.Push(Numbered(16.f));
    EXPECT_EQ(log.Count("Matrix stack full depth reached"), 1);
    EXPECT_EQ(stack.GetDepth(), 16);
    stack.Pop();
    EXPECT_EQ(stack.GetMatrix().Get(0, 0), 15.f);  // the sixteenth never got in
}

TEST(MatrixSaveStack, PopAnswersWhatWasPushedLast) {
    MatrixSaveStack stack;
    DeviceLogCapture log;
    stack.Pop();
    EXPECT_EQ(log.Count("Matrix stack empty"), 1);
    EXPECT_TRUE(stack.GetMatrix().IsIdentity());
    stack.Push(Numbered(2.f));  // A
    stack.Push(Numbered(3.f));  // B
    stack.Pop();
    EXPECT_EQ(stack.GetMatrix().Get(0, 0), 3.f);
    stack.Pop();
    EXPECT_EQ(stack.GetMatrix().Get(0, 0), 2.f);
}

TEST(MatrixSaveStack, PushAndPopRestoreTheDeviceMatrices) {
    cameratest::DeviceScope scope;
    ResetMatrixSaveStacks();
    GfxDevice& device = GetGfxDevice();
    device.SetViewMatrix(Numbered(2.f).GetPtr());
    device.SetWorldMatrix(Numbered(3.f).GetPtr());
    device.SetProjectionMatrix(Numbered(4.f));
    PushDeviceMatrices();
    device.SetViewMatrix(Numbered(5.f).GetPtr());
    device.SetWorldMatrix(Numbered(6.f).GetPtr());
    device.SetProjectionMatrix(Numbered(7.f));
    PopDeviceMatrices();
    Matrix4x4f m;
    device.GetViewMatrix(m);
    EXPECT_EQ(m.Get(0, 0), 2.f);
    device.GetWorldMatrix(m);
    EXPECT_EQ(m.Get(0, 0), 3.f);
    device.GetDeviceProjectionMatrix(m);
    EXPECT_EQ(m.Get(0, 0), 4.f);
    EXPECT_EQ(GetViewMatrixSaveStack().GetDepth(), 1);
}

TEST(MatrixSaveStack, TheScriptCallsAreRegistered) {
    RegisterSkyAndGLBindings();
    for (const char* name : {"OrvanEngine.GL::PushMatrix", "OrvanEngine.GL::PopMatrix",
                             "OrvanEngine.Skybox::get_material", "OrvanEngine.Skybox::set_material"})
        EXPECT_NE(sr::ResolveInternalCall(std::string(name) + "()"), nullptr) << name;
}

}  // namespace
