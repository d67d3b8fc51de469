#pragma once

// What the shader system asks of materials: the materials module installs
// its functions; until it does, no material exists and both do nothing.
struct ShaderSystemHooks {
    // Every loaded material drops its cached display lists.
    void (*releaseMaterialDisplayLists)() = [] {};
    // Every loaded material recomputes its property hashes.
    void (*recomputeMaterialHashes)() = [] {};
    // Every loaded material releases its property sheet (shutdown, before
    // objects are destroyed).
    void (*releaseMaterialProperties)() = [] {};
    // The procedural-material system, once its module installs it.
    bool (*hasSubstanceSystem)() = [] { return false; };
    void (*substanceSystemUpdate)() = [] {};
};

ShaderSystemHooks& GetShaderSystemHooks();
