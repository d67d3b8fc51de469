#pragma once
#include "Platform/ScriptRuntime/ClassBuilder.h"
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

// Adds both classes to the image.
void AddPropertyBlockClasses(sr::Image& engine);

}  // namespace OrvanEngine
