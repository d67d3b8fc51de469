#pragma once

class ModuleRegistry;

// The textures' side of the player: the quality targets that set the
// anisotropic filtering mode and the master texture limit, and the colour
// space the textures are uploaded for; and the material services the player
// draws with: GLSLStandInMaterials, whose loaded materials draw with one unlit
// "FORWARDBASE" pass, "_MainTex" (the
// Texture2D of the material's name, white without one) times the vertex
// colour.
void RegisterGraphicsPlayerModule(ModuleRegistry& registry);
// The program text of that pass.
const char* GetPlayerUnlitTexturedProgram();
