#pragma once

// The fixed vocabulary of engine-provided shader values. Each of the five
// tables is fixed in size and order; a name's index is its position. Shader
// data uses these names, so they never change.

enum {
    kShaderInstanceMatrixCount = 15,  // per-draw matrices
    kShaderInstanceVectorCount = 1,   // "orvan_Scale"
    kBuiltinVectorCount = 118,
    kBuiltinMatrixCount = 15,
    kBuiltinTexEnvCount = 14,
};

// Per-draw matrices.
enum ShaderInstanceMatrixParam {
    kShaderInstanceMatMVP = 0,
    kShaderInstanceMatMV = 1,
    kShaderInstanceMatM = 2,
    kShaderInstanceMatInvM = 3,
    kShaderInstanceMatTransMV = 4,
    kShaderInstanceMatInvTransMV = 5,
    kShaderInstanceMatTexture0 = 6,  // ... 13
    kShaderInstanceMatNormalMatrix = 14,
};
enum ShaderInstanceVectorParam { kShaderInstanceVecScale = 0 };

// The built-in vectors whose index the engine writes by name here.
enum BuiltinShaderVectorParam {
    kShaderVecLight0Diffuse = 0,        // "orvan_LightColor0" ... 7
    kShaderVecLight0Position = 8,       // "orvan_LightPosition0" ... 15
    kShaderVecLight0SpotDirection = 16, // "orvan_SpotDirection0" ... 23
    kShaderVecLight0Atten = 24,         // "orvan_LightAtten0" ... 31
    kShaderVecLightModelAmbient = 32,
    kShaderVecWorldSpaceLightPos0 = 33,
    kShaderVecLightColor0 = 34,
    kShaderVecWorldSpaceCameraPos = 35,
    kShaderVecProjectionParams = 36,
    kShaderVecScreenParams = 37,
    kShaderVecZBufferParams = 38,
    kShaderVecLightPositionRange = 39,
    kShaderVecOrvanAmbient = 40,
    kShaderVecTime = 63,
    kShaderVecFogStart = 73,
    kShaderVecFogColor = 76,
    kShaderVecFFColor = 101,
    kShaderVecFFTextureEnvColor0 = 102,  // ... 109
    kShaderVecFFMatEmission = 110,
    kShaderVecFFMatAmbient = 111,
    kShaderVecFFMatDiffuse = 112,
    kShaderVecFFMatSpecular = 113,
    kShaderVecFFMatShininess = 114,
    kShaderVecFFAlphaTestRef = 115,
    kShaderVecFFFogColor = 116,
    kShaderVecFFFogParams = 117,
};
enum BuiltinShaderMatrixParam {
    kShaderMatView = 0,
    kShaderMatProj = 1,
    kShaderMatViewProj = 2,
    kShaderMatWorldToCamera = 3,
    kShaderMatCameraToWorld = 4,
    kShaderMatWorldToShadow = 5,
    kShaderMatLightmapMatrix = 9,
    kShaderMatProjector = 10,
    kShaderMatProjectorDistance = 11,
    kShaderMatProjectorClip = 12,
    kShaderMatGUIClip = 13,
    kShaderMatLightMatrix = 14,
};

// Builds the five sorted (name, index) lists; lookups build them on first use
// when this has not run. Cleanup lets them be built again.
void InitBuiltinShaderParamIndices();
void CleanupBuiltinShaderParamIndices();

// Name by index; the index must be within its table.
const char* GetShaderInstanceMatrixParamName(int index);
const char* GetShaderInstanceVectorParamName(int index);
const char* GetBuiltinVectorParamName(int index);
const char* GetBuiltinMatrixParamName(int index);
const char* GetBuiltinTexEnvParamName(int index);

// Index by name (exact, case-sensitive; aliases included); false when the
// name is not in the table.
bool GetShaderInstanceMatrixParamIndex(const char* name, int& index);
bool GetShaderInstanceVectorParamIndex(const char* name, int& index);
bool GetBuiltinVectorParamIndex(const char* name, int& index);
bool GetBuiltinMatrixParamIndex(const char* name, int& index);
bool GetBuiltinTexEnvParamIndex(const char* name, int& index);

// Property-ID tags of built-in names (FastPropertyName).
enum : int {
    kShaderPropBuiltinVectorTag = 0x40000000,
    kShaderPropBuiltinMatrixTag = int(0x80000000u),
    kShaderPropBuiltinTexEnvTag = int(0xC0000000u),
    kShaderPropBuiltinIndexMask = 0x3FFFFFFF,
};
