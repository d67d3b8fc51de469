#include "tests/Game/GifFixtures.h"

#include <gif_lib.h>

#include <cstring>
#include <stdexcept>

namespace giftest {

Bytes PackCodes(const std::vector<std::pair<int, int>>& codesAndSizes) {
    Bytes out;
    int64_t bit = 0;
    for (const auto& [code, size] : codesAndSizes)
        for (int k = 0; k < size; ++k, ++bit) {
            if (bit / 8 >= int64_t(out.size())) out.push_back(0);
            if ((code >> k) & 1) out[size_t(bit / 8)] |= uint8_t(1 << (bit % 8));
        }
    return out;
}

Bytes Header(const char* version, uint16_t width, uint16_t height, int tableEntries, uint8_t background) {
    Bytes out = {'G', 'I', 'F', uint8_t(version[0]), uint8_t(version[1]), uint8_t(version[2])};
    out.insert(out.end(), {uint8_t(width), uint8_t(width >> 8), uint8_t(height), uint8_t(height >> 8)});
    int bits = 0;
    while (tableEntries > 0 && (2 << bits) < tableEntries) ++bits;
    out.push_back(tableEntries > 0 ? uint8_t(0x80 | 0x70 | bits) : 0x70);
    out.push_back(background);
    out.push_back(0);
    for (int i = 0; i < (tableEntries > 0 ? 2 << bits : 0); ++i)
        out.insert(out.end(), {uint8_t(i * 16), uint8_t(i * 16), uint8_t(i * 16)});
    return out;
}

Bytes GraphicControl(int disposal, int delay, int transparentIndex) {
    const uint8_t packed = uint8_t((disposal & 7) << 2 | (transparentIndex >= 0 ? 1 : 0));
    return {0x21, 0xF9, 4, packed, uint8_t(delay), uint8_t(delay >> 8),
            uint8_t(transparentIndex >= 0 ? transparentIndex : 0), 0};
}

Bytes ImageBlock(uint16_t left, uint16_t top, uint16_t width, uint16_t height, uint8_t minimumCodeSize,
                 const Bytes& data, bool interlace) {
    Bytes out = {0x2C, uint8_t(left), uint8_t(left >> 8), uint8_t(top), uint8_t(top >> 8), uint8_t(width),
                 uint8_t(width >> 8), uint8_t(height), uint8_t(height >> 8), uint8_t(interlace ? 0x40 : 0),
                 minimumCodeSize};
    for (size_t at = 0; at < data.size(); at += 255) {
        const size_t n = std::min<size_t>(255, data.size() - at);
        out.push_back(uint8_t(n));
        out.insert(out.end(), data.begin() + long(at), data.begin() + long(at + n));
    }
    out.push_back(0);
    return out;
}

Bytes LoopExtension(uint16_t loops) {
    Bytes out = {0x21, 0xFF, 11, 'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    out.insert(out.end(), {3, 1, uint8_t(loops), uint8_t(loops >> 8), 0});
    return out;
}

Bytes LiteralCodes(const std::vector<uint8_t>& indices) {
    std::vector<std::pair<int, int>> codes;
    for (uint8_t index : indices) {
        codes.push_back({4, 3});
        codes.push_back({index, 3});
    }
    codes.push_back({5, 3});
    return PackCodes(codes);
}

Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
}

sr::Ref<sr::Array<uint8_t>> ToArray(const Bytes& bytes) {
    sr::Ref<sr::Array<uint8_t>> array = sr::Array<uint8_t>::New(int32_t(bytes.size()));
    if (!bytes.empty()) std::memcpy(array->Data(), bytes.data(), bytes.size());
    return array;
}

namespace {

ColorMapObject* MapOf(const std::vector<Colour>& colours) {
    if (colours.empty()) return nullptr;
    std::vector<GifColorType> entries;
    for (const Colour& c : colours) entries.push_back(GifColorType{c.r, c.g, c.b});
    return GifMakeMapObject(int(entries.size()), entries.data());
}

void Check(int status, const char* what) {
    if (status != GIF_OK) throw std::runtime_error(std::string("gif library: ") + what);
}

}  // namespace

Bytes EncodeWithLibrary(const Animation& animation) {
    Bytes out;
    int error = 0;
    GifFileType* gif = EGifOpen(&out,
                                [](GifFileType* file, const GifByteType* data, int length) {
                                    auto* sink = static_cast<Bytes*>(file->UserData);
                                    sink->insert(sink->end(), data, data + length);
                                    return length;
                                },
                                &error);
    if (!gif) throw std::runtime_error("gif library: open");
    EGifSetGifVersion(gif, true);
    ColorMapObject* global = MapOf(animation.table);
    Check(EGifPutScreenDesc(gif, animation.width, animation.height, 8, animation.background, global), "screen");
    if (animation.loops >= 0) {
        Check(EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE), "leader");
        Check(EGifPutExtensionBlock(gif, 11, "NETSCAPE2.0"), "identifier");
        const uint8_t loop[3] = {1, uint8_t(animation.loops), uint8_t(animation.loops >> 8)};
        Check(EGifPutExtensionBlock(gif, 3, loop), "loop");
        Check(EGifPutExtensionTrailer(gif), "trailer");
    }
    for (const Frame& frame : animation.frames) {
        if (frame.delay >= 0) {
            GraphicsControlBlock control{frame.disposal, false, frame.delay, frame.transparent};
            GifByteType extension[4];
            EGifGCBToExtension(&control, extension);
            Check(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension), "graphic control");
        }
        ColorMapObject* local = MapOf(frame.localTable);
        Check(EGifPutImageDesc(gif, frame.left, frame.top, frame.width, frame.height, frame.interlace, local), "image");
        GifFreeMapObject(local);
        std::vector<int> rows;
        if (frame.interlace) {
            for (auto [start, step] : {std::pair{0, 8}, {4, 8}, {2, 4}, {1, 2}})
                for (int y = start; y < frame.height; y += step) rows.push_back(y);
        } else {
            for (int y = 0; y < frame.height; ++y) rows.push_back(y);
        }
        for (int y : rows) {
            std::vector<GifPixelType> line(frame.pixels.begin() + y * frame.width,
                                           frame.pixels.begin() + (y + 1) * frame.width);
            Check(EGifPutLine(gif, line.data(), frame.width), "line");
        }
    }
    GifFreeMapObject(global);
    Check(EGifCloseFile(gif, &error), "close");
    return out;
}

std::vector<std::vector<uint8_t>> DecodeWithLibrary(const Bytes& bytes, int* loops) {
    struct Reader {
        const Bytes* bytes;
        size_t at = 0;
    } reader{&bytes};
    int error = 0;
    GifFileType* gif = DGifOpen(&reader,
                                [](GifFileType* file, GifByteType* data, int length) {
                                    auto* r = static_cast<Reader*>(file->UserData);
                                    const int n = int(std::min<size_t>(size_t(length), r->bytes->size() - r->at));
                                    std::memcpy(data, r->bytes->data() + r->at, size_t(n));
                                    r->at += size_t(n);
                                    return n;
                                },
                                &error);
    if (!gif) throw std::runtime_error("gif library: open for reading");
    if (DGifSlurp(gif) != GIF_OK) {
        DGifCloseFile(gif, &error);
        throw std::runtime_error("gif library: the file does not decode");
    }
    std::vector<std::vector<uint8_t>> images;
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage& image = gif->SavedImages[i];
        images.emplace_back(image.RasterBits,
                            image.RasterBits + size_t(image.ImageDesc.Width) * size_t(image.ImageDesc.Height));
    }
    if (loops) {
        // Extensions written before an image are kept with that image.
        *loops = -1;
        auto scan = [loops](const ExtensionBlock* blocks, int count) {
            for (int i = 0; i + 1 < count; ++i)
                if (blocks[i].Function == APPLICATION_EXT_FUNC_CODE && blocks[i].ByteCount == 11 &&
                    std::memcmp(blocks[i].Bytes, "NETSCAPE2.0", 11) == 0 && blocks[i + 1].ByteCount >= 3)
                    *loops = blocks[i + 1].Bytes[1] | (blocks[i + 1].Bytes[2] << 8);
        };
        scan(gif->ExtensionBlocks, gif->ExtensionBlockCount);
        for (int i = 0; i < gif->ImageCount; ++i)
            scan(gif->SavedImages[i].ExtensionBlocks, gif->SavedImages[i].ExtensionBlockCount);
    }
    DGifCloseFile(gif, &error);
    return images;
}

Bytes ThreeColoursGif() {
    // Header: 8 x 8, a global table of four entries (red, green, blue, black).
    Bytes out = {'G', 'I', 'F', '8', '9', 'a', 8, 0, 8, 0, 0xF1, 3, 0};
    out.insert(out.end(), {255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0});
    out = Join({out, LoopExtension(0)});
    for (uint8_t colour = 0; colour < 3; ++colour)
        out = Join({out, GraphicControl(1, 50), ImageBlock(0, 0, 8, 8, 2, LiteralCodes(std::vector<uint8_t>(64, colour)))});
    out.push_back(0x3B);
    return out;
}

}  // namespace giftest
