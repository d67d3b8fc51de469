#pragma once
#include <vector>

#include "Runtime/Core/Misc/EngineString.h"

class Object;

// The fixed table of the engine's built-in resources (shaders, textures,
// meshes, the default font, the GUI skin, a few scripts) in the built-in
// resource file, found by (name, class). Entries hold instance IDs; the
// objects load on first use.
class BuiltinResourceManager {
public:
    struct Entry {
        const char* name;  // the engine's constant, not copied
        int classID;
        int localFileID;
        int instanceID;
    };

    // Registers the table's rows (reserving their instance IDs in the
    // resource file without reading it), then sorts by (name, class ID).
    void InitializeResources();
    bool IsInitialized() const { return m_Initialized; }
    // The object registered under exactly (name, class ID), or null. Before
    // initialisation only a handful of names are looked up at all.
    Object* GetResource(int classID, const char* name);

    const std::vector<Entry>& GetEntries() const { return m_Entries; }
    const EngineString& GetResourcePath() const { return m_ResourcePath; }
    // Back to the state before initialisation (tests).
    void Reset();
    // Only the flag, entries kept (tests of the early lookups).
    void MarkUninitializedForTesting() { m_Initialized = false; }

private:
    void RegisterResource(int localFileID, const char* name, const char* className);

    EngineString m_ResourcePath;
    std::vector<Entry> m_Entries;
    bool m_Initialized = false;
};

BuiltinResourceManager& GetBuiltinResourceManager();
// Once, from the graphics part of engine start-up.
void InitializeBuiltinResources();
