#include "Runtime/Camera/Lighting/VertexLights.h"

#include "Runtime/Camera/Lighting/LightProbes.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/Lighting/Light.h"
#include "Runtime/GfxDevice/ShaderKeywords.h"
#include "Runtime/Camera/RenderingEnvironment.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/ColorSpaceConversion.h"

namespace {

int s_VertexLightKeyword = -1;

struct BuiltinIndices {
    int shA[3], shB[3], shC;
    int lightPosX, lightPosY, lightPosZ, lightAtten;
    BuiltinIndices() {
        const char* a[3] = {"orvan_SHAr", "orvan_SHAg", "orvan_SHAb"};
        const char* b[3] = {"orvan_SHBr", "orvan_SHBg", "orvan_SHBb"};
        for (int c = 0; c < 3; ++c) {
            GetBuiltinVectorParamIndex(a[c], shA[c]);
            GetBuiltinVectorParamIndex(b[c], shB[c]);
        }
        GetBuiltinVectorParamIndex("orvan_SHC", shC);
        GetBuiltinVectorParamIndex("orvan_4LightPosX0", lightPosX);
        GetBuiltinVectorParamIndex("orvan_4LightPosY0", lightPosY);
        GetBuiltinVectorParamIndex("orvan_4LightPosZ0", lightPosZ);
        GetBuiltinVectorParamIndex("orvan_4LightAtten0", lightAtten);
    }
};

const BuiltinIndices& Indices() {
    static const BuiltinIndices indices;
    return indices;
}

bool IsLinearVertexLighting() { return GetRenderingEnvironment().GetActiveColorSpace() == 1; }

ColorRGBAf LightColor(const Light& light) {
    return IsLinearVertexLighting() ? GammaToLinearSpace(light.GetColor()) : light.GetColor();
}

int MaxVertexLights() { return std::min(GetGraphicsCaps().fixedFunctionLightLimit, 8); }

// Introsort: median-of-three quicksort above 16 elements, heap sort past a
// depth of 2 log2(n), one insertion sort at the end. Not stable.
template <class T, class Less>
void IntroSort(T* first, T* last, Less less) {
    const std::ptrdiff_t n = last - first;
    if (n < 2) return;
    int depth = 0;
    for (std::ptrdiff_t k = n; k > 1; k >>= 1) ++depth;
    struct Impl {
        static void Run(T* lo, T* hi, int budget, Less& less) {
            while (hi - lo > 16) {
                if (budget-- == 0) {
                    std::make_heap(lo, hi, less);
                    std::sort_heap(lo, hi, less);
                    return;
                }
                T* mid = lo + (hi - lo) / 2;
                T* back = hi - 1;
                if (less(*mid, *lo)) std::swap(*mid, *lo);
                if (less(*back, *mid)) std::swap(*back, *mid);
                if (less(*mid, *lo)) std::swap(*mid, *lo);
                const T pivot = *mid;
                T* i = lo;
                T* j = hi - 1;
                for (;;) {
                    while (less(*i, pivot)) ++i;
                    while (less(pivot, *j)) --j;
                    if (i >= j) break;
                    std::swap(*i, *j);
                    ++i;
                    --j;
                }
                Run(j + 1, hi, budget, less);
                hi = j + 1;
            }
        }
    };
    Impl::Run(first, last, 2 * depth, less);
    for (T* i = first + 1; i < last; ++i) {
        T value = *i;
        T* j = i;
        for (; j > first && less(value, *(j - 1)); --j) *j = *(j - 1);
        *j = value;
    }
}

void AppendPointer(LightSetupBuffer& buffer, const CulledLight* light) {
    const size_t at = buffer.size();
    buffer.Resize(at + sizeof(light));
    std::memcpy(buffer.data() + at, &light, sizeof(light));
}

float FadeAt(const DynamicArray<LightImportance>& sorted, int t, int n) {
    if (t < 1 || t >= n - 1) return -1.f;
    const float range = sorted[size_t(t - 1)].score - sorted[size_t(t + 1)].score;
    if (!(range < 1000.f)) return -1.f;
    return std::clamp((sorted[size_t(t)].score - sorted[size_t(t + 1)].score) / (range + 0.001f), 0.f, 1.f);
}

}  // namespace

void InitializeVertexLightKeyword() { s_VertexLightKeyword = CreateShaderKeyword("VERTEXLIGHT_ON"); }

int GetVertexLightKeyword() {
    if (s_VertexLightKeyword < 0) InitializeVertexLightKeyword();
    return s_VertexLightKeyword;
}

void SortLightsByImportance(DynamicArray<LightImportance>& out, const int* lightIndices, int count,
                            const CulledLightSet& set, const Vector3f& objectCenter) {
    out.Resize(size_t(count));
    for (int i = 0; i < count; ++i) {
        const CulledLight& culled = set.lights[size_t(lightIndices[i])];
        const Light& light = *culled.light;
        const ColorRGBAf& c = light.GetColor();
        float score = light.GetIntensity() * (0.3f * c.r + 0.59f * c.g + 0.11f * c.b);
        if (light.GetType() == kLightDirectional) {
            if (light.GetShadowType() != 0) score *= 16.f;
        } else {
            const float d2 = SqrMagnitude(light.GetWorldPosition() - objectCenter);
            score *= 1.f / (1.f + (25.f / (light.GetRange() * light.GetRange())) * d2);
        }
        if (light.GetRenderMode() == kLightRenderImportant) score += 1000.f;
        if (light.GetRenderMode() == kLightRenderNotImportant) score -= 1000.f;
        out[size_t(i)] = {lightIndices[i], score};
    }
    IntroSort(out.data(), out.data() + out.size(),
              [](const LightImportance& a, const LightImportance& b) { return a.score > b.score; });
}

void CollectVertexLitLights(LightSetupBuffer& buffer, const int* lightIndices, int count, const CulledLightSet& set,
                            const VisibleNode& node) {
    DynamicArray<LightImportance> sorted(kMemTempAlloc);
    SortLightsByImportance(sorted, lightIndices, count, set, node.transformInfo.worldAABB.center);
    const int32_t k = std::min(MaxVertexLights(), count);
    const size_t at = buffer.size();
    buffer.Resize(at + sizeof(k));
    std::memcpy(buffer.data() + at, &k, sizeof(k));
    for (int i = 0; i < k; ++i) AppendPointer(buffer, &set.lights[size_t(sorted[size_t(i)].index)]);
}

void CollectForwardLights(LightSetupBuffer& buffer, const int* lightIndices, int count, const CulledLightSet& set,
                          const VisibleNode& node, bool objectLightmapped, bool lightmapsModeIsOne,
                          bool vertexLitFallback, int pixelLightCount, bool noAdditivePass,
                          const ColorRGBAf& ambient) {
    const uint32_t layerMask = 1u << (node.layer & 31);
    const bool useProbes = RendererUsesLightProbes(*node.renderer);

    int n = count;
    if (!vertexLitFallback) {
        n = 0;
        while (n < count && !set.lights[size_t(lightIndices[n])].offScreen) ++n;
    }
    DynamicArray<LightImportance> sorted(kMemTempAlloc);
    SortLightsByImportance(sorted, lightIndices, n, set, node.transformInfo.worldAABB.center);

    ObjectLightSetup setup{};
    setup.mainLight = nullptr;
    setup.pixelFade = setup.vertexFade = 1.f;
    DynamicArray<const CulledLight*> pixel(kMemTempAlloc), vertex(kMemTempAlloc);

    if (vertexLitFallback) {
        const int k = std::min(MaxVertexLights(), n);
        for (int i = 0; i < k; ++i) vertex.push_back(&set.lights[size_t(sorted[size_t(i)].index)]);
    } else {
        if (set.hasMainLight && !set.lights.empty()) {
            const CulledLight& main = set.lights[0];
            if ((main.cullingMask & layerMask) != 0 && !main.hasCookie &&
                !(useProbes && !lightmapsModeIsOne && main.lightmappingMode == 1))
                setup.mainLight = &main;
        }
        setup.sh[0] = ambient.r * 3.5449078f;
        setup.sh[1] = ambient.g * 3.5449078f;
        setup.sh[2] = ambient.b * 3.5449078f;

        int fadePosition = -1;
        for (int p = 0; p < n; ++p) {
            const int index = sorted[size_t(p)].index;
            const CulledLight& culled = set.lights[size_t(index)];
            const Light& light = *culled.light;
            const bool realtimeOnLightmapped = objectLightmapped && culled.lightmappingMode == 0;
            if (index == 0 && setup.mainLight && !realtimeOnLightmapped) continue;
            if (!setup.mainLight && culled.type == kLightDirectional && culled.renderMode != kLightRenderNotImportant &&
                !culled.hasCookie && !realtimeOnLightmapped) {
                setup.mainLight = &culled;
                continue;
            }
            const bool candidate = culled.renderMode == kLightRenderImportant ||
                                   (culled.renderMode == kLightRenderAuto && int(pixel.size()) < pixelLightCount);
            if (candidate && !noAdditivePass) {
                pixel.push_back(&culled);
                if (int(pixel.size()) == pixelLightCount && culled.renderMode != kLightRenderImportant)
                    fadePosition = p;
                continue;
            }
            if (objectLightmapped) continue;
            if (culled.type == kLightDirectional || vertex.size() >= 4)
                AddLightToSH(node, light, setup, 1.f);
            else
                vertex.push_back(&culled);
        }

        const int vertexBefore = int(vertex.size());
        bool insertedAtLimit = false;
        const float pixelFade = FadeAt(sorted, fadePosition, n);
        if (pixelFade >= 0.f) {
            setup.pixelFade = pixelFade;
            if (!objectLightmapped) {
                const CulledLight& faded = set.lights[size_t(sorted[size_t(fadePosition)].index)];
                if (faded.type == kLightDirectional) {
                    AddLightToSH(node, *faded.light, setup, 1.f - pixelFade);
                } else {
                    vertex.push_back(&faded);
                    for (size_t i = vertex.size() - 1; i > 0; --i) vertex[i] = vertex[i - 1];
                    vertex[0] = &faded;
                    if (vertex.size() > 4) {
                        vertex.Resize(4);
                        insertedAtLimit = true;
                    }
                }
            }
        }
        if (!vertex.empty()) {
            int v = int(pixel.size()) + vertexBefore - 1;
            if (insertedAtLimit) --v;
            setup.vertexFade = 1.f;
            const float fade = FadeAt(sorted, v, n);
            if (fade >= 0.f) setup.vertexFade = fade;
        }
        if (useProbes) AddLightProbesToSH(*node.renderer, node.transformInfo.worldAABB.center, setup.sh);
    }

    setup.pixelLightCount = int32_t(pixel.size());
    setup.vertexLightCount = int32_t(vertex.size());
    const size_t at = buffer.size();
    buffer.Resize(at + sizeof(ObjectLightSetup));
    std::memcpy(buffer.data() + at, &setup, sizeof(setup));
    for (const CulledLight* light : pixel) AppendPointer(buffer, light);
    for (const CulledLight* light : vertex) AppendPointer(buffer, light);
}

void AddLightToSH(const VisibleNode& node, const Light& light, ObjectLightSetup& setup, float weight) {
    const Vector3f center = node.transformInfo.worldAABB.center;
    Vector3f direction;
    float intensity = light.GetIntensity();
    if (light.GetType() == kLightDirectional) {
        direction = light.GetDirectionTowardsLight();
    } else {
        const Vector3f toLight = light.GetWorldPosition() - center;
        const float length = Magnitude(toLight);
        direction = length > 1e-5f ? toLight / length : Vector3f(0.f, 0.f, 0.f);
        const float range2 = light.GetRange() * light.GetRange();
        const float invScale = node.transformInfo.invScale;
        const float r2 = SqrMagnitude(node.transformInfo.localAABB.extent / invScale);
        if (r2 > range2) intensity *= range2 / r2;
        intensity *= 1.f / (1.f + (25.f / range2) * std::max(r2, SqrMagnitude(toLight)));
    }
    const ColorRGBAf color = LightColor(light);
    const float k = 2.f * weight * intensity * 2.956793f;
    const float x = direction.x, y = direction.y, z = direction.z;
    const float basis[9] = {0.2820948f,
                            -0.48860252f * y,
                            0.48860252f * z,
                            -0.48860252f * x,
                            1.0925485f * x * y,
                            -1.0925485f * y * z,
                            0.9461747f * (z * z - 1.f / 3.f),
                            -1.0925485f * x * z,
                            0.54627424f * (x * x - y * y)};
    const float rgb[3] = {color.r, color.g, color.b};
    for (int j = 0; j < 9; ++j)
        for (int c = 0; c < 3; ++c) setup.sh[j * 3 + c] += k * rgb[c] * basis[j];
}

void SetSHShaderParams(const float sh[27]) {
    if (!IsGfxDevicePresent()) return;
    BuiltinShaderParamValues& values = GetGfxDevice().GetBuiltinParamValues();
    const BuiltinIndices& idx = Indices();
    // The basis constants, worked out once.
    struct Constants {
        float a, s3, s5, s15, s15c;
    };
    static const Constants k = [] {
        const float a = std::sqrt(3.14159265f);
        return Constants{a, std::sqrt(3.f) / (3.f * a), std::sqrt(5.f) / (16.f * a), std::sqrt(15.f) / (8.f * a),
                         std::sqrt(15.f) / (16.f * a)};
    }();
    const float a = k.a, s3 = k.s3, s5 = k.s5, s15 = k.s15, s15c = k.s15c;
    auto at = [&](int j, int c) { return sh[j * 3 + c]; };
    for (int c = 0; c < 3; ++c) {
        values.SetVectorParam(idx.shA[c], Vector4f(-s3 * at(3, c), -s3 * at(1, c), s3 * at(2, c),
                                                   (1.f / (2.f * a)) * at(0, c) - s5 * at(6, c)));
        values.SetVectorParam(idx.shB[c],
                              Vector4f(s15 * at(4, c), -s15 * at(5, c), 3.f * s5 * at(6, c), -s15 * at(7, c)));
    }
    values.SetVectorParam(idx.shC, Vector4f(s15c * at(8, 0), s15c * at(8, 1), s15c * at(8, 2), 1.f));
}

void SetupForwardBaseLights(const ObjectLightSetup& setup) {
    SetSHShaderParams(setup.sh);
    if (!IsGfxDevicePresent()) return;
    BuiltinShaderParamValues& values = GetGfxDevice().GetBuiltinParamValues();
    const BuiltinIndices& idx = Indices();
    const int count = std::min(int(setup.vertexLightCount), 4);
    Vector4f posX(0.f, 0.f, 0.f, 0.f), posY(0.f, 0.f, 0.f, 0.f), posZ(0.f, 0.f, 0.f, 0.f), atten(1.f, 1.f, 1.f, 1.f);
    float* px = &posX.x;
    float* py = &posY.x;
    float* pz = &posZ.x;
    float* pa = &atten.x;
    for (int j = 0; j < 4; ++j) {
        if (j >= count) {
            if (count > 0) values.SetVectorParam(kShaderVecLight0Diffuse + j, Vector4f(0.f, 0.f, 0.f, 0.f));
            continue;
        }
        const Light& light = *setup.GetVertexLight(j)->light;
        float b = 2.f * light.GetIntensity();
        if (j == 0 && setup.pixelFade != 1.f)
            b *= 1.f - setup.pixelFade;
        else if (j == count - 1)
            b *= setup.vertexFade;
        const Vector3f p = light.GetWorldPosition();
        px[j] = p.x;
        py[j] = p.y;
        pz[j] = p.z;
        pa[j] = QuadraticAttenuationForRange(light.GetRange());
        const ColorRGBAf c = LightColor(light);
        values.SetVectorParam(kShaderVecLight0Diffuse + j, Vector4f(c.r * b, c.g * b, c.b * b, light.GetColor().a * b));
    }
    if (count > 0) {
        values.SetVectorParam(idx.lightPosX, posX);
        values.SetVectorParam(idx.lightPosY, posY);
        values.SetVectorParam(idx.lightPosZ, posZ);
        values.SetVectorParam(idx.lightAtten, atten);
        EnableGlobalShaderKeyword(GetVertexLightKeyword());
    } else {
        DisableGlobalShaderKeyword(GetVertexLightKeyword());
    }

    if (const CulledLight* main = setup.mainLight) {
        const Light& light = *main->light;
        const Vector3f d = light.GetDirectionTowardsLight();
        values.SetVectorParam(kShaderVecWorldSpaceLightPos0, Vector4f(d.x, d.y, d.z, 0.f));
        light.ComputeLightMatrix(light.GetWorldToLocalMatrix(), &values.GetWritableMatrixParam(kShaderMatLightMatrix));
        light.ApplyKeyword();
        light.ApplyShaderProperties(1.f);
    } else {
        values.SetVectorParam(kShaderVecLightColor0, Vector4f(0.f, 0.f, 0.f, 0.f));
    }
}

void SetupForwardAddLight(const Light& light, float fade) {
    if (!IsGfxDevicePresent()) return;
    BuiltinShaderParamValues& values = GetGfxDevice().GetBuiltinParamValues();
    if (light.GetType() == kLightDirectional) {
        const Vector3f d = light.GetDirectionTowardsLight();
        values.SetVectorParam(kShaderVecWorldSpaceLightPos0, Vector4f(d.x, d.y, d.z, 0.f));
    } else {
        const Vector3f p = light.GetWorldPosition();
        values.SetVectorParam(kShaderVecWorldSpaceLightPos0, Vector4f(p.x, p.y, p.z, 1.f));
    }
    light.ComputeLightMatrix(light.GetWorldToLocalMatrix(), &values.GetWritableMatrixParam(kShaderMatLightMatrix));
    light.ApplyKeyword();
    light.ApplyShaderProperties(fade);
}

void SetupVertexLitLights(int count, const CulledLight* const* lights) {
    const int m = std::min(count, GetGraphicsCaps().fixedFunctionLightLimit);
    for (int i = 0; i < m; ++i) lights[i]->light->ApplyFixedFunctionLight(i, lights[i]->intensityFade);
    if (IsGfxDevicePresent()) GetGfxDevice().DisableLights(m);
}
