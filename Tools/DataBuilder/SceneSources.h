#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Tools/DataBuilder/TextValue.h"

// The nested form of game objects and prefab instances (Data/README.md,
// "Game objects in the nested form"). A game-object entry gives its
// components and children inline:
//
//   { "gameObject": "Lamp", "position": [0, 2, 0], "fields": { "m_Layer": 8 },
//     "components": [{ "class": "Light", "fields": { ... } }, { "script": "Flicker", "fields": { ... } }],
//     "children": [{ "gameObject": "Bulb", ... }, { "prefab": "Spark", "name": "Lamp/Spark" }] }
//
// and becomes the flat entries of the game object, its transform (first),
// its components and, depth first, its children, with m_Name, m_IsActive,
// m_Component, m_GameObject, m_Father, m_Children, m_Script and the class IDs
// filled in. A prefab instance copies a prefab source's tree into the file.

// Where local names used inside a prefab instance resolve: a name first
// names the instance's copy of the prefab's object of that name (Rename),
// then the prefab file's object, then the instance's file's.
struct InstanceScope {
    std::string prefabRoot;    // the root's local name in the prefab file
    std::string instanceRoot;  // the root's local name in this file
    std::string prefabFile;    // the prefab's logical path
    // For an instance inside a prefab's copy: that copy's scope, where a
    // name resolves next.
    std::shared_ptr<const InstanceScope> outer;

    // The local name the copy of the prefab's object of that name has.
    std::string Rename(const std::string& name) const {
        if (name == prefabRoot) return instanceRoot;
        if (name.compare(0, prefabRoot.size() + 1, prefabRoot + "/") == 0)
            return instanceRoot + name.substr(prefabRoot.size());
        return instanceRoot + "/" + name;
    }
};

// A prefab source: a data file of its own whose "prefab" member is one
// nested game object, named by that object's "gameObject".
//
// A prefab source may declare "parameters" (name -> default value): a text
// "$name" anywhere in its fields stands for the value an instance gives
// in its own "parameters", else the default. Its root's "components" and
// "children" may hold one { "insert": "components" } and one
// { "insert": "children" }: where an instance's own components and
// children go. A child of the prefab with "when": "$name" (a boolean
// parameter) is part of a copy only while that parameter is true.
struct PrefabSource {
    std::string name;
    std::string file;        // logical path of its data file
    std::string sourceFile;  // for messages
    const TextValue* root = nullptr;
    const TextValue* parameters = nullptr;  // its "parameters", or null
    const TextValue* defaults = nullptr;    // its file's "defaults", or null
};

// The script class a component's "script" names: its class, namespace and
// assembly ("Game.dll"); false when no script image has it.
struct ScriptClassName {
    std::string className, nameSpace, assembly;
};
using ScriptClassLookup = std::function<bool(const std::string& name, ScriptClassName& out)>;

// One flat entry and, for the copies a prefab instance makes, its scope.
struct FlatEntry {
    TextValue entry;
    std::shared_ptr<const InstanceScope> scope;
};

// A source's "defaults" (class or script name, or "GameObject" -> fields)
// fill the fields its own nested entries leave out; an instance's copy
// takes those of the prefab's file.
//
// The flat entries of a source: its "prefab" (if any) then its "objects",
// nested entries expanded, prefabs instanced, and one ScriptAsset appended
// per script class its components name (unless the file has one under the
// name "<Class>/ScriptAsset"). Raises BuildError naming the file and line.
std::vector<FlatEntry> ExpandSceneEntries(const TextValue& document, const std::string& sourceFile,
                                          const std::map<std::string, PrefabSource>& prefabs,
                                          const ScriptClassLookup& lookupScript);

// A prefab may place instances of other prefabs, to any depth, but never
// of itself, directly or through the prefabs it places: such a cycle raises
// BuildError at the instance that closes it.
void CheckPrefabCycles(const std::map<std::string, PrefabSource>& prefabs);

// The prefab a source declares ("prefab": nested game object), or false.
bool ReadPrefabSource(const TextValue& document, const std::string& sourceFile, const std::string& filePath,
                      PrefabSource& out);
