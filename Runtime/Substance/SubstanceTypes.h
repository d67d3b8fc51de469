#pragma once
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Platform/ProcTex/ProcTexKit.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Graphics/Texture2D.h"

class ProceduralMaterial;
class ProceduralTexture;
class Image;

// One input value: up to four components (integers kept as floats) or a texture.
struct SubstanceValue {
    float scalar[4] = {0, 0, 0, 0};
    PPtr<Texture2D> texture;

    static const char* GetTypeString() { return "SubstanceValue"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(scalar[0], "scalar[0]");
        transfer.Transfer(scalar[1], "scalar[1]");
        transfer.Transfer(scalar[2], "scalar[2]");
        transfer.Transfer(scalar[3], "scalar[3]");
        transfer.Transfer(texture, "texture");
    }
};

struct SubstanceEnumItem {
    int value = 0;
    std::string text;

    static const char* GetTypeString() { return "SubstanceEnumItem"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(value, "value");
        transfer.Transfer(text, "text");
    }
};

// The 16 bytes naming a material's output-cache entry.
struct SubstanceHash {
    uint8_t bytes[16] = {};

    static const char* GetTypeString() { return "Hash128"; }
    static constexpr bool kMightContainPPtr = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        static const char* const kNames[16] = {"bytes[0]",  "bytes[1]",  "bytes[2]",  "bytes[3]",
                                               "bytes[4]",  "bytes[5]",  "bytes[6]",  "bytes[7]",
                                               "bytes[8]",  "bytes[9]",  "bytes[10]", "bytes[11]",
                                               "bytes[12]", "bytes[13]", "bytes[14]", "bytes[15]"};
        for (int i = 0; i < 16; ++i) transfer.Transfer(bytes[i], kNames[i]);
    }
};

// Input flags.
enum : uint32_t {
    kInputNoHint = 0x1,
    kInputChanged = 0x2,
    kInputHintOnce = 0x4,
    kInputNeedsApply = 0x8,
    kInputClamp = 0x10,
};

struct SubstanceInput {
    std::string name;
    std::string label;
    std::string group;
    int type = 0;  // 7 enumeration, 8 texture
    SubstanceValue value;
    int internalType = 0;
    uint32_t internalIndex = 0;
    uint32_t internalIdentifier = 0;
    uint32_t shuffledIdentifier = 0;  // runtime
    std::vector<std::string> componentLabels;
    float minimum = 0, maximum = 0, step = 0;
    uint32_t flags = 0;
    std::set<uint32_t> alteredTexturesUID;
    std::vector<SubstanceEnumItem> enumValues;

    static const char* GetTypeString() { return "SubstanceInput"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

// Components of a kit input type; 0 for images and unknown types.
int GetSubstanceComponentCount(int internalType);
inline bool IsIntegerSubstanceType(int internalType) {
    return internalType == 4 || internalType == 8 || internalType == 9 || internalType == 10;
}

// The kit's retrieved-output record.
using SubstanceOutputData = proctex::OutputRecord;

// The record the materials of one link batch share.
struct SubstancePackageHandle {
    uint8_t* linkedData = nullptr;
    size_t linkedSize = 0;
    proctex::Handle* handle = nullptr;
    int refCount = 0;
    // The bytes are the archive's stored block (bit 0x80 linked and saved);
    // a private copy made when saving failed is freed with the record.
    bool archiveOwned = false;
};

// One image input of a material.
struct SubstanceImageSlot {
    PPtr<Texture2D> texture;
    Image* image = nullptr;
    proctex::ImageRecord record{};
    uint16_t* wideBuffer = nullptr;
};

using SubstanceOutputs = std::map<ProceduralTexture*, SubstanceOutputData>;

// m_Flags bits of a procedural material.
enum : uint32_t {
    kProceduralClearedOnRead = 0x1,
    kProceduralAnimated = 0x4,
    kProceduralCloneShares = 0x8,
    kProceduralFixedSizeAndSeed = 0x20,
    kProceduralGenerateOnce = 0x40,
    kProceduralKeepLinked = 0x80,
    kProceduralFailed = 0x800,
    kProceduralKeepPixels = 0x1000,
    kProceduralLastOfBatch = 0x2000,
    kProceduralUnregistered = 0x4000,
    kProceduralCached = 0x8000,
    kProceduralInputsChanged = 0x10000,
};

// The after-load mode bit set when the threaded part of the load already ran.
constexpr int kAfterLoadThreadedPartDone = 0x2;
