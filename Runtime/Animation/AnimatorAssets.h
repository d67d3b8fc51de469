#pragma once

class ModuleRegistry;

// What the animation module does at start-up for the animator's assets and
// bindings: the binding registry's start-up pair (order 0, before the class
// initialisations that register custom bindings), the CRC-32 table, the
// muscle channel tables and the field renames of the controller constant.
// The class rows of AnimatorController (91) and AnimatorOverrideController
// (221) and AddClass of both come from the module itself.
void RegisterAnimatorAssets(ModuleRegistry& registry);

// The part that runs at once (tests call it without a registry): the
// CRC-32 table, the channel tables and the renames.
void InitializeAnimatorAssetTables();
