#include "Runtime/Graphics/Scripting/GLImmediate.h"

#include <cstdint>

#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/Tintwork/Pass.h"

namespace GLImmediate {

namespace {

struct AppliedPass {
    PPtr<Shader> lastShader;
    PPtr<Material> material;
    PPtr<Shader> shader;
    int pass = -1;
    uint32_t serial = 0;  // the device's pass serial right after it was applied
};
AppliedPass s_Applied;

}  // namespace

void RememberAppliedPass(Material& material, Shader* shader, int pass, bool applied) {
    s_Applied.lastShader = PPtr<Shader>(shader ? shader->GetInstanceID() : 0);
    if (!applied) return;
    s_Applied.material = PPtr<Material>(material.GetInstanceID());
    s_Applied.shader = PPtr<Shader>(shader ? shader->GetInstanceID() : 0);
    s_Applied.pass = pass;
    s_Applied.serial = Tintwork::GetAppliedPassSerial();
}

PPtr<Shader> GetAppliedShader() { return s_Applied.lastShader; }

void RestoreAppliedPass() {
    if (s_Applied.pass < 0 || s_Applied.serial == Tintwork::GetAppliedPassSerial()) return;
    Material* material = s_Applied.material;
    Shader* shader = s_Applied.shader;
    if (!material || !shader) {
        s_Applied.material = PPtr<Material>();
        s_Applied.shader = PPtr<Shader>();
        s_Applied.pass = -1;
        return;
    }
    material->SetPassWithShader(s_Applied.pass, shader, 0);
    s_Applied.serial = Tintwork::GetAppliedPassSerial();
}

void Forget() { s_Applied = AppliedPass{}; }

}  // namespace GLImmediate
