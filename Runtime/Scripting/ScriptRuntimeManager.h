#pragma once
#include <vector>

#include "Runtime/Core/Misc/EngineString.h"
#include "Runtime/Scripting/ScriptingManager.h"

// The script manager of table slot 5 (class 116): the game's assemblies as
// the main data file names them. Waking it opens their images, installs the
// script catcher of unhandled exceptions, looks up the classes and methods
// the engine calls by name, maps class IDs to script classes and puts the
// script stack traces on the engine's log.
class ScriptRuntimeManager : public ScriptingManager {
    ORVAN_DECLARE_OBJECT_CLASS(ScriptRuntimeManager, ScriptingManager)
    ORVAN_DECLARE_TRANSFER

public:
    using StringList = std::vector<EngineString>;

    ScriptRuntimeManager(MemoryLabel label, ObjectCreationMode mode);
    // Takes the log's stack-trace hook away, then frees what it holds.
    ~ScriptRuntimeManager() override;

    // Made from code: the engine's own assembly.
    void Reset() override;
    // In order: the images, the catcher, the well-known table, the class
    // tables, the log hook; nothing before the runtime has started.
    void OnAfterLoad(int mode) override;

    int GetAssemblyCount() const override { return int(m_Images.size()); }
    ScriptingImagePtr GetAssemblyImage(int index) const override;

    const StringList& GetAssemblyNames() const { return m_AssemblyNames; }
    void SetAssemblyNames(StringList names) { m_AssemblyNames = std::move(names); }
    // One image per name, null for an empty name or one the domain cannot open.
    void LoadAssemblyImages();

private:
    void RegisterScriptCatcher();

    StringList m_AssemblyNames;
    std::vector<ScriptingImagePtr> m_Images;
};

// Whether the script catcher of unhandled exceptions has been subscribed to
// the domain (by the first script manager that woke).
bool IsScriptCatcherRegistered();
