#pragma once
#include <cstdint>
#include <string>

#include "Runtime/Core/Math/Matrix4x4f.h"

// What an OpenGL ES device keeps per texture unit for its fixed-function
// state and its bind cache.
struct TextureUnitStateGLES {
    Matrix4x4f matrix;
    float color[4];
    float bias;
    uint32_t texID;  // the bound GL texture name
    uint32_t colorCombiner;
    uint32_t alphaCombiner;
    int dimension;  // 4: cube map
    int texGen;
    uint8_t identityMatrix;
    uint8_t projected;
    uint8_t texGenFromPosition;  // object or eye linear
    uint8_t texGenFromNormal;    // sphere map or the cube modes

    TextureUnitStateGLES() { Reset(); }
    // Values that no real setting equals, so that the first one reaches GL.
    void Reset();
    void SetTexGen(int mode);
};

// The fixed-function state of a draw as a compact key, one vertex and one
// fragment shader per distinct key. Every byte starts as 0xFF so that unused
// entries compare equal.
struct FixedFunctionStateGLES {
    enum : uint16_t {
        kFlagLighting = 1 << 0,
        kFlagSpecular = 1 << 1,
        kFlagAllDirectional = 1 << 2,
        kFlagPoints = 1 << 3,
        kFlagNoVertexColor = 1 << 4,
        kFlagColorMaterialAmbientDiffuse = 1 << 5,
        kFlagColorMaterialEmission = 1 << 6,
    };

    uint32_t colorCombiner[8];
    uint32_t alphaCombiner[8];
    int32_t texGen[8];
    uint32_t lightTypes;
    uint32_t texMatrixBits;
    uint16_t flags;
    uint8_t cubeUnits;
    uint8_t unitCount;
    uint8_t lightCount;
    int8_t fogMode;
    int8_t alphaTest;
    uint8_t spare;

    FixedFunctionStateGLES();
    bool NeedsEyePosition() const;
    bool NeedsInvTransModelView() const;
};
static_assert(sizeof(FixedFunctionStateGLES) == 112);

// The device's fixed-function state as the key builder reads it.
struct FixedFunctionInputsGLES {
    bool lighting = false;
    bool separateSpecular = false;
    int colorMaterial = 0;  // 0 none, 1 emission, 2 ambient and diffuse
    int lightCount = 0;
    const int* lightTypes = nullptr;  // lightCount entries
    bool perVertexColor = true;
    int unitsInUse = 0;
    const TextureUnitStateGLES* units = nullptr;
    int alphaTestFunction = 0;  // engine compare function, -1 or 255 unknown
    int primitiveType = 0;      // 5: points
};

void FillFixedFunctionStateGLES(const FixedFunctionInputsGLES& device, int fogMode, FixedFunctionStateGLES& key);

// GLSL ES 1.00 text below version 300, the ES 3 form from 300 on.
std::string GenerateFixedFunctionVertexShaderGLES(const FixedFunctionStateGLES& key, int version);
std::string GenerateFixedFunctionFragmentShaderGLES(const FixedFunctionStateGLES& key, int version);

// The three orderings of the device's shader and program caches.
struct FixedFunctionVertexKeyLess {
    bool operator()(const FixedFunctionStateGLES& a, const FixedFunctionStateGLES& b) const;
};
struct FixedFunctionFragmentKeyLess {
    bool operator()(const FixedFunctionStateGLES& a, const FixedFunctionStateGLES& b) const;
};
struct FixedFunctionProgramKeyLess {
    bool operator()(const FixedFunctionStateGLES& a, const FixedFunctionStateGLES& b) const;
};
