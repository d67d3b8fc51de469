// Fonts, textures and devices for the font tests.
#pragma once
#include <algorithm>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Runtime/Core/Logging/LogCapture.h"
#include "Runtime/Core/Objects/ClassIDs.h"
#include "Runtime/Core/Objects/Object.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/Null/GfxDeviceNull.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Text/Font.h"

inline int CountMessage(const LogCapture& log, const std::string& text) {
    int count = 0;
    for (const std::string& message : log.Messages()) count += message == text;
    return count;
}

inline std::string FreeFontPath(const char* file) { return std::string(ORVAN_FONT_DIR) + "/" + file; }

inline Font::FontData ReadFontFile(const char* file = "LiberationSans-Regular.ttf") {
    std::ifstream in(FreeFontPath(file), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Font::FontData(bytes.begin(), bytes.end());
}

// An object of a class made through the class registry, destroyed with the
// scope.
template <class T>
struct ObjectScope {
    T* object = nullptr;
    explicit ObjectScope(int classID) {
        Object* made = Object::CreateByClassID(classID);
        object = dynamic_cast<T*>(made);
        if (!object && made) DestroySingleObject(made);
    }
    ~ObjectScope() {
        if (object) DestroySingleObject(object);
    }
    T& operator*() const { return *object; }
    T* operator->() const { return object; }
};

// A dynamic font over font data with its own texture.
struct DynamicFontScope {
    ObjectScope<Font> font{kClassFont};
    ObjectScope<Texture2D> texture{kClassTexture2D};
    explicit DynamicFontScope(int size = 16, const Font::FontData& data = ReadFontFile(), bool load = true) {
        font->SetConvertCase(Font::kDynamicFont);
        font->SetFontSize(size);
        font->SetFontNames({EngineString("Liberation Sans")});
        font->SetFontData(data);
        font->SetTexture(PPtr<Texture>(texture.object));
        if (load) font->OnAfterLoad(0);
    }
};

// The device limit and texture update path for one test.
struct CapsScope {
    GraphicsCaps saved = GetGraphicsCaps();
    CapsScope(int sizeLimit, bool throughImage) {
        GetGraphicsCaps().textureSizeLimit = sizeLimit;
        GetGraphicsCaps().updatesTexturesThroughImage = throughImage;
    }
    ~CapsScope() {
        GetGraphicsCaps().textureSizeLimit = saved.textureSizeLimit;
        GetGraphicsCaps().updatesTexturesThroughImage = saved.updatesTexturesThroughImage;
    }
};

// A device that keeps the rectangles uploaded into textures, a whole
// texture's upload as its full rectangle, each with whether it was all zero.
class UploadCaptureDevice : public GfxDeviceNull {
public:
    struct Upload {
        int x, y, width, height;
        bool zero = false;
    };
    void UploadTextureSubData2D(TextureID, const uint8_t* data, int size, int, int x, int y, int width, int height,
                                TextureFormat, TextureColorSpace) override {
        uploads.push_back(Upload{x, y, width, height, AllZero(data, size)});
    }
    void UploadTexture2D(TextureID, TextureDimension, const uint8_t* data, int size, int width, int height,
                         TextureFormat, int, uint32_t, int, TextureUsageMode, TextureColorSpace) override {
        uploads.push_back(Upload{0, 0, width, height, AllZero(data, size)});
    }
    std::vector<Upload> uploads;

private:
    static bool AllZero(const uint8_t* data, int size) {
        return data != nullptr && std::all_of(data, data + std::max(size, 0), [](uint8_t b) { return b == 0; });
    }
};

struct DeviceScope {
    GfxDevice* previous = IsGfxDevicePresent() ? &GetGfxDevice() : nullptr;
    UploadCaptureDevice device;
    DeviceScope() { SetGfxDevice(&device); }
    ~DeviceScope() { SetGfxDevice(previous); }
};
