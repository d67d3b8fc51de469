#pragma once

// Installs the textures' answers to the core (screenshots: the loaded
// textures, their mip bias and the PNG writer) and the preload manager's
// texture upload step; the pair undoes it.
void InstallTextureServices();
void UninstallTextureServices();
