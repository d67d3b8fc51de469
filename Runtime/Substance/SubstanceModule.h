#pragma once
class ModuleRegistry;

// Procedural materials: the archive, material and texture classes, the
// system the archive class creates, and its places in the player loop,
// the preload manager, level loading, texture reloads and material instancing.
void RegisterSubstanceModule(ModuleRegistry& registry);
