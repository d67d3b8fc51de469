#include "ScriptAPI/Graphics.h"

#include <cstddef>

#include "Platform/ScriptRuntime/Image.h"
#include "ScriptAPI/Camera.h"
#include "ScriptAPI/InternalCallCell.h"
#include "ScriptAPI/Material.h"
#include "ScriptAPI/Mesh.h"
#include "ScriptAPI/PropertyBlock.h"

namespace OrvanEngine {

static_assert(sizeof(Internal_DrawMeshMatrixArguments) == 80, "the engine reads an 80-byte record");
static_assert(offsetof(InternalDrawTextureArguments, color) == 56 && offsetof(InternalDrawTextureArguments, mat) == 64,
              "the engine reads the texture record at these offsets");

namespace {

constinit InternalCallCell<void(Internal_DrawMeshMatrixArguments*, MaterialPropertyBlock*, Material*, Mesh*, Camera*)>
    s_DrawMeshMatrix{"OrvanEngine.Graphics::Internal_DrawMeshMatrix(OrvanEngine.Internal_DrawMeshMatrixArguments&,"
                     "OrvanEngine.MaterialPropertyBlock,OrvanEngine.Material,OrvanEngine.Mesh,OrvanEngine.Camera)"};
constinit InternalCallCell<void(InternalDrawTextureArguments*)> s_DrawTexture{
    "OrvanEngine.Graphics::DrawTexture(OrvanEngine.InternalDrawTextureArguments&)"};
constinit InternalCallCell<int32_t()> s_GetWidth{"OrvanEngine.Screen::get_width()"};
constinit InternalCallCell<int32_t()> s_GetHeight{"OrvanEngine.Screen::get_height()"};
constinit InternalCallCell<float()> s_GetDpi{"OrvanEngine.Screen::get_dpi()"};
constinit InternalCallCell<void(ScreenOrientation)> s_SetOrientation{
    "OrvanEngine.Screen::set_orientation(OrvanEngine.ScreenOrientation)"};
constinit InternalCallCell<void(float, float, float)> s_Vertex3{
    "OrvanEngine.GL::Vertex3(System.Single,System.Single,System.Single)"};
constinit InternalCallCell<void(Color*)> s_Color{"OrvanEngine.GL::INTERNAL_CALL_Color(OrvanEngine.Color&)"};
constinit InternalCallCell<void(int32_t)> s_Begin{"OrvanEngine.GL::Begin(System.Int32)"};
constinit InternalCallCell<void()> s_End{"OrvanEngine.GL::End()"};
constinit InternalCallCell<void()> s_LoadOrtho{"OrvanEngine.GL::LoadOrtho()"};
constinit InternalCallCell<void()> s_PushMatrix{"OrvanEngine.GL::PushMatrix()"};
constinit InternalCallCell<void()> s_PopMatrix{"OrvanEngine.GL::PopMatrix()"};
constinit InternalCallCell<void(bool)> s_SetRevertBackfacing{"OrvanEngine.GL::SetRevertBackfacing(System.Boolean)"};
constinit InternalCallCell<void(bool, bool, Color*, float)> s_Clear{
    "OrvanEngine.GL::INTERNAL_CALL_Internal_Clear(System.Boolean,System.Boolean,OrvanEngine.Color&,System.Single)"};

}  // namespace

void Graphics::DrawTexture(InternalDrawTextureArguments& arguments) { s_DrawTexture(&arguments); }

void Graphics::DrawMesh(const sr::Ref<Mesh>& mesh, Matrix4x4 matrix, const sr::Ref<Material>& material,
                        int32_t layer) {
    DrawMesh(mesh, matrix, material, layer, nullptr, 0, nullptr);
}

void Graphics::DrawMesh(const sr::Ref<Mesh>& mesh, Matrix4x4 matrix, const sr::Ref<Material>& material,
                        int32_t layer, const sr::Ref<Camera>& camera, int32_t submeshIndex,
                        const sr::Ref<MaterialPropertyBlock>& properties) {
    Internal_DrawMeshMatrixArguments arguments;
    arguments.layer = layer;
    arguments.submeshIndex = submeshIndex;
    arguments.matrix = matrix;
    arguments.castShadows = 1;
    arguments.receiveShadows = 1;
    Internal_DrawMeshMatrix(&arguments, properties, material, mesh, camera);
}

void Graphics::Internal_DrawMeshMatrix(Internal_DrawMeshMatrixArguments* arguments,
                                       const sr::Ref<MaterialPropertyBlock>& properties,
                                       const sr::Ref<Material>& material, const sr::Ref<Mesh>& mesh,
                                       const sr::Ref<Camera>& camera) {
    s_DrawMeshMatrix(arguments, properties.get(), material.get(), mesh.get(), camera.get());
}

int32_t Screen::get_width() { return s_GetWidth(); }
int32_t Screen::get_height() { return s_GetHeight(); }
float Screen::get_dpi() { return s_GetDpi(); }
void Screen::set_orientation(ScreenOrientation value) { s_SetOrientation(value); }

void GL::Vertex3(float x, float y, float z) { s_Vertex3(x, y, z); }
void GL::Color(OrvanEngine::Color c) { s_Color(&c); }
void GL::INTERNAL_CALL_Color(OrvanEngine::Color* c) { s_Color(c); }
void GL::Begin(int32_t mode) { s_Begin(mode); }
void GL::End() { s_End(); }
void GL::LoadOrtho() { s_LoadOrtho(); }
void GL::PushMatrix() { s_PushMatrix(); }
void GL::PopMatrix() { s_PopMatrix(); }
void GL::SetRevertBackfacing(bool revertBackFaces) { s_SetRevertBackfacing(revertBackFaces); }
void GL::Clear(bool clearDepth, bool clearColor, OrvanEngine::Color backgroundColor) {
    Clear(clearDepth, clearColor, backgroundColor, 1.0f);
}
void GL::Clear(bool clearDepth, bool clearColor, OrvanEngine::Color backgroundColor, float depth) {
    s_Clear(clearDepth, clearColor, &backgroundColor, depth);
}
void GL::INTERNAL_CALL_Internal_Clear(bool clearDepth, bool clearColor, OrvanEngine::Color* backgroundColor,
                                      float depth) {
    s_Clear(clearDepth, clearColor, backgroundColor, depth);
}

void AddGraphicsClasses(sr::Image& engine) {
    engine.Add<Internal_DrawMeshMatrixArguments>();
    engine.Add<InternalDrawTextureArguments>();
    engine.Add<Graphics>();
    engine.Add<ScreenOrientation>();
    engine.Add<Screen>();
    engine.Add<GL>();
}

}  // namespace OrvanEngine
