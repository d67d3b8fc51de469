#pragma once
#include <cstdint>

#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/Quaternionf.h"
#include "Runtime/Core/Math/Vector3f.h"

class ChannelAssigns;
class Mesh;
class VBO;

// Draws one submesh of the mesh from the buffer. An index past the last
// submesh (-1 included, read unsigned) draws the last one; a mesh without
// submeshes draws nothing.
void DrawVBOSubmesh(VBO& vbo, Mesh& mesh, const ChannelAssigns& channels, int subMeshIndex);
// The mesh's buffer for the channels the assignment uses; nothing without one.
void DrawMeshSubmesh(const ChannelAssigns& channels, Mesh& mesh, int subMeshIndex);
// Under the current camera's view matrix and the given world matrix; index
// -1 draws every submesh in order. The device's view and world matrices are
// restored afterwards.
void DrawMeshWithWorldMatrix(const ChannelAssigns& channels, Mesh& mesh, const Matrix4x4f& matrix, int subMeshIndex,
                             int matrixType = 0);
void DrawMeshAtPose(const ChannelAssigns& channels, Mesh& mesh, const Vector3f& position, const Quaternionf& rotation,
                    int subMeshIndex);
void DrawMeshWithWorldMatrixType1(const ChannelAssigns& channels, Mesh& mesh, const Matrix4x4f& matrix,
                                  int subMeshIndex);

// The current camera's world-to-camera matrix; false when there is no
// current camera. The camera module installs it (null: none).
using CurrentCameraViewFunction = bool (*)(Matrix4x4f& out);
void SetCurrentCameraViewFunction(CurrentCameraViewFunction function);

namespace GraphicsHelper {
// Clears the current target: the device's clear when it honours the
// viewport or the viewport covers the target, else a quad (DrawClearQuad).
void Clear(uint32_t clearFlags, const float color[4], float depth, int stencil);
// Clears the viewport by drawing a quad with pass (flags & 7) of the clear
// shader; nothing while no shader system has installed that pass.
void DrawClearQuad(uint32_t clearFlags, const float color[4]);
// Applies pass `pass` of the built-in clear shader; false when the shader is
// missing or has other than 8 passes. The shader system installs it.
using ApplyClearPassFunction = bool (*)(int pass);
void SetApplyClearPassFunction(ApplyClearPassFunction function);
}  // namespace GraphicsHelper
