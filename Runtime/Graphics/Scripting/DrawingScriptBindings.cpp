// Bodies of OrvanEngine.Graphics.Internal_DrawMeshMatrix, OrvanEngine.Screen
// and the immediate-mode calls of OrvanEngine.GL. GL works on the current
// device; Screen on the screen manager (answers 0 without one).
#include "Runtime/Graphics/Scripting/DrawingScriptBindings.h"

#include <cstdint>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/ViewportUtility.h"
#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Math/ColorRGBA.h"
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/Core/Objects/ScriptingHooks.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/MaterialPropertyBlock.h"
#include "Runtime/Graphics/IntermediateRenderer.h"
#include "Runtime/Graphics/Mesh.h"
#include "Runtime/Graphics/MeshDrawing.h"
#include "Runtime/Graphics/Scripting/GLImmediate.h"
#include "Runtime/Player/ScreenManager.h"
#include "Runtime/Scripting/InternalCallRegistration.h"
#include "Runtime/Scripting/ScriptingFacade.h"
#include "Runtime/Scripting/ScriptingObjectLink.h"

namespace {

// The script record of a mesh draw (80 bytes).
struct DrawMeshMatrixArguments {
    int32_t layer;
    int32_t submeshIndex;
    float matrix[16];
    int32_t castShadows;
    int32_t receiveShadows;
};
static_assert(sizeof(DrawMeshMatrixArguments) == 80, "the script record is 80 bytes");

// The native block of a script property block ("m_Ptr"); null for none.
const MaterialPropertyBlock* BlockOf(ScriptingObjectPtr holder) {
    if (!holder) return nullptr;
    ScriptingFieldPtr field = ScriptingClassGetFieldFromName(ScriptingObjectGetClass(holder), "m_Ptr");
    if (!field) return nullptr;
    return *reinterpret_cast<const MaterialPropertyBlock**>(reinterpret_cast<char*>(holder) +
                                                            ScriptingFieldGetOffset(field));
}

// --- Graphics

void Graphics_Internal_DrawMeshMatrix(const DrawMeshMatrixArguments* arguments, ScriptingObjectPtr properties,
                                      ScriptingObjectPtr material, ScriptingObjectPtr meshValue,
                                      ScriptingObjectPtr cameraValue) {
    Camera* camera = ScriptingObjectToNative<Camera>(cameraValue);
    Mesh* mesh = ScriptingObjectToNative<Mesh>(meshValue);
    const int materialID = material ? ScriptingObjectGetInstanceID(material) : 0;
    Matrix4x4f matrix;
    for (int i = 0; i < 16; ++i) matrix.m_Data[i] = arguments->matrix[i];
    CreateMeshIntermediateRenderer(matrix, mesh, mesh ? mesh->GetBounds() : AABB(), PPtr<Material>(materialID),
                                   arguments->layer, arguments->castShadows != 0, arguments->receiveShadows != 0,
                                   arguments->submeshIndex, camera ? &camera->GetIntermediateRenderers() : nullptr,
                                   BlockOf(properties));
}

// --- Screen

int Screen_get_width() {
    ScreenManagerIPhone* screen = GetScreenManagerPtr();
    return screen ? screen->GetWidth() : 0;
}
int Screen_get_height() {
    ScreenManagerIPhone* screen = GetScreenManagerPtr();
    return screen ? screen->GetHeight() : 0;
}
float Screen_get_dpi() {
    ScreenManagerIPhone* screen = GetScreenManagerPtr();
    return screen ? screen->GetDPI() : 0.0f;
}
void Screen_set_orientation(int orientation) {
    if (ScreenManagerIPhone* screen = GetScreenManagerPtr()) screen->RequestOrientation(orientation);
}

// --- GL

void GL_Vertex3(float x, float y, float z) { GetGfxDevice().ImmediateVertex(x, y, z); }
void GL_INTERNAL_CALL_Color(const ColorRGBAf* color) {
    GetGfxDevice().ImmediateColor(color->r, color->g, color->b, color->a);
}

void GL_Begin(int mode) {
    GfxPrimitiveType primitive;
    switch (mode) {
        case 1: primitive = kPrimitiveLines; break;
        case 4: primitive = kPrimitiveTriangles; break;
        case 5: primitive = kPrimitiveTriangleStrip; break;
        case 7: primitive = kPrimitiveQuads; break;
        default: RaiseOrvanException("Invalid mode for GL.Begin"); return;
    }
    GLImmediate::RestoreAppliedPass();
    GetGfxDevice().ImmediateBegin(primitive);
}
void GL_End() {
    GLImmediate::RestoreAppliedPass();
    GetGfxDevice().ImmediateEnd();
}
void GL_LoadOrtho() { LoadFullScreenOrthoMatrix(false, GetGfxDevice(), -1.f, 100.f); }
void GL_SetRevertBackfacing(bool revert) { GetGfxDevice().SetRevertBackfacing(revert); }

void GL_INTERNAL_CALL_Internal_Clear(bool clearDepth, bool clearColor, const ColorRGBAf* color, float depth) {
    uint32_t flags = 7;
    if (!clearColor) flags -= 1;
    if (!clearDepth) flags -= 6;
    const float rgba[4] = {color->r, color->g, color->b, color->a};
    GraphicsHelper::Clear(flags, rgba, depth, 0);
}

#define ORVAN_DRAWING_INTERNAL_CALLS(X)                                                          \
    X("OrvanEngine.Graphics::Internal_DrawMeshMatrix", Graphics_Internal_DrawMeshMatrix)       \
    X("OrvanEngine.Screen::get_width", Screen_get_width)                                       \
    X("OrvanEngine.Screen::get_height", Screen_get_height)                                     \
    X("OrvanEngine.Screen::get_dpi", Screen_get_dpi)                                           \
    X("OrvanEngine.Screen::set_orientation", Screen_set_orientation)                           \
    X("OrvanEngine.GL::Vertex3", GL_Vertex3)                                                   \
    X("OrvanEngine.GL::INTERNAL_CALL_Color", GL_INTERNAL_CALL_Color)                           \
    X("OrvanEngine.GL::Begin", GL_Begin)                                                       \
    X("OrvanEngine.GL::End", GL_End)                                                           \
    X("OrvanEngine.GL::LoadOrtho", GL_LoadOrtho)                                               \
    X("OrvanEngine.GL::SetRevertBackfacing", GL_SetRevertBackfacing)                           \
    X("OrvanEngine.GL::INTERNAL_CALL_Internal_Clear", GL_INTERNAL_CALL_Internal_Clear)

}  // namespace

void RegisterDrawingInternalCalls() {
#define ORVAN_ADD_DRAWING_CALL(NAME, BODY) AddInternalCall(NAME, &BODY);
    ORVAN_DRAWING_INTERNAL_CALLS(ORVAN_ADD_DRAWING_CALL)
#undef ORVAN_ADD_DRAWING_CALL
}

const std::vector<std::string>& DrawingInternalCallNames() {
#define ORVAN_DRAWING_CALL_NAME(NAME, BODY) NAME,
    static const std::vector<std::string> names{ORVAN_DRAWING_INTERNAL_CALLS(ORVAN_DRAWING_CALL_NAME)};
#undef ORVAN_DRAWING_CALL_NAME
    return names;
}
