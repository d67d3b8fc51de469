#include "Runtime/Graphics/MeshDrawing.h"

#include "Runtime/Core/Math/VBO.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/Mesh.h"

namespace {
CurrentCameraViewFunction s_CurrentCameraView = nullptr;
GraphicsHelper::ApplyClearPassFunction s_ApplyClearPass = nullptr;
}  // namespace

void SetCurrentCameraViewFunction(CurrentCameraViewFunction function) { s_CurrentCameraView = function; }

void DrawVBOSubmesh(VBO& vbo, Mesh& mesh, const ChannelAssigns& channels, int subMeshIndex) {
    const int count = mesh.GetSubMeshCount();
    if (count == 0) return;
    if (unsigned(subMeshIndex) >= unsigned(count)) subMeshIndex = count - 1;
    const SubMesh& sub = mesh.GetSubMesh(subMeshIndex);
    vbo.DrawVBO(channels, sub.firstByte, sub.indexCount, sub.topology, sub.firstVertex, sub.vertexCount);
}

void DrawMeshSubmesh(const ChannelAssigns& channels, Mesh& mesh, int subMeshIndex) {
    VBO* vbo = mesh.GetSharedVBO(channels.GetSourceMap());
    if (!vbo) return;
    DrawVBOSubmesh(*vbo, mesh, channels, subMeshIndex);
}

void DrawMeshWithWorldMatrix(const ChannelAssigns& channels, Mesh& mesh, const Matrix4x4f& matrix, int subMeshIndex,
                             int matrixType) {
    GfxDevice& device = GetGfxDevice();
    Matrix4x4f view, world;
    device.GetViewMatrix(view);
    device.GetWorldMatrix(world);
    Matrix4x4f cameraView;
    if (s_CurrentCameraView && s_CurrentCameraView(cameraView)) device.SetViewMatrix(cameraView.GetPtr());
    device.SetWorldMatrixAndType(matrix.GetPtr(), matrixType);
    if (subMeshIndex == -1) {
        for (int i = 0; i < mesh.GetSubMeshCount(); ++i) DrawMeshSubmesh(channels, mesh, i);
    } else {
        DrawMeshSubmesh(channels, mesh, subMeshIndex);
    }
    device.SetViewMatrix(view.GetPtr());
    device.SetWorldMatrix(world.GetPtr());
}

void DrawMeshAtPose(const ChannelAssigns& channels, Mesh& mesh, const Vector3f& position, const Quaternionf& rotation,
                    int subMeshIndex) {
    Matrix4x4f matrix;
    matrix.SetTR(position, rotation);
    DrawMeshWithWorldMatrix(channels, mesh, matrix, subMeshIndex, 0);
}

void DrawMeshWithWorldMatrixType1(const ChannelAssigns& channels, Mesh& mesh, const Matrix4x4f& matrix,
                                  int subMeshIndex) {
    DrawMeshWithWorldMatrix(channels, mesh, matrix, subMeshIndex, 1);
}

namespace GraphicsHelper {

void SetApplyClearPassFunction(ApplyClearPassFunction function) { s_ApplyClearPass = function; }

void Clear(uint32_t clearFlags, const float color[4], float depth, int stencil) {
    GfxDevice& device = GetGfxDevice();
    const RectInt viewport = device.GetViewport();
    const bool whole = viewport.x == 0 && viewport.y == 0 && viewport.width == device.GetCurrentTargetWidth() &&
                       viewport.height == device.GetCurrentTargetHeight();
    if (GetGraphicsCaps().clearHonoursViewport || whole)
        device.Clear(clearFlags, color, depth, stencil);
    else
        DrawClearQuad(clearFlags, color);
}

void DrawClearQuad(uint32_t clearFlags, const float color[4]) {
    if (!s_ApplyClearPass || !s_ApplyClearPass(int(clearFlags & 7))) return;
    GfxDevice& device = GetGfxDevice();
    const bool srgb = device.GetSRGBWrite();
    device.SetSRGBWrite(false);
    Matrix4x4f view, world, projection;
    device.GetViewMatrix(view);
    device.GetWorldMatrix(world);
    device.GetProjectionMatrix(projection);
    Matrix4x4f identity, ortho;
    identity.SetIdentity();
    ortho.SetOrtho(0.0f, 1.0f, 0.0f, 1.0f, -1.0f, 100.0f);
    device.SetProjectionMatrix(ortho);
    device.SetViewMatrix(identity.GetPtr());
    device.SetWorldMatrix(identity.GetPtr());
    device.ImmediateBegin(kPrimitiveQuads);
    device.ImmediateColor(color[0], color[1], color[2], color[3]);
    device.ImmediateVertex(0.0f, 0.0f, -100.0f);
    device.ImmediateVertex(0.0f, 1.0f, -100.0f);
    device.ImmediateVertex(1.0f, 1.0f, -100.0f);
    device.ImmediateVertex(1.0f, 0.0f, -100.0f);
    device.ImmediateEnd();
    device.SetSRGBWrite(srgb);
    device.SetProjectionMatrix(projection);
    device.SetViewMatrix(view.GetPtr());
    device.SetWorldMatrix(world.GetPtr());
}

}  // namespace GraphicsHelper
