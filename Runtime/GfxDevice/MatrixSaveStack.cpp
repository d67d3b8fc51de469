#include "Runtime/GfxDevice/MatrixSaveStack.h"

#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/GfxDevice/GfxDevice.h"

void MatrixSaveStack::Reset() {
    m_Depth = 1;
    m_Slots[0].SetIdentity();
}

void MatrixSaveStack::Push(const Matrix4x4f& matrix) {
    if (m_Depth >= kSlotCount) {
        ErrorString("Matrix stack full depth reached");
        return;
    }
    m_Slots[m_Depth - 1] = matrix;
    ++m_Depth;
}

void MatrixSaveStack::Pop() {
    if (m_Depth <= 1) {
        ErrorString("Matrix stack empty");
        return;
    }
    --m_Depth;
}

namespace {
MatrixSaveStack s_ViewStack;
MatrixSaveStack s_WorldStack;
MatrixSaveStack s_ProjectionStack;
}  // namespace

MatrixSaveStack& GetViewMatrixSaveStack() { return s_ViewStack; }
MatrixSaveStack& GetWorldMatrixSaveStack() { return s_WorldStack; }
MatrixSaveStack& GetProjectionMatrixSaveStack() { return s_ProjectionStack; }

void ResetMatrixSaveStacks() {
    s_ViewStack.Reset();
    s_WorldStack.Reset();
    s_ProjectionStack.Reset();
}

void PushDeviceMatrices() {
    GfxDevice& device = GetGfxDevice();
    Matrix4x4f m;
    device.GetViewMatrix(m);
    s_ViewStack.Push(m);
    device.GetWorldMatrix(m);
    s_WorldStack.Push(m);
    device.GetDeviceProjectionMatrix(m);
    s_ProjectionStack.Push(m);
}

void PopDeviceMatrices() {
    s_WorldStack.Pop();
    s_ViewStack.Pop();
    s_ProjectionStack.Pop();
    GfxDevice& device = GetGfxDevice();
    device.SetViewMatrix(s_ViewStack.GetMatrix().GetPtr());
    device.SetWorldMatrix(s_WorldStack.GetMatrix().GetPtr());
    device.SetProjectionMatrix(s_ProjectionStack.GetMatrix());
}
