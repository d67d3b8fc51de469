#pragma once
#include <cstdint>

#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "Platform/ScriptRuntime/ReflectionMacros.h"
#include "ScriptAPI/Color.h"
#include "ScriptAPI/Color32.h"
#include "ScriptAPI/Rect.h"
#include "ScriptAPI/Material.h"
#include "ScriptAPI/Matrix4x4.h"
#include "ScriptAPI/Texture.h"

namespace sr {
class Image;
}

namespace OrvanEngine {

class Camera;
class Material;
class MaterialPropertyBlock;
class Mesh;
class Texture;

// The record the mesh draw hands to the engine (80 bytes).
struct Internal_DrawMeshMatrixArguments {
    SR_STRUCT_IN("OrvanEngine", Internal_DrawMeshMatrixArguments);

public:
    SR_FIELD(int32_t, layer) = 0;
    SR_FIELD(int32_t, submeshIndex) = 0;
    SR_FIELD(Matrix4x4, matrix);
    SR_FIELD(int32_t, castShadows) = 0;
    SR_FIELD(int32_t, receiveShadows) = 0;
};

// The record a screen-space texture draw hands to the engine (zero-filled
// before its fields are set): the screen rectangle, the part of the texture
// (texture coordinates), the borders kept unstretched (pixels), the tint and
// the material (null: the GUI's texture material).
struct InternalDrawTextureArguments {
    SR_STRUCT_IN("OrvanEngine", InternalDrawTextureArguments);

public:
    SR_FIELD(Rect, screenRect);
    SR_FIELD(sr::Ref<Texture>, texture);
    SR_FIELD(Rect, sourceRect);
    SR_FIELD(int32_t, leftBorder) = 0;
    SR_FIELD(int32_t, rightBorder) = 0;
    SR_FIELD(int32_t, topBorder) = 0;
    SR_FIELD(int32_t, bottomBorder) = 0;
    SR_FIELD(Color32, color);
    SR_FIELD(sr::Ref<Material>, mat);
};

// Draws meshes for one frame (engine calls).
class Graphics final : public System::Object {
    SR_CLASS_IN("OrvanEngine", Graphics, System::Object);

public:
    // Without camera (every camera draws it), submesh 0 and no property block.
    static void DrawMesh(const sr::Ref<Mesh>& mesh, Matrix4x4 matrix, const sr::Ref<Material>& material,
                         int32_t layer);
    // Casts and receives shadows.
    static void DrawMesh(const sr::Ref<Mesh>& mesh, Matrix4x4 matrix, const sr::Ref<Material>& material,
                         int32_t layer, const sr::Ref<Camera>& camera, int32_t submeshIndex,
                         const sr::Ref<MaterialPropertyBlock>& properties);

    static void Internal_DrawMeshMatrix(Internal_DrawMeshMatrixArguments* arguments,
                                        const sr::Ref<MaterialPropertyBlock>& properties,
                                        const sr::Ref<Material>& material, const sr::Ref<Mesh>& mesh,
                                        const sr::Ref<Camera>& camera);

    // Draws the record's texture in GUI space at once (no OnGUI check).
    static void DrawTexture(InternalDrawTextureArguments& arguments);
};

enum class ScreenOrientation : int32_t {
    Unknown = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    AutoRotation = 5,
};
SR_ENUM(ScreenOrientation, "OrvanEngine", "ScreenOrientation");

// The screen's size and orientation (engine calls).
class Screen final : public System::Object {
    SR_CLASS_IN("OrvanEngine", Screen, System::Object);

public:
    static int32_t get_width();
    static int32_t get_height();
    static float get_dpi();
    static void set_orientation(ScreenOrientation value);
};

// Immediate drawing on the device, from rendering callbacks (engine calls).
class GL final : public System::Object {
    SR_CLASS_IN("OrvanEngine", GL, System::Object);

public:
    static constexpr int32_t LINES = 1;
    static constexpr int32_t TRIANGLES = 4;
    static constexpr int32_t TRIANGLE_STRIP = 5;
    static constexpr int32_t QUADS = 7;

    static void Vertex3(float x, float y, float z);
    static void Color(OrvanEngine::Color c);
    // Any other mode than the four above raises OrvanException.
    static void Begin(int32_t mode);
    static void End();
    static void LoadOrtho();
    // The world, view and projection matrices, each on its own stack.
    static void PushMatrix();
    static void PopMatrix();
    static void SetRevertBackfacing(bool revertBackFaces);
    // Depth 1.
    static void Clear(bool clearDepth, bool clearColor, OrvanEngine::Color backgroundColor);
    static void Clear(bool clearDepth, bool clearColor, OrvanEngine::Color backgroundColor, float depth);

    static void INTERNAL_CALL_Color(OrvanEngine::Color* c);
    static void INTERNAL_CALL_Internal_Clear(bool clearDepth, bool clearColor, OrvanEngine::Color* backgroundColor,
                                             float depth);
};

// Adds the drawing classes to the image.
void AddGraphicsClasses(sr::Image& engine);

}  // namespace OrvanEngine
