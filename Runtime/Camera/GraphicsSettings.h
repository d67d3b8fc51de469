#pragma once
#include "Runtime/Core/Misc/DynamicArray.h"
#include "Runtime/Core/Objects/GameManager.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Graphics/MaterialServices.h"

// The global manager that lists the shaders a build always includes. The
// list is loaded and kept; nothing reads it at run time. Its class callbacks
// create and destroy the render manager.
class GraphicsSettings : public GlobalGameManager {
    ORVAN_DECLARE_OBJECT_CLASS(GraphicsSettings, GlobalGameManager)
    ORVAN_DECLARE_TRANSFER

public:
    GraphicsSettings(MemoryLabel label, ObjectCreationMode mode);
    ~GraphicsSettings() override;

    using ShaderList = DynamicArray<PPtr<Shader>>;
    const ShaderList& GetAlwaysIncludedShaders() const { return m_AlwaysIncludedShaders; }
    ShaderList& GetAlwaysIncludedShadersForWriting() { return m_AlwaysIncludedShaders; }

    static void InitializeClass();
    static void CleanupClass();

private:
    ShaderList m_AlwaysIncludedShaders{kMemManager};
};
