#pragma once
#include "Runtime/Core/Objects/PPtr.h"

class Material;
class Shader;

// The pass a script last applied with Material.SetPass, which GL immediate
// drawing draws with. Drawing that runs between a script's SetPass and its
// GL.Begin or GL.End (a clear quad inside a camera's viewport, the GUI, a
// camera rendered from script) applies passes of its own; immediate drawing
// then applies the remembered pass again, so the script's primitives never
// take another draw's state. A refused SetPass keeps the earlier pass.
// Main thread only.
namespace GLImmediate {

// After the script call set up a pass the quality settings allow: the shader
// becomes the shader of the last applied pass and, when the pass gave a
// state to draw with (a grab pass gives none), the pass is remembered as the
// one on the device now.
void RememberAppliedPass(Material& material, Shader* shader, int pass, bool applied);
// The shader of the last applied pass (none before the first).
PPtr<Shader> GetAppliedShader();
// Before immediate drawing: applies the remembered pass again when another
// pass replaced it on the device. Nothing is applied when none was
// remembered or its material or shader is gone (that pass is then forgotten).
void RestoreAppliedPass();
void Forget();

}  // namespace GLImmediate
