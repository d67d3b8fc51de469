#pragma once
#include <cstdint>

#include "Platform/ScriptRuntime/String.h"
#include "ScriptAPI/Color.h"
#include "ScriptAPI/Matrix4x4.h"
#include "ScriptAPI/Object.h"
#include "ScriptAPI/Vector2.h"
#include "ScriptAPI/Vector4.h"

namespace sr {
class Image;
}

namespace OrvanEngine {

class Texture;

// A shader program, found by name (engine calls).
class Shader final : public Object {
    SR_CLASS_IN("OrvanEngine", Shader, Object);

public:
    using StringRef = sr::Ref<System::String>;

    // Null when no shader has that name.
    static sr::Ref<Shader> Find(const StringRef& name);
    // Global keywords; a keyword that finds the table full changes nothing.
    static void EnableKeyword(const StringRef& keyword);
    static void DisableKeyword(const StringRef& keyword);
    void set_maximumLOD(int32_t value);
    static void SetGlobalFloat(const StringRef& propertyName, float value);
    static void SetGlobalFloat(int32_t nameID, float value);
    // The same ID for the same name; -1 for null.
    static int32_t PropertyToID(const StringRef& name);
};

// A shader with its property values (engine calls). Properties named by
// string are looked up by their ID first.
class Material : public Object {
    SR_CLASS_IN("OrvanEngine", Material, Object);

public:
    using StringRef = sr::Ref<System::String>;

    Material() = default;  // allocation only, as the engine makes it
    // Script code's new Material(shader) and new Material(source): raise
    // NullReferenceException for a null shader or source.
    static sr::Ref<Material> Create(const sr::Ref<Shader>& shader);
    static sr::Ref<Material> Create(const sr::Ref<Material>& source);
    static void Internal_CreateWithShader(const sr::Ref<Material>& mono, const sr::Ref<Shader>& shader);
    static void Internal_CreateWithMaterial(const sr::Ref<Material>& mono, const sr::Ref<Material>& source);

    sr::Ref<Shader> get_shader();
    void set_shader(const sr::Ref<Shader>& value);
    // The main colour and texture of our shaders ("_Color", "_MainTex").
    Color get_color();
    void set_color(Color value);
    sr::Ref<Texture> get_mainTexture();
    void set_mainTexture(const sr::Ref<Texture>& value);
    void set_mainTextureOffset(Vector2 value);
    void set_mainTextureScale(Vector2 value);

    void SetColor(const StringRef& propertyName, Color color);
    void SetColor(int32_t nameID, Color color);
    Color GetColor(const StringRef& propertyName);
    Color GetColor(int32_t nameID);
    // Through the colour setter, with its colour-space treatment.
    void SetVector(const StringRef& propertyName, Vector4 vector);
    Vector4 GetVector(const StringRef& propertyName);
    void SetTexture(const StringRef& propertyName, const sr::Ref<Texture>& texture);
    void SetTexture(int32_t nameID, const sr::Ref<Texture>& texture);
    sr::Ref<Texture> GetTexture(const StringRef& propertyName);
    sr::Ref<Texture> GetTexture(int32_t nameID);
    void SetTextureOffset(const StringRef& propertyName, Vector2 offset);
    void SetTextureScale(const StringRef& propertyName, Vector2 scale);
    Vector2 GetTextureScale(const StringRef& propertyName);
    void SetMatrix(const StringRef& propertyName, Matrix4x4 matrix);
    void SetMatrix(int32_t nameID, Matrix4x4 matrix);
    void SetFloat(const StringRef& propertyName, float value);
    void SetFloat(int32_t nameID, float value);
    float GetFloat(const StringRef& propertyName);
    float GetFloat(int32_t nameID);
    // Stored as the nearest float.
    void SetInt(const StringRef& propertyName, int32_t value);
    bool HasProperty(const StringRef& propertyName);
    bool HasProperty(int32_t nameID);
    StringRef GetTag(const StringRef& tag, bool searchFallbacks, const StringRef& defaultValue);
    // The default value is the empty string.
    StringRef GetTag(const StringRef& tag, bool searchFallbacks);
    // False (logged) for a pass the shader does not have.
    bool SetPass(int32_t pass);
    int32_t get_renderQueue();
    void set_renderQueue(int32_t value);
    void CopyPropertiesFromMaterial(const sr::Ref<Material>& mat);

    static void INTERNAL_CALL_SetColor(const sr::Ref<Material>& self, int32_t nameID, Color* color);
    static void INTERNAL_CALL_SetTextureOffset(const sr::Ref<Material>& self, const StringRef& propertyName,
                                               Vector2* offset);
    static void INTERNAL_CALL_SetTextureScale(const sr::Ref<Material>& self, const StringRef& propertyName,
                                              Vector2* scale);
    static void Internal_GetTextureScale(const sr::Ref<Material>& self, const StringRef& propertyName,
                                         Vector2* output);
    static void INTERNAL_CALL_SetMatrix(const sr::Ref<Material>& self, int32_t nameID, Matrix4x4* matrix);
};

// Adds the shader and material classes to the image.
void AddMaterialClasses(sr::Image& engine);

}  // namespace OrvanEngine
