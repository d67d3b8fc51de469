#pragma once
#include "Platform/ScriptRuntime/ClassBuilder.h"
#include "ScriptAPI/Color.h"
#include "ScriptAPI/InternalCallCell.h"

namespace sr {
class Image;
}

namespace OrvanEngine {

// Per-draw property values handed to Graphics.DrawMesh; owns its native
// block, freed once (explicitly or by the finalizer).
class MaterialPropertyBlock final : public System::Object {
    SR_CLASS_IN("OrvanEngine", MaterialPropertyBlock, System::Object);

public:
    MaterialPropertyBlock() = default;
    ~MaterialPropertyBlock() override;
    void DestroyBlock();

private:
    SR_PRIVATE_FIELD(void*, m_Ptr) = nullptr;
};

// A colour gradient; script code's new Gradient() makes its native record
// (two white keys at 0 and 1), freed once.
class Gradient final : public System::Object {
    SR_CLASS_IN("OrvanEngine", Gradient, System::Object);

public:
    Gradient() = default;  // allocation only; Construct() makes the record
    ~Gradient() override;
    void Construct() override;
    void Init();
    void Cleanup();
    bool HasNativeRecord() const { return m_Ptr != nullptr; }

private:
    SR_PRIVATE_FIELD(void*, m_Ptr) = nullptr;
};

// A colour at a time of a gradient.
struct GradientColorKey {
    SR_STRUCT_IN("OrvanEngine", GradientColorKey);

public:
    SR_FIELD(Color, color);
    SR_FIELD(float, time) = 0.0f;

    GradientColorKey() = default;
    GradientColorKey(Color col, float t) : color(col), time(t) {}
};

// An alpha at a time of a gradient.
struct GradientAlphaKey {
    SR_STRUCT_IN("OrvanEngine", GradientAlphaKey);

public:
    SR_FIELD(float, alpha) = 0.0f;
    SR_FIELD(float, time) = 0.0f;

    GradientAlphaKey() = default;
    GradientAlphaKey(float a, float t) : alpha(a), time(t) {}
};

// Adds the block, the gradient and its keys, and the tracked handle to the
// image.
void AddPropertyBlockClasses(sr::Image& engine);

}  // namespace OrvanEngine
