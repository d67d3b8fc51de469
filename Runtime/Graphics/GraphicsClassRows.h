#pragma once
#include "Runtime/Core/Objects/ClassTable.h"
#include "Runtime/Core/Objects/ModuleRegistry.h"

// The class rows of the graphics module: ID, base, name, kind, list and callbacks.
inline constexpr ClassRow kGraphicsClassRows[] = {
    ORVAN_CLASS_ROW(Mesh, NamedObject, kConcrete, kClassListCore, kCallbacksNone),
    ORVAN_CLASS_ROW(Texture, NamedObject, kAbstract, kClassListCore, kCallbacksNone),
    ORVAN_CLASS_ROW(Texture2D, Texture, kConcrete, kClassListCore, kCallbacksNone),
    ORVAN_CLASS_ROW(RenderTexture, Texture, kConcrete, kClassListCore, kCallbacksNone),
    ORVAN_CLASS_ROW(Pipeline, Component, kConcrete, kClassListCore, kCallbacksNone),
    ORVAN_CLASS_ROW(Renderer, Component, kAbstract, kClassListCore, kCallbacksIPC),
    ORVAN_CLASS_ROW(MeshRenderer, Renderer, kConcrete, kClassListCore, kCallbacksI),
    ORVAN_CLASS_ROW(MeshFilter, Component, kConcrete, kClassListCore, kCallbacksIC),
    ORVAN_CLASS_ROW(Cubemap, Texture2D, kConcrete, kClassListCore, kCallbacksNone),
    ORVAN_CLASS_ROW(Texture3D, Texture, kConcrete, kClassListCore, kCallbacksNone),
    ORVAN_CLASS_ROW(SparseTexture, Texture, kConcrete, kClassListCore, kCallbacksNone),
    ORVAN_CLASS_ROW(SkinnedMeshRenderer, Renderer, kConcrete, kClassListCore, kCallbacksIC),
    ORVAN_CLASS_ROW(SpriteRenderer, Renderer, kConcrete, kClassListCore, kCallbacksIC),
    ORVAN_CLASS_ROW(Sprite, NamedObject, kConcrete, kClassListCore, kCallbacksNone),
    ORVAN_CLASS_ROW(SceneSettings, LevelGameManager, kConcrete, kClassListCore, kCallbacksIC),
    ORVAN_CLASS_ROW(LODGroup, Component, kConcrete, kClassListCore, kCallbacksIC),
};

// Adds the rows alone. RegisterGraphicsModule registers it; so does a test binary that
// loads objects of these classes without the module's implementations.
inline void RegisterGraphicsClassRows(ModuleRegistry& registry) { registry.AddClassRows(kGraphicsClassRows); }
