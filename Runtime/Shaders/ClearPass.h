#pragma once

// Sets up the device to clear by drawing: pass `pass` (0-7; bit 0 colour,
// bit 1 depth, bit 2 stencil) of the built-in clear shader
// "Internal-Clear.shader". False, with nothing applied, while that shader is
// missing, cannot run here, or has other than 8 passes.
bool ApplyClearShaderPass(int pass);
