// The computation of one job on the worker thread: pushes changed inputs
// and the outputs to produce, runs the kit, answers its image requests.
#include <cmath>
#include <cstring>

#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Graphics/Image/Image.h"
#include "Runtime/Substance/ProceduralCache.h"
#include "Runtime/Substance/ProceduralMaterial.h"
#include "Runtime/Substance/ProceduralTexture.h"
#include "Runtime/Substance/SubstanceSystem.h"

bool ProceduralMaterial::ComputeOutputs(SubstanceJob& job) {
    if (m_Flags & kProceduralFailed) return true;
    std::set<uint32_t> loaded;
    if (LoadOutputsFromCache(*this, loaded)) {
        for (SubstanceInput& input : m_Inputs) input.flags &= ~uint32_t(kInputNeedsApply);
        return true;
    }
    SubstanceSystem* system = GetSubstanceSystem();
    if (system) system->SetBudgetForCurrentJob();
    proctex::Handle* handle = GetSubstanceHandle();
    if (!handle) return true;
    bool changed = false;
    std::set<uint32_t> outputs;
    ApplyInputs(changed, outputs, false);
    if (m_Flags & kProceduralKeepPixels)
        for (ProceduralTexture* texture : m_TexturePointers)
            if (texture) outputs.insert(texture->GetPackageOutputID());
    ApplyOutputs(changed, outputs, false, loaded);
    ApplyInputs(changed, outputs, true);
    ApplyOutputs(changed, outputs, true, loaded);
    if ((m_Flags & kProceduralKeepPixels) || changed) {
        if (proctex::Start(handle, 0) != proctex::kOk)
            ErrorStringObject("Failed to start substance computation", GetInstanceID());
        proctex::Flush(handle);
        SaveOutputsToCache(*this, job.outputs, loaded);
        return true;
    }
    proctex::Flush(handle);
    return false;
}

void ProceduralMaterial::ApplyInputs(bool& changed, std::set<uint32_t>& outputs, bool hintPass) {
    proctex::Handle* handle = GetSubstanceHandle();
    size_t imageIndex = 0;
    for (SubstanceInput& input : m_Inputs) {
        const bool isImage = input.internalType == proctex::kImage;
        const size_t n = imageIndex;
        if (isImage) ++imageIndex;
        if ((m_Flags & kProceduralFixedSizeAndSeed) && (input.name == "$outputsize" || input.name == "$randomseed"))
            continue;
        if (hintPass) {
            if (input.flags & (kInputChanged | kInputHintOnce)) {
                if (!(input.flags & kInputNoHint) &&
                    proctex::PushInput(handle, proctex::kPushHint, input.internalIndex, input.internalType, nullptr,
                                       nullptr) != proctex::kOk)
                    ErrorStringObject("Failed to apply substance input as hint", GetInstanceID());
                changed = true;
                input.flags &= ~uint32_t(kInputChanged);
            }
            if (input.flags & kInputNeedsApply) {
                changed = true;
                input.flags &= ~uint32_t(kInputNeedsApply);
            }
            continue;
        }
        if (!(input.flags & (kInputChanged | kInputNeedsApply))) continue;
        int result = proctex::kOk;
        bool pushed = true;
        if (input.internalType >= 0 && input.internalType <= 3) {
            result = proctex::PushInput(handle, 0, input.internalIndex, input.internalType, input.value.scalar, nullptr);
        } else if (IsIntegerSubstanceType(input.internalType)) {
            int32_t values[4];
            for (int c = 0; c < 4; ++c) values[c] = int32_t(input.value.scalar[c]);
            result = proctex::PushInput(handle, 0, input.internalIndex, input.internalType, values, nullptr);
        } else if (isImage) {
            if (n < m_ImageSlots.size()) {
                result = proctex::PushInput(handle, 0, input.internalIndex, input.internalType,
                                            &m_ImageSlots[n].record, nullptr);
            } else {
                ErrorStringObject("failed to apply substance input image", GetInstanceID());
                pushed = false;
            }
        } else {
            ErrorStringObject("unsupported substance input type", GetInstanceID());
            pushed = false;
        }
        if (pushed && result != proctex::kOk) ErrorStringObject("Failed to apply substance input", GetInstanceID());
        outputs.insert(input.alteredTexturesUID.begin(), input.alteredTexturesUID.end());
    }
}

void ProceduralMaterial::ApplyOutputs(bool& changed, std::set<uint32_t>& outputs, bool hintPass,
                                      const std::set<uint32_t>& loaded) {
    if (!hintPass)
        for (ProceduralTexture* texture : m_TexturePointers)
            if (texture && texture->GetShownWidth() == 0) {
                outputs.insert(texture->GetPackageOutputID());
                changed = true;
            }
    SubstanceSystem* system = GetSubstanceSystem();
    if (system) system->GetOutputMap().clear();
    std::vector<uint32_t> list;
    for (ProceduralTexture* texture : m_TexturePointers) {
        if (!texture) continue;
        const uint32_t id = texture->GetPackageOutputID();
        if (!outputs.count(id) || loaded.count(id)) continue;
        if (system) system->GetOutputMap()[texture->GetCurrentOutputID()] = texture;
        list.push_back(texture->GetCurrentOutputID());
    }
    if (list.empty()) {
        outputs.clear();
        changed = false;
        return;
    }
    if (proctex::PushOutputs(GetSubstanceHandle(), hintPass ? 0x802u : 0x2u, list.data(), unsigned(list.size()),
                             nullptr) != proctex::kOk)
        ErrorStringObject("Failed to apply substance texture outputs", GetInstanceID());
}

namespace {

struct KitImageFormat {
    int code;
    int engineFormat;
    int wideChannels;  // 0: no 16-bit buffer
};
const KitImageFormat kKitImageFormats[] = {{0, 4, 0},  {1, 10, 0}, {8, 3, 0},  {9, 11, 0},
                                           {12, 1, 0}, {16, 4, 4}, {17, 12, 0}, {24, 3, 3}};

}  // namespace

void ProceduralMaterial::ApplyTextureInput(unsigned kitInputIndex, proctex::ImageRecord& request) {
    size_t n = 0;
    bool found = false;
    for (const SubstanceInput& input : m_Inputs) {
        if (input.internalIndex == kitInputIndex) {
            found = true;
            break;
        }
        if (input.internalType == proctex::kImage) ++n;
    }
    if (!found || n >= m_ImageSlots.size()) {
        ErrorStringObject("Failed to push Substance texture input", GetInstanceID());
        return;
    }
    const KitImageFormat* format = nullptr;
    for (const KitImageFormat& f : kKitImageFormats)
        if (f.code == request.requestedFormat) format = &f;
    if (!format) {
        ErrorStringObject("Failed to push Substance texture input : unsupported format", GetInstanceID());
        return;
    }
    SubstanceImageSlot& slot = m_ImageSlots[n];
    const int width = int(request.requestedWidth), height = int(request.requestedHeight);
    if (!slot.image || slot.record.requestedWidth != request.requestedWidth ||
        slot.record.requestedHeight != request.requestedHeight ||
        slot.record.requestedFormat != request.requestedFormat) {
        void* pixels = slot.record.pixels;
        std::memcpy(&slot.record, &request, sizeof(request));
        slot.record.pixels = pixels;
        slot.record.width = uint16_t(request.requestedWidth);
        slot.record.height = uint16_t(request.requestedHeight);
        slot.record.format = request.requestedFormat;
        slot.record.reserved0 = 0;
        slot.record.flags = request.requestedFlags;
        if (!slot.image) slot.image = new Image();
        slot.image->SetImageSize(width, height, TextureFormat(format->engineFormat), false);
        FreeWithLabel(slot.wideBuffer, kMemSubstance);
        slot.wideBuffer = nullptr;
        if (format->wideChannels) {
            const size_t bytes = size_t(width) * size_t(height) * size_t(format->wideChannels) * 2;
            slot.wideBuffer = static_cast<uint16_t*>(MallocWithLabel(bytes, 16, kMemSubstance, 0, "", __LINE__));
            if (!slot.wideBuffer) {
                ErrorString("Could not allocate memory for textureInput.buffer (ApplyTextureInput)");
                return;
            }
            slot.record.pixels = slot.wideBuffer;
        } else {
            slot.record.pixels = slot.image->GetImageData();
        }
    }
    Image& image = *slot.image;
    Texture2D* texture = slot.texture.Get();
    if (!texture) {
        image.ClearImage(ColorRGBA32::FromColorRGBA(0.f, 0.f, 0.f, 0.f), 3);
    } else if (texture->ExtractImage(&image, 0)) {
        image.FlipImageY();
    } else {
        ErrorStringObject("Incorrect ProceduralMaterial input", GetInstanceID());
        if (texture->GetRawImageData())
            ErrorStringObject("ProceduralMaterial: Texture input is compressed in undecompressable format, you should "
                              "switch it to RAW, then reimport the material",
                              texture->GetInstanceID());
        else
            ErrorStringObject("ProceduralMaterial: Unexpected error (Texture input is not in RAM), try a reimport",
                              texture->GetInstanceID());
        image.ClearImage(ColorRGBA32::FromColorRGBA(1.f, 0.f, 0.f, 1.f), 3);
    }
    if (format->wideChannels && slot.wideBuffer && image.GetImageData()) {
        const size_t count = size_t(width) * size_t(height) * size_t(format->wideChannels);
        const uint8_t* bytes = image.GetImageData();
        for (size_t i = 0; i < count; ++i) slot.wideBuffer[i] = uint16_t(bytes[i] * 257);
    }
}

void ProceduralMaterial::ReleaseTextureInputs() {
    for (SubstanceImageSlot& slot : m_ImageSlots) {
        delete slot.image;
        slot.image = nullptr;
    }
}
