#include "Tools/DataBuilder/TerrainSource.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/MemoryCacheWriter.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Tools/DataBuilder/BuildError.h"
#include "Tools/DataBuilder/DataSources.h"

namespace {

double Number(const TextValue& value, const std::string& file, const char* what) {
    if (!value.IsNumber()) throw BuildError(file, value.line, std::string(what) + " is a number");
    return value.kind == TextValue::Kind::Real      ? value.real
           : value.kind == TextValue::Kind::Integer ? double(value.integer)
                                                    : double(value.unsignedInteger);
}

int Sample(const TextValue& value, const std::string& file, const char* what) {
    const double number = Number(value, file, what);
    if (!(number >= 0 && number <= 32767) || number != double(int(number)))
        throw BuildError(file, value.line, std::string(what) + " is a whole sample value from 0 to 32767");
    return int(number);
}

// Levels for a side of 16 * 2^L + 1 samples; -1 for any other side.
int LevelsOfSide(long side) {
    for (int levels = 0; levels <= Heightmap::kMaxLevels; ++levels)
        if (side == 16L * (1L << levels) + 1) return levels;
    return -1;
}

void RequireSide(long side, const std::string& file, int line, const std::string& what) {
    if (LevelsOfSide(side) < 0)
        throw BuildError(file, line,
                         what + " is " + std::to_string(side) +
                             " samples a side; a terrain's side is 16 * 2^L + 1 (17, 33, 65, 129, 257, 513, 1025 or 2049)");
}

struct PngReader {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~PngReader() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
};

// The 16-bit greyscale samples, row after row; BuildError otherwise.
std::vector<uint16_t> ReadGrey16(const std::filesystem::path& path, const std::string& name, const std::string& file,
                                 int line, uint32_t& width, uint32_t& height) {
    std::unique_ptr<FILE, int (*)(FILE*)> stream(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!stream) throw BuildError(file, line, "the height image \"" + name + "\" cannot be opened");
    PngReader reader;
    reader.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    reader.info = reader.png ? png_create_info_struct(reader.png) : nullptr;
    if (!reader.info) throw BuildError(file, line, "the height image \"" + name + "\" cannot be read");
    std::vector<uint16_t> samples;
    std::vector<png_bytep> rows;
    if (setjmp(png_jmpbuf(reader.png)))
        throw BuildError(file, line, "the height image \"" + name + "\" is not a readable PNG file");
    png_init_io(reader.png, stream.get());
    png_read_info(reader.png, reader.info);
    width = png_get_image_width(reader.png, reader.info);
    height = png_get_image_height(reader.png, reader.info);
    if (png_get_color_type(reader.png, reader.info) != PNG_COLOR_TYPE_GRAY ||
        png_get_bit_depth(reader.png, reader.info) != 16)
        throw BuildError(file, line, "the height image \"" + name + "\" is not a 16-bit greyscale PNG");
    if (width != height || width > 2049)
        throw BuildError(file, line, "the height image \"" + name + "\" is " + std::to_string(width) + " x " +
                                         std::to_string(height) + "; a terrain's image is square, 16 * 2^L + 1 a side");
    png_set_swap(reader.png);  // host order (little-endian here)
    samples.resize(size_t(width) * height);
    rows.resize(height);
    for (uint32_t y = 0; y < height; ++y) rows[y] = reinterpret_cast<png_bytep>(samples.data() + size_t(y) * width);
    png_read_image(reader.png, rows.data());
    return samples;
}

// Each rectangle of the list (inclusive index ranges "x" and "z" below
// side, and a "value" from 0 to maxValue) in order through set(x, z, value).
template <class Set>
void ApplyRects(const TextValue& rects, int side, int maxValue, const std::string& file, const char* what,
                const Set& set) {
    if (rects.kind != TextValue::Kind::Array) throw BuildError(file, rects.line, "\"rects\" is a list of rectangles");
    for (const TextValue& rect : rects.elements) {
        if (rect.kind != TextValue::Kind::Object)
            throw BuildError(file, rect.line, "a rectangle is an object with \"x\", \"z\" and \"value\"");
        int range[2][2];
        const char* axes[2] = {"x", "z"};
        for (int a = 0; a < 2; ++a) {
            const TextValue* span = rect.Find(axes[a]);
            if (!span || span->kind != TextValue::Kind::Array || span->elements.size() != 2)
                throw BuildError(file, rect.line, std::string("a rectangle's \"") + axes[a] + "\" is [first, last] " + what);
            for (int k = 0; k < 2; ++k) {
                const double v = Number(span->elements[size_t(k)], file, (std::string(what) + " index").c_str());
                if (!(v >= 0 && v < side) || v != double(int(v)))
                    throw BuildError(file, span->line,
                                     std::string(what) + " index is whole, from 0 to " + std::to_string(side - 1));
                range[a][k] = int(v);
            }
            if (range[a][0] > range[a][1])
                throw BuildError(file, span->line, std::string("a rectangle's first ") + what + " comes before its last");
        }
        const TextValue* value = rect.Find("value");
        if (!value) throw BuildError(file, rect.line, "a rectangle needs a \"value\"");
        const double number = Number(*value, file, "a rectangle's \"value\"");
        if (!(number >= 0 && number <= maxValue) || number != double(int(number)))
            throw BuildError(file, value->line,
                             "a rectangle's \"value\" is whole, from 0 to " + std::to_string(maxValue));
        for (const auto& [member, v] : rect.members)
            if (member != "x" && member != "z" && member != "value")
                throw BuildError(file, v.line, "a rectangle has no member \"" + member + "\"");
        for (int x = range[0][0]; x <= range[0][1]; ++x)
            for (int z = range[1][0]; z <= range[1][1]; ++z) set(x, z, int(number));
    }
}

template <class Record>
std::vector<uint8_t> RecordBytes() {
    Record record;
    DynamicArray<uint8_t> data(kMemSerialization);
    MemoryCacheWriter sink(data);
    BinaryWriteTransfer transfer(0);
    CachedWriter& writer = transfer.GetCachedWriter();
    writer.InitWrite(sink);
    transfer.Transfer(record, "data");
    writer.CompleteWriting();
    return std::vector<uint8_t>(data.begin(), data.end());
}

}  // namespace

bool NewTerrainRecordBytes(const std::string& typeName, std::vector<uint8_t>& out) {
    if (typeName == "SplatPrototype") out = RecordBytes<SplatPrototype>();
    else if (typeName == "DetailPatch") out = RecordBytes<DetailPatch>();
    else if (typeName == "DetailPrototype") out = RecordBytes<DetailPrototype>();
    else if (typeName == "TreeInstance") out = RecordBytes<TreeInstance>();
    else if (typeName == "TreePrototype") out = RecordBytes<TreePrototype>();
    else return false;
    return true;
}

void ApplyTerrainSource(Object& object, const TextValue& source, const std::string& sourceFile,
                        const std::filesystem::path& dataRoot) {
    Heightmap& heightmap = static_cast<TerrainData&>(object).GetHeightmap();
    for (const auto& [name, value] : source.members)
        if (name != "size" && name != "scale" && name != "fill" && name != "rects" && name != "png")
            throw BuildError(sourceFile, value.line, "a heightmap has no member \"" + name + "\"");
    if (const TextValue* scale = source.Find("scale")) {
        if (scale->kind != TextValue::Kind::Array || scale->elements.size() != 3)
            throw BuildError(sourceFile, scale->line, "\"scale\" is a list of three numbers [x, y, z]");
        const float x = float(Number(scale->elements[0], sourceFile, "a scale"));
        const float y = float(Number(scale->elements[1], sourceFile, "a scale"));
        const float z = float(Number(scale->elements[2], sourceFile, "a scale"));
        if (!(x > 0 && y > 0 && z > 0)) throw BuildError(sourceFile, scale->line, "every scale is above 0");
        heightmap.m_Scale = Vector3f(x, y, z);
    }
    const TextValue* png = source.Find("png");
    const TextValue* size = source.Find("size");
    if (png && (size || source.Find("rects") || source.Find("fill")))
        throw BuildError(sourceFile, png->line, "a heightmap takes its samples from \"png\" or from \"size\" and \"rects\", not both");
    int side = 0;
    if (png) {
        if (png->kind != TextValue::Kind::String)
            throw BuildError(sourceFile, png->line, "\"png\" is the path of an image under the data folder");
        const std::filesystem::path path = ResolveInsideRoot(dataRoot, png->text, sourceFile, png->line);
        uint32_t width = 0, height = 0;
        const std::vector<uint16_t> pixels = ReadGrey16(path, png->text, sourceFile, png->line, width, height);
        RequireSide(long(width), sourceFile, png->line, "the height image \"" + png->text + "\"");
        side = int(width);
        heightmap.m_Heights.assign(size_t(side) * size_t(side), 0);
        for (int z = 0; z < side; ++z)
            for (int x = 0; x < side; ++x) {
                const uint16_t value = pixels[size_t(z) * size_t(side) + size_t(x)];
                if (value > 32767)
                    throw BuildError(sourceFile, png->line,
                                     "the height image \"" + png->text + "\" has a sample above 32767 at (" +
                                         std::to_string(x) + ", " + std::to_string(z) + ")");
                heightmap.m_Heights[size_t(x) * size_t(side) + size_t(z)] = int16_t(value);
            }
    } else {
        if (!size) throw BuildError(sourceFile, source.line, "a heightmap needs \"size\" (with \"rects\") or \"png\"");
        const double number = Number(*size, sourceFile, "\"size\"");
        RequireSide(long(number), sourceFile, size->line, "\"size\"");
        if (number != double(long(number))) RequireSide(-1, sourceFile, size->line, "\"size\"");
        side = int(number);
        const int fill = source.Find("fill") ? Sample(*source.Find("fill"), sourceFile, "\"fill\"") : 0;
        heightmap.m_Heights.assign(size_t(side) * size_t(side), int16_t(fill));
        if (const TextValue* rects = source.Find("rects"))
            ApplyRects(*rects, side, 32767, sourceFile, "a sample", [&](int x, int z, int value) {
                heightmap.m_Heights[size_t(x) * size_t(side) + size_t(z)] = int16_t(value);
            });
    }
    heightmap.m_Width = heightmap.m_Height = side;
    heightmap.m_Levels = LevelsOfSide(side);
    heightmap.RecomputeAllPatches();
}

void ApplyDetailSource(Object& object, const TextValue& source, const std::string& sourceFile) {
    TerrainData& data = static_cast<TerrainData&>(object);
    DetailDatabase& details = data.GetDetailDatabase();
    for (const auto& [name, value] : source.members)
        if (name != "patchCount" && name != "patchSamples" && name != "layers")
            throw BuildError(sourceFile, value.line, "\"details\" has no member \"" + name + "\"");
    auto count = [&](const char* name, int fallback) {
        const TextValue* value = source.Find(name);
        if (!value) return fallback;
        const double number = Number(*value, sourceFile, name);
        if (!(number >= 1 && number <= 256) || number != double(int(number)))
            throw BuildError(sourceFile, value->line, std::string("\"") + name + "\" is whole, from 1 to 256");
        return int(number);
    };
    const int P = count("patchCount", 1), S = count("patchSamples", 8), cells = P * S;
    const TextValue* layers = source.Find("layers");
    if (!layers || layers->kind != TextValue::Kind::Array)
        throw BuildError(sourceFile, source.line, "\"details\" needs \"layers\", a list of per-cell counts");
    if (layers->elements.size() > details.m_DetailPrototypes.size())
        throw BuildError(sourceFile, layers->line, "\"details\" has more layers than the data has detail prototypes");
    std::vector<std::vector<uint8_t>> grids;
    for (const TextValue& layer : layers->elements) {
        if (layer.kind != TextValue::Kind::Object)
            throw BuildError(sourceFile, layer.line, "a detail layer is an object with \"fill\" and \"rects\"");
        for (const auto& [name, value] : layer.members)
            if (name != "fill" && name != "rects")
                throw BuildError(sourceFile, value.line, "a detail layer has no member \"" + name + "\"");
        int fill = 0;
        if (const TextValue* value = layer.Find("fill")) {
            const double number = Number(*value, sourceFile, "\"fill\"");
            if (!(number >= 0 && number <= 255) || number != double(int(number)))
                throw BuildError(sourceFile, value->line, "\"fill\" is whole, from 0 to 255");
            fill = int(number);
        }
        std::vector<uint8_t> grid(size_t(cells) * size_t(cells), uint8_t(fill));
        if (const TextValue* rects = layer.Find("rects"))
            ApplyRects(*rects, cells, 255, sourceFile, "a cell",
                       [&](int x, int z, int value) { grid[size_t(z) * size_t(cells) + size_t(x)] = uint8_t(value); });
        grids.push_back(std::move(grid));
    }
    details.m_PatchCount = P;
    details.m_PatchSamples = S;
    details.m_Patches.assign(size_t(P) * size_t(P), DetailPatch());
    const Heightmap& heightmap = data.GetHeightmap();
    const Vector3f size = heightmap.GetSize();
    for (int pz = 0; pz < P; ++pz)
        for (int px = 0; px < P; ++px) {
            DetailPatch& patch = details.m_Patches[size_t(px + pz * P)];
            for (size_t e = 0; e < grids.size(); ++e) {
                std::vector<uint8_t> counts;
                bool any = false;
                for (int cz = 0; cz < S; ++cz)
                    for (int cx = 0; cx < S; ++cx) {
                        const uint8_t k = grids[e][size_t(pz * S + cz) * size_t(cells) + size_t(px * S + cx)];
                        counts.push_back(k);
                        any |= k != 0;
                    }
                if (!any) continue;
                patch.layerIndices.bytes.push_back(uint8_t(e));
                patch.numberOfObjects.bytes.insert(patch.numberOfObjects.bytes.end(), counts.begin(), counts.end());
            }
            // The patch's area over the heights under it.
            float low = 0, high = 0;
            for (int i = 0; i <= 4; ++i)
                for (int j = 0; j <= 4; ++j) {
                    const float h = heightmap.GetInterpolatedHeight((float(px) + float(i) / 4) / float(P),
                                                                    (float(pz) + float(j) / 4) / float(P));
                    low = i + j == 0 ? h : std::min(low, h);
                    high = i + j == 0 ? h : std::max(high, h);
                }
            const Vector3f extent(size.x / float(P) / 2, (high - low) / 2, size.z / float(P) / 2);
            patch.bounds = AABB(Vector3f((float(px) + 0.5f) * size.x / float(P), (low + high) / 2,
                                         (float(pz) + 0.5f) * size.z / float(P)),
                                extent);
        }
}
