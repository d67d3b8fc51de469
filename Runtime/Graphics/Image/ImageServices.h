#pragma once
#include <cstdint>

// What the image library asks of the application shell: the CPU decoder of
// compressed formats the device cannot sample, and the half-float
// conversions. The shell installs its object at start-up; until then (and
// after SetImageServices(nullptr)) a default answers: no decoder, and
// half conversions computed here with the same results.
class IImageServices {
public:
    virtual ~IImageServices() = default;
    // Decodes a compressed image into 8-bit RGBA rows of destinationWidth
    // pixels. False, writing nothing, for a format it does not handle.
    virtual bool DecompressTextureImage(int format, int width, int height, const uint8_t* source,
                                        int destinationWidth, int destinationHeight, uint8_t* destination);
    // binary16 bits to binary32 bits (denormals become normal floats).
    virtual uint32_t HalfToFloatBits(uint16_t half);
    // binary32 bits to binary16 bits, the dropped bits rounded half up.
    virtual uint16_t FloatToHalfBits(uint32_t floatBits);
};

IImageServices& GetImageServices();
void SetImageServices(IImageServices* services);

// The default conversions, for services that keep them.
uint32_t DefaultHalfToFloatBits(uint16_t half);
uint16_t DefaultFloatToHalfBits(uint32_t floatBits);
