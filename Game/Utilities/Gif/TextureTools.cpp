#include "Game/Utilities/Gif/TextureTools.h"

#include <memory>
#include <string>

#include "Platform/ScriptRuntime/Exception.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/ScriptBehaviour.h"

using namespace OrvanEngine;

namespace Game {

namespace {

void ToolLog(int32_t level, const std::string& text) { Debug::Internal_Log(level, System::String::FromUtf8(text), nullptr); }
void Info(const std::string& text) { ToolLog(Debug::kLogLevel, text); }
void Warning(const std::string& text) { ToolLog(Debug::kWarningLevel, text); }
void Error(const std::string& text) { ToolLog(Debug::kErrorLevel, text); }

// A byte of the input; past its end the array's out-of-range error.
uint8_t At(const GifBytes& bytes, int32_t index) { return (*bytes)[index]; }

uint16_t U16(const GifBytes& bytes, int32_t& position) {
    const uint16_t low = At(bytes, position);
    const uint16_t high = At(bytes, position + 1);
    position += 2;
    return uint16_t(low | (high << 8));
}

// An element of a table or list, or the out-of-range error.
template<class T>
const T& Checked(const std::vector<T>& items, int64_t index) {
    if (index < 0 || index >= int64_t(items.size()))
        throw sr::Error<System::IndexOutOfRangeException>("Index was outside the bounds of the array.");
    return items[size_t(index)];
}

void ReadColorTable(const GifBytes& bytes, int32_t& position, int32_t size, std::optional<GifColorTable>& table) {
    table.emplace();
    table->reserve(size_t(size));
    for (int32_t i = 0; i < size; ++i) {
        table->push_back(GifColor{At(bytes, position), At(bytes, position + 1), At(bytes, position + 2)});
        position += 3;
    }
}

void ReadSubBlocks(const GifBytes& bytes, int32_t& position, std::optional<std::vector<GifSubBlock>>& blocks) {
    for (;;) {
        const uint8_t size = At(bytes, position++);
        if (size == 0) return;
        GifSubBlock block;
        block.blockSize = size;
        block.data.resize(size);
        for (int32_t i = 0; i < size; ++i) block.data[size_t(i)] = At(bytes, position + i);
        position += size;
        if (!blocks) blocks.emplace();
        blocks->push_back(std::move(block));
    }
}

std::string TextOf(const uint8_t* bytes, size_t count) { return std::string(reinterpret_cast<const char*>(bytes), count); }

OrvanEngine::Color ColorOf(const GifColor& entry, float alpha) {
    return OrvanEngine::Color(entry[0] / 255.f, entry[1] / 255.f, entry[2] / 255.f, alpha);
}

std::string CodeReport(const char* caption, int64_t bitPosition, int32_t codeSize, int32_t code, int32_t dictionarySize) {
    return std::string(caption) + " Bit position: " + std::to_string(bitPosition) + ", code size: " +
           std::to_string(codeSize) + ", code: " + std::to_string(code) + ", dictionary size: " +
           std::to_string(dictionarySize);
}

}  // namespace

// ---- the file model ----

std::string GifFile::SignatureText() const { return TextOf(signature.data(), signature.size()); }
std::string GifFile::VersionText() const { return TextOf(version.data(), version.size()); }
std::string GifApplicationExtension::IdentifierText() const { return TextOf(identifier.data(), identifier.size()); }
std::string GifApplicationExtension::AuthenticationCodeText() const {
    return TextOf(authenticationCode.data(), authenticationCode.size());
}

int32_t GifApplicationExtension::LoopCount() const {
    if (!subBlocks || subBlocks->empty()) return 0;
    const std::vector<uint8_t>& first = subBlocks->front().data;
    if (first.size() < 3 || first[0] != 1) return 0;
    return int32_t(first[1] | (first[2] << 8));
}

void GifFile::LogSummary() const {
    Info("GIF signature and version: " + SignatureText() + " / " + VersionText());
    Info("GIF logical screen: " + std::to_string(logicalScreenWidth) + " x " + std::to_string(logicalScreenHeight));
    Info("GIF images: " + std::to_string(images ? images->size() : 0));
    Info("GIF loop count: " + std::to_string(applicationExtension.LoopCount()));
    Info("GIF application identifier: " + applicationExtension.IdentifierText());
    Info("GIF application authentication code: " + applicationExtension.AuthenticationCodeText());
}

// ---- parsing ----

bool TextureTools::ParseGif(const GifBytes& bytes, GifFile& gif, bool debugLog) {
    if (debugLog) Info("GIF decoding started.");
    if (!bytes || bytes->Length() == 0) {
        Error("GIF decoding failed: the input is empty.");
        return false;
    }
    int32_t position = 0;
    if (!ParseHeader(bytes, position, gif)) {
        Error("GIF decoding failed: the header could not be parsed.");
        return false;
    }
    if (!ParseBlocks(bytes, position, gif)) {
        Error("GIF decoding failed: the blocks could not be parsed.");
        return false;
    }
    if (debugLog) {
        gif.LogSummary();
        Info("GIF decoding finished.");
    }
    return true;
}

bool TextureTools::ParseHeader(const GifBytes& bytes, int32_t& position, GifFile& gif) {
    static const char kSignature[] = "GIF";
    for (int32_t i = 0; i < 3; ++i)
        if (At(bytes, i) != uint8_t(kSignature[i])) {
            Error("GIF header: the signature is not \"GIF\".");
            return false;
        }
    const uint8_t v0 = At(bytes, 3), v1 = At(bytes, 4), v2 = At(bytes, 5);
    if (!(v0 == '8' && (v1 == '7' || v1 == '9') && v2 == 'a')) {
        Error("GIF header: the version is neither 87a nor 89a.");
        return false;
    }
    for (int32_t i = 0; i < 3; ++i) {
        gif.signature[size_t(i)] = At(bytes, i);
        gif.version[size_t(i)] = At(bytes, 3 + i);
    }
    position = 6;
    gif.logicalScreenWidth = U16(bytes, position);
    gif.logicalScreenHeight = U16(bytes, position);
    const uint8_t packed = At(bytes, 10);
    gif.globalColorTableFlag = (packed & 0x80) != 0;
    gif.colorResolution = ((packed >> 4) & 7) + 1;
    gif.sortFlag = (packed & 0x08) != 0;
    gif.globalColorTableSize = 1 << ((packed & 7) + 1);
    gif.backgroundColorIndex = At(bytes, 11);
    gif.pixelAspectRatio = At(bytes, 12);
    position = 13;
    if (gif.logicalScreenWidth > kMaxGifSide || gif.logicalScreenHeight > kMaxGifSide) {
        Error("GIF header: the logical screen is larger than 4096 x 4096 pixels.");
        return false;
    }
    if (gif.globalColorTableFlag) ReadColorTable(bytes, position, gif.globalColorTableSize, gif.globalColorTable);
    return true;
}

bool TextureTools::ParseBlocks(const GifBytes& bytes, int32_t& position, GifFile& gif) {
    try {
        int32_t previousStart = 0;
        for (;;) {
            const int32_t start = position;
            const uint8_t kind = At(bytes, position);
            if (kind == 0x3B) break;
            if (kind == 0x2C) {
                ParseImage(bytes, position, gif);
            } else if (kind == 0x21) {
                switch (At(bytes, position + 1)) {
                    case 0xF9: ParseGraphicControl(bytes, position, gif); break;
                    case 0xFE: ParseComment(bytes, position, gif); break;
                    case 0x01: ParsePlainText(bytes, position, gif); break;
                    case 0xFF: ParseApplicationExtension(bytes, position, gif); break;
                    default: break;
                }
            }
            if (start == previousStart) {
                Error("GIF blocks: no progress at byte " + std::to_string(start) + ", an unknown block.");
                return false;
            }
            previousStart = start;
        }
        gif.trailer = At(bytes, position);
        ++position;
        return true;
    } catch (const sr::ScriptError& error) {
        Error(error.what());
        return false;
    }
}

void TextureTools::ParseImage(const GifBytes& bytes, int32_t& position, GifFile& gif) {
    GifImage image;
    image.imageSeparator = At(bytes, position++);
    image.leftPosition = U16(bytes, position);
    image.topPosition = U16(bytes, position);
    image.width = U16(bytes, position);
    image.height = U16(bytes, position);
    if (image.width > kMaxGifSide || image.height > kMaxGifSide)
        throw sr::Error<System::ArgumentOutOfRangeException>("GIF image larger than 4096 x 4096 pixels.");
    const uint8_t packed = At(bytes, position++);
    image.localColorTableFlag = (packed & 0x80) != 0;
    image.interlaceFlag = (packed & 0x40) != 0;
    image.sortFlag = (packed & 0x20) != 0;
    image.localColorTableSize = 1 << ((packed & 7) + 1);
    if (image.localColorTableFlag) ReadColorTable(bytes, position, image.localColorTableSize, image.localColorTable);
    image.lzwMinimumCodeSize = At(bytes, position++);
    if (image.lzwMinimumCodeSize > kMaxMinimumCodeSize)
        throw sr::Error<System::ArgumentOutOfRangeException>("GIF image: LZW minimum code size above 11.");
    ReadSubBlocks(bytes, position, image.data);
    if (!gif.images) gif.images.emplace();
    gif.images->push_back(std::move(image));
}

void TextureTools::ParseGraphicControl(const GifBytes& bytes, int32_t& position, GifFile& gif) {
    GifGraphicControl control;
    control.extensionIntroducer = At(bytes, position);
    control.graphicControlLabel = At(bytes, position + 1);
    control.blockSize = At(bytes, position + 2);
    const uint8_t packed = At(bytes, position + 3);
    const uint16_t disposal = uint16_t((packed >> 2) & 7);
    control.disposalMethod = disposal >= 1 && disposal <= 3 ? disposal : 0;
    control.transparentColorFlag = (packed & 1) != 0;
    position += 4;
    control.delayTime = U16(bytes, position);
    control.transparentColorIndex = At(bytes, position);
    control.blockTerminator = At(bytes, position + 1);
    position += 2;
    if (!gif.graphicControls) gif.graphicControls.emplace();
    gif.graphicControls->push_back(control);
}

void TextureTools::ParseComment(const GifBytes& bytes, int32_t& position, GifFile& gif) {
    GifComment comment;
    comment.extensionIntroducer = At(bytes, position);
    comment.commentLabel = At(bytes, position + 1);
    position += 2;
    ReadSubBlocks(bytes, position, comment.subBlocks);
    if (!gif.comments) gif.comments.emplace();
    gif.comments->push_back(std::move(comment));
}

void TextureTools::ParsePlainText(const GifBytes& bytes, int32_t& position, GifFile& gif) {
    GifPlainText text;
    const int32_t introducer = position;
    text.extensionIntroducer = At(bytes, introducer);
    text.plainTextLabel = At(bytes, introducer + 1);
    text.blockSize = At(bytes, introducer + 2);
    // The text-grid bytes are passed over whatever the block size says.
    position = introducer + 15;
    ReadSubBlocks(bytes, position, text.subBlocks);
    if (!gif.plainTexts) gif.plainTexts.emplace();
    gif.plainTexts->push_back(std::move(text));
}

void TextureTools::ParseApplicationExtension(const GifBytes& bytes, int32_t& position, GifFile& gif) {
    GifApplicationExtension& extension = gif.applicationExtension;
    extension.extensionIntroducer = At(bytes, position);
    extension.extensionLabel = At(bytes, position + 1);
    extension.blockSize = At(bytes, position + 2);
    for (int32_t i = 0; i < 8; ++i) extension.identifier[size_t(i)] = At(bytes, position + 3 + i);
    for (int32_t i = 0; i < 3; ++i) extension.authenticationCode[size_t(i)] = At(bytes, position + 11 + i);
    position += 14;
    ReadSubBlocks(bytes, position, extension.subBlocks);
}

// ---- image data ----

std::vector<uint8_t> TextureTools::DecodeImageData(const GifImage& image) {
    if (!image.data) throw sr::Error<System::NullReferenceException>("The GIF image has no data sub-blocks.");
    std::vector<uint8_t> joined;
    for (const GifImageSubBlock& block : *image.data) joined.insert(joined.end(), block.data.begin(), block.data.end());
    std::vector<uint8_t> indices =
        LzwDecode(joined, image.lzwMinimumCodeSize, int64_t(image.width) * int64_t(image.height));
    return image.interlaceFlag ? Deinterlace(indices, image.width) : indices;
}

void TextureTools::ResetLzwDictionary(LzwDictionary& dictionary, int32_t minimumCodeSize, int32_t& codeSize,
                                      int32_t& clearCode, int32_t& endCode) {
    clearCode = 1 << minimumCodeSize;
    endCode = clearCode + 1;
    dictionary.entries.clear();
    for (int32_t k = 0; k <= endCode; ++k) dictionary.entries.push_back({uint8_t(k)});
    codeSize = minimumCodeSize + 1;
}

int32_t TextureTools::ReadCode(const std::vector<uint8_t>& data, int64_t startBit, int32_t bitCount) {
    std::vector<bool> bits(size_t(bitCount > 0 ? bitCount : 0));
    const int64_t total = int64_t(data.size()) * 8;
    for (int32_t i = 0; i < bitCount; ++i) {
        const int64_t bit = startBit + i;
        bits[size_t(i)] = bit < total && ((data[size_t(bit / 8)] >> (bit % 8)) & 1) != 0;
    }
    return BitsToInt(&bits);
}

int32_t TextureTools::BitsToInt(const std::vector<bool>* bits) {
    if (!bits) {
        Error("LZW: no bits to read a code from.");
        return 0;
    }
    if (bits->size() > 32) {
        Error("LZW: more than 32 bits for one code.");
        return 0;
    }
    uint32_t value = 0;
    for (size_t k = 0; k < bits->size(); ++k)
        if ((*bits)[k]) value |= uint32_t(1) << k;
    return int32_t(value);
}

std::vector<uint8_t> TextureTools::LzwDecode(const std::vector<uint8_t>& data, int32_t minimumCodeSize,
                                             int64_t neededSize) {
    if (minimumCodeSize < 0 || minimumCodeSize > kMaxMinimumCodeSize)
        throw sr::Error<System::ArgumentOutOfRangeException>("LZW minimum code size above 11.");
    if (neededSize < 0 || neededSize > kMaxGifSide * kMaxGifSide)
        throw sr::Error<System::ArgumentOutOfRangeException>("GIF image larger than 4096 x 4096 pixels.");
    LzwDictionary dictionary;
    int32_t codeSize = 0, clearCode = 0, endCode = 0;
    ResetLzwDictionary(dictionary, minimumCodeSize, codeSize, clearCode, endCode);
    std::vector<uint8_t> output(size_t(neededSize), 0);
    const int64_t totalBits = int64_t(data.size()) * 8;
    if (totalBits == 0) return output;

    int64_t bitPosition = 0;
    size_t outputPosition = 0;
    std::optional<std::vector<uint8_t>> previous;
    bool resetPending = false;
    for (;;) {
        if (resetPending) ResetLzwDictionary(dictionary, minimumCodeSize, codeSize, clearCode, endCode);
        const int32_t code = ReadCode(data, bitPosition, codeSize);
        if (code == clearCode) {
            resetPending = true;
            previous.reset();
            bitPosition += codeSize;
        } else if (code == endCode) {
            Warning(CodeReport("LZW: end code before the image was complete.", bitPosition, codeSize, code,
                               dictionary.Size()));
            return output;
        } else if (code >= dictionary.Size() && !previous) {
            Warning(CodeReport("LZW: a code not in the dictionary, skipped.", bitPosition, codeSize, code,
                               dictionary.Size()));
            resetPending = false;
            bitPosition += codeSize;
        } else {
            std::vector<uint8_t> entry;
            if (code < dictionary.Size()) {
                entry = dictionary.entries[size_t(code)];
            } else {
                entry = *previous;
                entry.push_back(previous->front());
            }
            for (uint8_t index : entry) {
                if (outputPosition >= output.size())
                    throw sr::Error<System::IndexOutOfRangeException>("LZW: more pixel data than the image holds.");
                output[outputPosition++] = index;
            }
            if (outputPosition == output.size()) return output;
            if (previous) {
                std::vector<uint8_t> added = *previous;
                added.push_back(entry.front());
                dictionary.entries.push_back(std::move(added));
            }
            bitPosition += codeSize;
            if (codeSize >= 3 && codeSize <= 11 && dictionary.Size() > (1 << codeSize) - 1) {
                ++codeSize;
                resetPending = false;
            } else if (codeSize == 12 && dictionary.Size() > 4095) {
                // A full dictionary resets before the next code unless that
                // code is the clear code itself.
                resetPending = ReadCode(data, bitPosition, 12) != clearCode;
            } else {
                resetPending = false;
            }
            previous = std::move(entry);
        }
        if (bitPosition >= totalBits) return output;
    }
}

std::vector<uint8_t> TextureTools::Deinterlace(const std::vector<uint8_t>& indices, int32_t width) {
    if (width < 1) return indices;
    std::vector<uint8_t> output(indices.size());
    size_t taken = 0;
    auto pass = [&](auto takes) {
        for (size_t p = 0; p < output.size(); ++p)
            if (takes(int64_t(p) / width)) output[p] = indices[taken++];
    };
    pass([](int64_t row) { return row % 8 == 0; });
    pass([](int64_t row) { return row % 8 == 4; });
    pass([](int64_t row) { return row % 4 == 2; });
    pass([](int64_t row) { return row % 2 == 1; });
    return output;
}

// ---- frames ----

std::optional<Color32> TextureTools::BackgroundColorOf(const GifFile& gif) {
    if (!gif.globalColorTableFlag || !gif.globalColorTable) return std::nullopt;
    const GifColor& entry = Checked(*gif.globalColorTable, gif.backgroundColorIndex);
    return Color32(entry[0], entry[1], entry[2], 255);
}

const GifColorTable* TextureTools::ColorTableFor(const GifFile& gif, const GifImage& image,
                                                 std::optional<Color32>& background) {
    if (image.localColorTableFlag && image.localColorTable) {
        const GifColor& entry = Checked(*image.localColorTable, gif.backgroundColorIndex);
        background = Color32(entry[0], entry[1], entry[2], 255);
        return &*image.localColorTable;
    }
    return gif.globalColorTable ? &*gif.globalColorTable : nullptr;
}

std::optional<GifGraphicControl> TextureTools::GraphicControlFor(const GifFile& gif, int32_t frameIndex) {
    if (!gif.graphicControls || frameIndex < 0 || int64_t(gif.graphicControls->size()) <= frameIndex)
        return std::nullopt;
    return (*gif.graphicControls)[size_t(frameIndex)];
}

int32_t TextureTools::TransparentIndexOf(const std::optional<GifGraphicControl>& control) {
    return control && control->transparentColorFlag ? control->transparentColorIndex : -1;
}

float TextureTools::DelaySecondsOf(const std::optional<GifGraphicControl>& control) {
    if (!control) return 0.1f;
    const float seconds = control->delayTime / 100.f;
    return seconds > 0.1f ? seconds : 0.1f;
}

uint16_t TextureTools::DisposalMethodOf(const std::optional<GifGraphicControl>& control) {
    return control ? control->disposalMethod : uint16_t(2);
}

sr::Ref<Texture2D> TextureTools::CreateFrameTexture(const GifFile& gif, const sr::Ref<GifFrameList>& frames,
                                                    int32_t frameIndex, uint16_t previousDisposal,
                                                    FilterMode filterMode, TextureWrapMode wrapMode, bool& filled) {
    if (gif.logicalScreenWidth > kMaxGifSide || gif.logicalScreenHeight > kMaxGifSide)
        throw sr::Error<System::ArgumentOutOfRangeException>("GIF logical screen larger than 4096 x 4096 pixels.");
    sr::Ref<Texture2D> texture =
        Texture2D::Create(gif.logicalScreenWidth, gif.logicalScreenHeight, TextureFormat::RGBA32, false);
    texture->set_filterMode(filterMode);
    texture->set_wrapMode(wrapMode);
    filled = false;
    int32_t source = -1;
    if (previousDisposal == 1) source = frameIndex - 1;
    else if (previousDisposal == 0 && frameIndex >= 1) source = frameIndex - 1;
    else if (previousDisposal == 3 && frameIndex >= 2) source = frameIndex - 2;
    if (source >= 0) {
        filled = true;
        texture->SetPixels32((*frames)[source].texture->GetPixels32());
        texture->Apply();
    }
    return texture;
}

void TextureTools::FillTextureRow(const sr::Ref<Texture2D>& texture, int32_t y, const GifImage& image,
                                  const std::vector<uint8_t>& decoded, int64_t& position, const GifColorTable* table,
                                  const std::optional<Color32>& background, int32_t transparentIndex, bool filled) {
    const int32_t width = texture->get_width();
    if (width < 1) return;
    const int32_t imageRow = texture->get_height() - 1 - y;
    const bool rowInside = image.topPosition <= imageRow && imageRow < image.topPosition + image.height;
    for (int32_t x = 0; x < width; ++x) {
        if (rowInside && image.leftPosition <= x && x < image.leftPosition + image.width) {
            const int32_t index = Checked(decoded, position);
            if (!table) throw sr::Error<System::NullReferenceException>("The GIF image has no colour table.");
            if (int32_t(table->size()) > index) {
                const bool transparent = transparentIndex != -1 && index == transparentIndex;
                if (!(transparent && filled)) texture->SetPixel(x, y, ColorOf((*table)[size_t(index)], transparent ? 0.f : 1.f));
            } else {
                Error("GIF colour index beyond the table. Entries: " + std::to_string(table->size()) +
                      ", index: " + std::to_string(index));
            }
            ++position;
        } else if (!filled && background) {
            texture->SetPixel(x, y, OrvanEngine::Color(background->r / 255.f, background->g / 255.f,
                                                       background->b / 255.f, background->a / 255.f));
        }
    }
}

bool TextureTools::BuildFrames(const GifFile& gif, const sr::Ref<GifFrameList>& frames, FilterMode filterMode,
                               TextureWrapMode wrapMode) {
    if (!gif.images || gif.images->empty()) return false;
    std::optional<Color32> background = BackgroundColorOf(gif);
    uint16_t previousDisposal = 0;
    int32_t frameIndex = 0;
    for (const GifImage& image : *gif.images) {
        const std::vector<uint8_t> decoded = DecodeImageData(image);
        const GifColorTable* table = ColorTableFor(gif, image, background);
        const std::optional<GifGraphicControl> control = GraphicControlFor(gif, frameIndex);
        const int32_t transparent = TransparentIndexOf(control);
        bool filled = false;
        sr::Ref<Texture2D> texture =
            CreateFrameTexture(gif, frames, frameIndex, previousDisposal, filterMode, wrapMode, filled);
        int64_t position = 0;
        for (int32_t y = texture->get_height() - 1; y >= 0; --y)
            FillTextureRow(texture, y, image, decoded, position, table, background, transparent, filled);
        texture->Apply();
        frames->Add(GifFrame(texture, DelaySecondsOf(control)));
        previousDisposal = DisposalMethodOf(control);
        ++frameIndex;
    }
    return true;
}

sr::Coro TextureTools::BuildFramesRoutine(GifFile gif, BuildCallback callback, FilterMode filterMode,
                                          TextureWrapMode wrapMode) {
    if (!gif.images || gif.images->empty()) co_return;
    sr::Ref<GifFrameList> frames = GifFrameList::New();
    std::optional<Color32> background = BackgroundColorOf(gif);
    uint16_t previousDisposal = 0;
    int32_t frameIndex = 0;
    for (const GifImage& image : *gif.images) {
        const std::vector<uint8_t> decoded = DecodeImageData(image);
        const GifColorTable* table = ColorTableFor(gif, image, background);
        const std::optional<GifGraphicControl> control = GraphicControlFor(gif, frameIndex);
        const int32_t transparent = TransparentIndexOf(control);
        co_yield nullptr;
        bool filled = false;
        sr::Ref<Texture2D> texture =
            CreateFrameTexture(gif, frames, frameIndex, previousDisposal, filterMode, wrapMode, filled);
        int64_t position = 0;
        for (int32_t y = texture->get_height() - 1; y >= 0; --y) {
            FillTextureRow(texture, y, image, decoded, position, table, background, transparent, filled);
            if (y % 10 == 0) co_yield nullptr;
        }
        texture->Apply();
        frames->Add(GifFrame(texture, DelaySecondsOf(control)));
        previousDisposal = DisposalMethodOf(control);
        ++frameIndex;
        co_yield nullptr;
    }
    if (callback) callback(frames);
}

sr::Ref<GifFrameList> TextureTools::DecodeToFrames(const GifBytes& bytes, int32_t& loopCount, int32_t& width,
                                                    int32_t& height, FilterMode filterMode, TextureWrapMode wrapMode,
                                                    bool debugLog) {
    loopCount = -1;
    width = 0;
    height = 0;
    GifFile gif;
    if (!ParseGif(bytes, gif, debugLog)) {
        Error("GIF: the file could not be parsed.");
        return nullptr;
    }
    sr::Ref<GifFrameList> frames = GifFrameList::New();
    if (!BuildFrames(gif, frames, filterMode, wrapMode)) {
        Error("GIF: the file holds no frames.");
        return nullptr;
    }
    loopCount = gif.applicationExtension.LoopCount();
    width = gif.logicalScreenWidth;
    height = gif.logicalScreenHeight;
    return frames;
}

sr::Coro TextureTools::DecodeToFramesRoutine(sr::Ref<ScriptBehaviour> host, GifBytes bytes, FramesCallback callback,
                                             FilterMode filterMode, TextureWrapMode wrapMode, bool debugLog) {
    GifFile gif;
    if (!ParseGif(bytes, gif, debugLog)) {
        Error("GIF: the file could not be parsed.");
        if (callback) callback(nullptr, -1, 0, 0);
        co_return;
    }
    co_yield nullptr;
    auto delivered = std::make_shared<sr::Ref<GifFrameList>>();
    co_yield host->StartCoroutine(BuildFramesRoutine(
        gif, [delivered](sr::Ref<GifFrameList> list) { *delivered = std::move(list); }, filterMode, wrapMode));
    if (*delivered) {
        if (callback)
            callback(*delivered, gif.applicationExtension.LoopCount(), gif.logicalScreenWidth,
                     gif.logicalScreenHeight);
    } else {
        Error("GIF: the file holds no frames.");
        if (callback) callback(nullptr, -1, 0, 0);
    }
}

}  // namespace Game
