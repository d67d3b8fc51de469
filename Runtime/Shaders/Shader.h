#pragma once
#include <vector>

#include "Runtime/Core/Memory/STLAllocator.h"
#include "Runtime/Core/Misc/EngineString.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Core/Objects/TextAsset.h"
// PPtr<Shader>'s type name, which renderers below this library use too.
#include "Runtime/Graphics/MaterialServices.h"

namespace Tintwork {
class ParsedShader;
class Pass;
class SubShader;
}  // namespace Tintwork

// A shader written in the Tintwork language (class 48): the text asset's
// script becomes a runtime shader when the shader loads. A shader whose text
// gives nothing usable points at the shared default runtime shader (the
// error shader's) and renders magenta; one loaded on the loading thread stays
// unparsed until it is first needed.
class Shader : public TextAsset {
    ORVAN_DECLARE_OBJECT_CLASS(Shader, TextAsset)
    ORVAN_DECLARE_TRANSFER

public:
    using DependencyList = std::vector<PPtr<Shader>, STLAllocator<PPtr<Shader>, kMemShader>>;

    Shader(MemoryLabel label, ObjectCreationMode mode);
    ~Shader() override;

    bool ReleaseOnMainThread() override;
    void OnAfterLoad(int mode) override;
    void OnAfterLoadThreaded() override;
    // The name the text declares.
    const char* GetName() const override { return m_DeclaredName.c_str(); }

    // Replaces the text and parses it; IsSupported afterwards.
    bool SetScript(const EngineString& text) override;
    const EngineString& GetDeclaredName() const { return m_DeclaredName; }

    // False when the shader renders as the error shader.
    bool IsSupported() const;
    Tintwork::ParsedShader* GetRuntimeShader() const { return m_RuntimeShader; }
    bool NeedsParsing() const { return m_NeedsParsing; }

    // The shadow passes of a subshader: its own, or the shader-wide one when
    // the subshader defers to it; null when it has none.
    Tintwork::Pass* GetShadowCasterPass(int subShaderIndex) const;
    Tintwork::Pass* GetShadowCollectorPass(int subShaderIndex) const;
    int GetActiveSubShaderIndex() const;
    // The first subshader whose tags hold exactly that value; -1 when none.
    int GetSubShaderWithTagValue(int tagNameID, int tagValueID) const;
    // The shader a Dependency clause of the text names, or null.
    Shader* GetDependency(const char* name);
    void SetMaximumLOD(int lod);
    int GetMaximumLOD() const;

    DependencyList& GetDependencies() { return m_Dependencies; }
    bool IsBaked() const { return m_ShaderIsBaked; }
    void SetBaked(bool baked) { m_ShaderIsBaked = baked; }

    // Parses a shader left unparsed by a threaded load; the parser's current
    // shader name is kept as it was.
    void ParseIfNeeded();

    // The built-in error and clear shaders, looked up once; null when the
    // built-in resources have none. The error shader's runtime shader becomes
    // the shared default.
    static Shader* GetErrorShader();
    static Shader* GetClearShader();
    static Tintwork::ParsedShader* GetDefaultRuntimeShader();
    // Re-parses every loaded shader after the device's state was recreated.
    static void ReloadAllShaders();
    // Records a shader whose chosen program could not be used; the next
    // ApplyScheduledErrorShaderReplacements points it at the error shader.
    static void ScheduleErrorShaderReplacement(Shader* shader);
    static void ApplyScheduledErrorShaderReplacements();
    static bool HasScheduledErrorShaderReplacements();
    // Graphics shutdown: frees the shared default, then the Tintwork tables.
    static void CleanupShaderSystem();
    static void UnloadDefaultShader();

private:
    Tintwork::SubShader* GetSubShader(int index) const;
    void Parse();
    void FindShadowPasses();
    void ReleaseRuntimeShader();
    void PointAtDefault();

    Tintwork::ParsedShader* m_RuntimeShader = nullptr;
    Tintwork::Pass* m_ShadowCasterPass = nullptr;
    Tintwork::Pass* m_ShadowCollectorPass = nullptr;
    EngineString m_DeclaredName;
    DependencyList m_Dependencies;
    bool m_ShaderIsBaked = false;
    bool m_NeedsParsing = false;
};

// A text asset carrying a GPU program of its own (class 109); nothing of it
// is used at run time.
class CGProgram : public TextAsset {
    ORVAN_DECLARE_OBJECT_CLASS(CGProgram, TextAsset)

public:
    CGProgram(MemoryLabel label, ObjectCreationMode mode);
    ~CGProgram() override;

    const EngineString& GetDeclaredName() const { return m_ProgramName; }

private:
    EngineString m_ProgramSource;
    EngineString m_ProgramName;
};
