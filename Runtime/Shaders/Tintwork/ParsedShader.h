#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/Core/Misc/DynamicArray.h"
#include "Runtime/Shaders/Tintwork/Pass.h"

class ShaderPropertySource;

namespace Tintwork {

class PropertySheet;

// Rendering paths a subshader serves (bits of SubShader::renderPaths).
enum RenderPath : int {
    kPathVertexLit = 0,
    kPathVertexLitLightmaps = 1,
    kPathForward = 2,
    kPathDeferredLighting = 3,
    kRenderPathCount = 4,
};

// "Background" 1000, "Geometry" 2000, "AlphaTest" 2450, "Transparent" 3000,
// "Overlay" 4000, each with an optional signed offset ("Geometry+1");
// names ignore case. False when the value names no queue.
bool ParseRenderQueueName(const std::string& value, int& outQueue);

// The shaders' maximum level of detail when theirs is -1.
int GetGlobalMaximumLOD();
void SetGlobalMaximumLOD(int lod);

// One subshader: its passes (it holds a reference on each) and what its
// tags and passes say about it.
class SubShader {
public:
    SubShader();
    ~SubShader();
    SubShader(const SubShader&) = delete;
    SubShader& operator=(const SubShader&) = delete;

    // A new subshader sharing the passes (each retained), for a fallback.
    static SubShader* Clone(const SubShader& source);

    // Takes over the caller's reference and appends the pass (conversion).
    void AppendPass(Pass* pass);
    // Puts the pass in front, taking a reference of its own.
    void AddPass(Pass* pass);
    // Appends every pass named exactly so, each retained for the caller.
    void FindPassesByName(const std::string& name, std::vector<Pass*>& out) const;

    void UpdateTagInfo();
    // The first of the offered passes whose LIGHTMODE tag is the name
    // (ignoring case); -1 when none.
    int FindPassWithLightMode(const char* lightModeName) const;
    // Drops the passes the device cannot draw; false when the subshader
    // cannot be used at all.
    bool RemoveUnsupportedPasses(const ShaderPropertySource& defaults);

    // -1 when absent.
    int GetTag(int tagID) const;

    // Passes offered for drawing (the unsupported shadow passes stay in the
    // array behind the count).
    int GetPassCount() const { return passCount; }
    int GetTotalPassCount() const { return int(m_Passes.size()); }
    Pass* GetPass(int i) const { return m_Passes[size_t(i)]; }

    // --- Filled by conversion, then by UpdateTagInfo
    int passCount = 0;
    TagMap tags;
    uint32_t channelMask = 0;
    DynamicArray<int> usedProperties{kMemDynamicArray};
    int lod = 0;
    uint32_t renderPaths = 0;
    bool hasForwardAddPass = false;
    bool forwardAddNeedsShadows = false;
    bool onlyShadowPassesLeft = false;
    bool castsShadows = true;
    int shadowCasterPass = -1;
    int shadowCollectorPass = -1;
    int renderQueue = -1;  // -1: the shader's

private:
    void RemovePassAt(size_t index);

    DynamicArray<Pass*> m_Passes{kMemDynamicArray};
};

// The runtime form of a Tintwork shader: its subshaders in order, the active
// one for the level of detail, the one per rendering path, the queue, and
// the fallback and dependency names. Main thread only.
class ParsedShader {
public:
    using DependencyList = std::vector<std::pair<std::string, std::string>>;  // (dependency name, shader name)

    ParsedShader();
    ~ParsedShader();
    ParsedShader(const ParsedShader&) = delete;
    ParsedShader& operator=(const ParsedShader&) = delete;

    // Takes ownership (conversion; null is ignored).
    void AddSubShader(SubShader* subShader);
    void ReserveSubShaders(size_t count) { m_SubShaders.reserve(count); }
    const std::vector<SubShader*>& GetSubShaders() const { return m_SubShaders; }

    void UpdateSubShaderInfo();
    // Stores the limit and, when it changed, recomputes the choice.
    void SetMaximumLOD(int lod);
    int GetMaximumLOD() const { return m_MaximumLOD; }

    int GetActiveSubShaderIndex() const { return m_ActiveSubShader; }
    // -1 when no subshader serves the path.
    int GetSubShaderIndexForPath(int path) const { return m_PathSubShader[path]; }
    int GetRenderQueue() const { return m_RenderQueue; }
    bool GetIgnoreProjector() const { return m_IgnoreProjector; }
    int GetSubShaderRenderQueue(int subShaderIndex) const;
    // The active subshader's value only, or the first subshader's that has
    // the tag; -1 when none.
    int GetTag(int tagID, bool activeOnly) const;
    // The shader name of the first pair with that dependency name, or null.
    const std::string* FindDependency(const std::string& dependencyName) const;

    // Appends clones of the fallback shader's subshaders after our own.
    void AddFallbackSubShaders(std::vector<int>& dependencies, bool dependenciesOnly);
    // Reports missing dependencies, removes what the device cannot draw and
    // finishes the remaining subshaders' channels and state properties.
    void ValidateSubShaders(std::vector<int>& dependencies, bool dependenciesOnly,
                            const ShaderPropertySource& defaults);

    // Device states of the offered passes for a material's values.
    void PrepareStatesForHash(uint32_t hash, const ShaderPropertySource& sheet);
    // Drops every pass's programs and combiners.
    void ReleasePrograms();

    const DynamicArray<int>& GetStateProperties() const { return m_StateProperties; }

    // The shader's property defaults; the shader holds one reference.
    // Setting takes over the caller's reference.
    void SetDefaultProperties(PropertySheet* sheet);
    PropertySheet* GetDefaultProperties() const { return m_DefaultProperties; }
    // A new sheet copied from the defaults (empty when there are none); the
    // caller owns its reference.
    PropertySheet* MakeProperties() const;

    std::string customEditorName;
    std::string fallbackName;  // empty: none
    DependencyList dependencies;

private:
    std::vector<SubShader*> m_SubShaders;
    int m_PathSubShader[kRenderPathCount] = {-1, -1, -1, -1};
    int m_ActiveSubShader = 0;
    int m_RenderQueue = 2000;
    int m_MaximumLOD = -1;
    bool m_IgnoreProjector = false;
    DynamicArray<int> m_StateProperties{kMemDynamicArray};
    PropertySheet* m_DefaultProperties = nullptr;
};

// --- Shader lookup for fallbacks, UsePass and dependencies. The shader
// asset installs the lookup: it answers the runtime shader of the shader
// found by name (recording it in the dependency list as it does), and null
// when none is found or the found one has no runtime shader. Without it
// nothing is found.
using ShaderDependencyLookup = ParsedShader* (*)(const std::string& name, std::vector<int>& dependencies,
                                                 bool dependenciesOnly);
void SetShaderDependencyLookup(ShaderDependencyLookup lookup);
ParsedShader* FindShaderForDependency(const std::string& name, std::vector<int>& dependencies, bool dependenciesOnly);

// --- Start-up and shutdown of the runtime: the global property sheet, the
// tag, property-name and keyword tables.
// Once per run (graphics start-up, or the first shader made).
void InitTintwork();
bool IsTintworkInitialized();
// Graphics shutdown, after the shared default shader was freed.
void CleanupTintwork();
// The name tables (also at engine shutdown; a second run finds them empty).
void CleanupTintworkNameTables();

}  // namespace Tintwork
