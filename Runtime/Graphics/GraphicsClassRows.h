#pragma once
#include "Runtime/Core/Objects/ClassTable.h"
#include "Runtime/Core/Objects/ModuleRegistry.h"

// The class rows of the graphics module: ID, base, name, kind, callback order and callbacks.
inline constexpr ClassRow kGraphicsClassRows[] = {
    ORVAN_CLASS_ROW(Mesh, NamedObject, kConcrete, 16, kCallbacksNone),
    ORVAN_CLASS_ROW(Texture, NamedObject, kAbstract, 21, kCallbacksNone),
    ORVAN_CLASS_ROW(Texture2D, Texture, kConcrete, 22, kCallbacksNone),
    ORVAN_CLASS_ROW(RenderTexture, Texture, kConcrete, 32, kCallbacksNone),
    ORVAN_CLASS_ROW(Pipeline, Component, kConcrete, 12, kCallbacksNone),
    ORVAN_CLASS_ROW(Renderer, Component, kAbstract, 19, kCallbacksIPC, .required = {kClassTransform}),
    ORVAN_CLASS_ROW(MeshRenderer, Renderer, kConcrete, 17, kCallbacksI, .conflicting = {kClassSpriteRenderer}),
    ORVAN_CLASS_ROW(MeshFilter, Component, kConcrete, 18, kCallbacksIC, .required = {kClassTransform},
                    .conflicting = {kClassSpriteRenderer}),
    ORVAN_CLASS_ROW(Cubemap, Texture2D, kConcrete, 35, kCallbacksNone),
    ORVAN_CLASS_ROW(Texture3D, Texture, kConcrete, 45, kCallbacksNone),
    ORVAN_CLASS_ROW(SparseTexture, Texture, kConcrete, 84, kCallbacksNone),
    ORVAN_CLASS_ROW(SkinnedMeshRenderer, Renderer, kConcrete, 62, kCallbacksIC),
    ORVAN_CLASS_ROW(SpriteRenderer, Renderer, kConcrete, 82, kCallbacksIC, .required = {kClassTransform},
                    .conflicting = {kClassMeshFilter, kClassMeshRenderer}),
    ORVAN_CLASS_ROW(Sprite, NamedObject, kConcrete, 83, kCallbacksNone),
    ORVAN_CLASS_ROW(SceneSettings, LevelGameManager, kConcrete, 23, kCallbacksIC),
    ORVAN_CLASS_ROW(LODGroup, Component, kConcrete, 73, kCallbacksIC),
};

// Adds the rows alone. RegisterGraphicsModule registers it; so does a test binary that
// loads objects of these classes without the module's implementations.
inline void RegisterGraphicsClassRows(ModuleRegistry& registry) { registry.AddClassRows(kGraphicsClassRows); }
