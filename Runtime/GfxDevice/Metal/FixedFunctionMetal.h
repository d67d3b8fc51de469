#pragma once
#include <cstdint>
#include <string>

// The pipeline state of a draw without programs of its own, as the key of
// the generated Metal programs.
struct FixedFunctionStateMetal {
    uint32_t colorCombiners[8] = {};
    uint32_t alphaCombiners[8] = {};
    // 0 as given, 1 sphere map, 2 projected, 4 cube reflection.
    uint32_t texCoordModes[8] = {};
    uint32_t lightTypes = 0;  // 4 bits per light: 0 spot, 1 directional, else point
    uint32_t projectionBits = 0;
    enum : uint16_t {
        kLighting = 1 << 0,
        kSpecular = 1 << 1,
        kNoEyePosition = 1 << 2,
        kConstantColor = 1 << 4,
        kColorMaterialAmbientDiffuse = 1 << 5,
        kColorMaterialEmission = 1 << 6,
        kHasNormals = 1 << 8,
    };
    uint16_t flags = 0;
    uint8_t cubeBits = 0;
    uint8_t stageCount = 0;
    uint8_t lightCount = 0;
    int8_t fogMode = 0;
    int8_t alphaTest = 0;
};

// A combiner word decoded: operation 0-9 (10 and above unknown), three
// arguments of source (0 previous, 1 texture, 2 constant, 3 vertex colour)
// and operand (0 colour, 1 alpha, 2 one minus colour, 3 one minus alpha),
// and the scale.
struct MetalCombiner {
    int operation = 0;
    int sources[3] = {0, 0, 0};
    int operands[3] = {0, 0, 0};
    int scale = 1;
};
// The shader subsystem owns the word's layout and installs its decoder; the
// default reads the layout the engine's combiner words use today.
using MetalCombinerDecoder = MetalCombiner (*)(uint32_t word, bool alpha);
void SetMetalCombinerDecoder(MetalCombinerDecoder decoder);

std::string GenerateFixedFunctionMetalSource(const FixedFunctionStateMetal& state);
std::string GenerateFixedFunctionMetalVertexSource(const FixedFunctionStateMetal& state);
std::string GenerateFixedFunctionMetalFragmentSource(const FixedFunctionStateMetal& state);

// The byte layout of the two uniform blocks the generated programs read.
struct FixedFunctionMetalUniform {
    const char* name;
    const char* builtin;
    int offset;
    bool matrix;
};
constexpr int kFixedFunctionMetalVertexUniformSize = 1424;
// 12 matrices then 41 vectors; the 9 fragment vectors.
const FixedFunctionMetalUniform* GetFixedFunctionMetalVertexUniforms(int& count);
const FixedFunctionMetalUniform* GetFixedFunctionMetalFragmentUniforms(int& count);
