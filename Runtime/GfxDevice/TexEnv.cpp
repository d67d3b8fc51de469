#include "Runtime/GfxDevice/TexEnv.h"

namespace Tintwork {

void TexEnv::Reset() {
    textureID = TextureID();
    dimension = kTexDimAny;
    texGen = 0;
    mipBias = 0.f;
    identityMatrix = true;
    matrix.SetIdentity();
    texelSize = Vector4f(1.f, 1.f, 1.f, 1.f);
}

void TexEnv::SetTexture(TextureID id, int dim) {
    textureID = id;
    dimension = dim;
}

void TexEnv::GetData(TexEnvData& out) const {
    out.textureID = textureID;
    out.mipBias = mipBias;
    out.flags = TexEnvData::MakeFlags(dimension, texGen, identityMatrix);
    out.matrix = matrix;
}

}  // namespace Tintwork
