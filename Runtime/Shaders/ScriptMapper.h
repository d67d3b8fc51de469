#pragma once
#include <map>

#include "Runtime/Core/Memory/STLAllocator.h"
#include "Runtime/Core/Misc/EngineString.h"
#include "Runtime/Core/Objects/GameManager.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Shaders/Shader.h"

// Shaders by name, in both directions. The object-to-name map (one name per
// shader, ordered by instance ID) is what is stored; the name-to-object
// multimap is rebuilt from it after every read. Names compare byte by byte.
class NameToObjectMap {
public:
    struct ByInstanceID {
        bool operator()(const PPtr<Shader>& a, const PPtr<Shader>& b) const {
            return a.GetInstanceID() < b.GetInstanceID();
        }
    };
    using ObjectToName = std::map<PPtr<Shader>, EngineString, ByInstanceID,
                                  STLAllocator<std::pair<const PPtr<Shader>, EngineString>, kMemManager>>;
    using NameToObject = std::multimap<EngineString, PPtr<Shader>, std::less<EngineString>,
                                       STLAllocator<std::pair<const EngineString, PPtr<Shader>>, kMemManager>>;

    // A shader already present keeps its first name.
    void Add(Shader* shader, const EngineString& name);
    // Of the entries under the name that resolve, the last one not hidden
    // with all of the flags 1, 4 and 8; the first one when all are; null when
    // none resolves.
    Shader* Find(const EngineString& name) const;
    void RebuildNameToObject();

    const ObjectToName& GetObjectToName() const { return m_ObjectToName; }
    ObjectToName& GetObjectToName() { return m_ObjectToName; }

    static const char* GetTypeString() { return "NameToObjectMap"; }
    static constexpr size_t kMinSerializedByteSize = 4;
    static constexpr bool kMightContainPPtr = true;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

private:
    ObjectToName m_ObjectToName;
    NameToObject m_NameToObject;
};

// The global manager of table slot 4: the name of every shader in the build.
class ScriptMapper : public GlobalGameManager {
    ORVAN_DECLARE_OBJECT_CLASS(ScriptMapper, GlobalGameManager)
    ORVAN_DECLARE_TRANSFER

public:
    ScriptMapper(MemoryLabel label, ObjectCreationMode mode);
    ~ScriptMapper() override;

    // The shader mapped under the name, else under the name's current form
    // when it is an old one; returned parsed or not.
    Shader* FindShader(const EngineString& name) const;
    void AddShader(Shader* shader, const EngineString& name) {
        m_Shaders.Add(shader, name);
        m_Shaders.RebuildNameToObject();
    }
    const NameToObjectMap& GetShaders() const { return m_Shaders; }

private:
    NameToObjectMap m_Shaders;
};

// The manager of table slot 4, or null.
ScriptMapper* GetScriptMapper();

// The current name of a shader renamed since data was written with the old
// one; null for any other name.
const char* GetShaderAlias(const char* name);

// The shader a Fallback, UsePass or Dependency clause names. With
// dependenciesOnly only the list is searched (by declared name, or its
// current form); else the script mapper is, and a found shader joins the
// list once. The found shader is parsed; the parser's current shader name
// is left as it was.
Shader* FindShaderForDependency(const char* name, Shader::DependencyList& dependencies, bool dependenciesOnly);
