#include "Platform/ProcTex/ProcTexKit.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <sstream>

#include "Platform/Numeric/SaturatingCast.h"

namespace proctex {

namespace {

constexpr uint32_t kPackageMagic = 0x50585450;  // "PTXP"
constexpr uint32_t kLinkedMagic = 0x4c585450;   // "PTXL"
constexpr int kMaxLog2Size = 12;

std::atomic<int> s_Allowed[int(Operation::Count)];
std::atomic<bool> s_FailuresInit{false};
std::atomic<uint64_t> s_ComputeCount{0};
std::atomic<int> s_ExtraRaises{0};

void InitFailures() {
    bool expected = false;
    if (s_FailuresInit.compare_exchange_strong(expected, true))
        for (auto& a : s_Allowed) a.store(-1);
}

// True when the operation is commanded to fail now.
bool Fails(Operation operation) {
    InitFailures();
    std::atomic<int>& allowed = s_Allowed[int(operation)];
    int value = allowed.load();
    while (value > 0) {
        if (allowed.compare_exchange_weak(value, value - 1)) return false;
    }
    return value == 0;
}

struct InputDef {
    uint32_t id = 0;
    std::string name;
    uint32_t type = 0;
    float value[4] = {0, 0, 0, 0};
    float minimum = 0, maximum = 0;
};
struct OutputDef {
    uint32_t id = 0;
    std::string name;
    uint32_t generator = 0;
    uint32_t args[3] = {0, 0, 0};
};
struct Graph {
    std::string name;
    std::vector<InputDef> inputs;
    std::vector<OutputDef> outputs;
};
struct FixedInput {
    uint32_t id;
    int32_t values[4];
};
struct Override {
    uint32_t id;
    int32_t format;
    int32_t mips;
    ChannelDescription description;
};
struct LinkedPackage {
    std::vector<Graph> graphs;
    std::vector<FixedInput> fixed;
    std::vector<Override> overrides;
    std::vector<uint32_t> selected;
};

// --- Byte streams

class Writer {
public:
    std::vector<uint8_t> bytes;
    void U32(uint32_t v) { Raw(&v, 4); }
    void F32(float v) { Raw(&v, 4); }
    void Str(const std::string& s) {
        U32(uint32_t(s.size()));
        Raw(s.data(), s.size());
    }
    void Raw(const void* p, size_t n) {
        const uint8_t* b = static_cast<const uint8_t*>(p);
        bytes.insert(bytes.end(), b, b + n);
    }
};

class Reader {
public:
    Reader(const void* p, size_t n) : m_Bytes(static_cast<const uint8_t*>(p)), m_Size(p ? n : 0) {}
    bool ok = true;
    uint32_t U32() {
        uint32_t v = 0;
        Raw(&v, 4);
        return v;
    }
    float F32() {
        float v = 0;
        Raw(&v, 4);
        return v;
    }
    std::string Str() {
        const uint32_t n = U32();
        if (!ok || n > m_Size - m_Offset) {
            ok = false;
            return {};
        }
        std::string s(reinterpret_cast<const char*>(m_Bytes + m_Offset), n);
        m_Offset += n;
        return s;
    }
    void Raw(void* p, size_t n) {
        if (!ok || n > m_Size - m_Offset) {
            ok = false;
            std::memset(p, 0, n);
            return;
        }
        std::memcpy(p, m_Bytes + m_Offset, n);
        m_Offset += n;
    }
    // A count whose elements take at least `elementBytes` each must fit.
    uint32_t Count(size_t elementBytes) {
        const uint32_t n = U32();
        if (ok && uint64_t(n) * elementBytes > m_Size - m_Offset) ok = false;
        return ok ? n : 0;
    }
    bool AtEnd() const { return m_Offset == m_Size; }

private:
    const uint8_t* m_Bytes;
    size_t m_Size;
    size_t m_Offset = 0;
};

void WriteGraphs(Writer& w, const std::vector<Graph>& graphs) {
    w.U32(uint32_t(graphs.size()));
    for (const Graph& g : graphs) {
        w.Str(g.name);
        w.U32(uint32_t(g.inputs.size()));
        for (const InputDef& in : g.inputs) {
            w.U32(in.id);
            w.Str(in.name);
            w.U32(in.type);
            for (float v : in.value) w.F32(v);
            w.F32(in.minimum);
            w.F32(in.maximum);
        }
        w.U32(uint32_t(g.outputs.size()));
        for (const OutputDef& out : g.outputs) {
            w.U32(out.id);
            w.Str(out.name);
            w.U32(out.generator);
            for (uint32_t a : out.args) w.U32(a);
        }
    }
}

bool ReadGraphs(Reader& r, std::vector<Graph>& graphs) {
    const uint32_t count = r.Count(12);
    graphs.resize(count);
    for (Graph& g : graphs) {
        g.name = r.Str();
        g.inputs.resize(r.Count(40));
        for (InputDef& in : g.inputs) {
            in.id = r.U32();
            in.name = r.Str();
            in.type = r.U32();
            for (float& v : in.value) v = r.F32();
            in.minimum = r.F32();
            in.maximum = r.F32();
        }
        g.outputs.resize(r.Count(24));
        for (OutputDef& out : g.outputs) {
            out.id = r.U32();
            out.name = r.Str();
            out.generator = r.U32();
            for (uint32_t& a : out.args) a = r.U32();
            if (out.generator > kImageCopy) r.ok = false;
        }
    }
    return r.ok;
}

bool ReadPackage(const void* bytes, size_t size, std::vector<Graph>& graphs) {
    Reader r(bytes, size);
    if (r.U32() != kPackageMagic || r.U32() != 1) return false;
    return ReadGraphs(r, graphs) && r.AtEnd();
}

std::vector<uint8_t> WriteLinked(const LinkedPackage& p) {
    Writer w;
    w.U32(kLinkedMagic);
    w.U32(1);
    WriteGraphs(w, p.graphs);
    w.U32(uint32_t(p.fixed.size()));
    for (const FixedInput& f : p.fixed) {
        w.U32(f.id);
        w.Raw(f.values, 16);
    }
    w.U32(uint32_t(p.overrides.size()));
    for (const Override& o : p.overrides) {
        w.U32(o.id);
        w.U32(uint32_t(o.format));
        w.U32(uint32_t(o.mips));
        w.Raw(&o.description, sizeof(o.description));
    }
    w.U32(uint32_t(p.selected.size()));
    for (uint32_t id : p.selected) w.U32(id);
    return w.bytes;
}

bool ReadLinked(const void* bytes, size_t size, LinkedPackage& p) {
    Reader r(bytes, size);
    if (r.U32() != kLinkedMagic || r.U32() != 1) return false;
    if (!ReadGraphs(r, p.graphs)) return false;
    p.fixed.resize(r.Count(20));
    for (FixedInput& f : p.fixed) {
        f.id = r.U32();
        r.Raw(f.values, 16);
    }
    p.overrides.resize(r.Count(80));
    for (Override& o : p.overrides) {
        o.id = r.U32();
        o.format = int32_t(r.U32());
        o.mips = int32_t(r.U32());
        r.Raw(&o.description, sizeof(o.description));
    }
    p.selected.resize(r.Count(4));
    for (uint32_t& id : p.selected) id = r.U32();
    return r.ok && r.AtEnd();
}

// --- Assembler helpers

bool ParseType(const std::string& name, uint32_t& type) {
    static const std::pair<const char*, uint32_t> kTypes[] = {
        {"float", kFloat1}, {"float2", kFloat2}, {"float3", kFloat3}, {"float4", kFloat4}, {"int", kInt1},
        {"int2", kInt2},    {"int3", kInt3},     {"int4", kInt4},     {"image", kImage}};
    for (const auto& [text, value] : kTypes)
        if (name == text) {
            type = value;
            return true;
        }
    return false;
}

bool ParseGenerator(const std::string& name, uint32_t& generator) {
    static const std::pair<const char*, uint32_t> kGenerators[] = {
        {"solid", kSolid}, {"gradient", kGradient}, {"checker", kChecker}, {"noise", kNoise}, {"image", kImageCopy}};
    for (const auto& [text, value] : kGenerators)
        if (name == text) {
            generator = value;
            return true;
        }
    return false;
}

bool ParseNumber(const std::string& text, double& value) {
    if (text.empty()) return false;
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return end && *end == '\0' && std::isfinite(value);
}

// --- Objects

struct ContextCallbacks {
    MallocCallback malloc = nullptr;
    FreeCallback free = nullptr;
    InputImageLockCallback lock = nullptr;
    InputImageUnlockCallback unlock = nullptr;
    RaiseMemoryBudgetCallback raise = nullptr;
    OutputCompletedCallback completed = nullptr;
};

}  // namespace

struct Context {
    void* userData = nullptr;
    ContextCallbacks callbacks;
};

namespace {

// The identifier after the largest one taken; when that is the largest an
// identifier can be, the smallest one free above 0 (so never 0 itself).
uint32_t FreeIdentifier(const std::set<uint32_t>& taken) {
    if (taken.empty()) return 1;
    if (*taken.rbegin() != UINT32_MAX) return *taken.rbegin() + 1;
    uint32_t candidate = 1;
    for (uint32_t id : taken) {
        if (id > candidate) break;
        if (id == candidate) ++candidate;
    }
    return candidate;
}

}  // namespace

struct LinkerContext {
    CollisionCallback collision = nullptr;
};

struct Linker {
    LinkerContext* context = nullptr;
    LinkedPackage package;
    std::set<uint32_t> used;  // every identifier of the pushed graphs and overrides
    std::vector<uint8_t> linked;

    uint32_t NextFree() const { return FreeIdentifier(used); }
    const OutputDef* FindOutput(uint32_t id) const {
        for (const Graph& g : package.graphs)
            for (const OutputDef& o : g.outputs)
                if (o.id == id) return &o;
        return nullptr;
    }
    bool HasInput(uint32_t id) const {
        for (const Graph& g : package.graphs)
            for (const InputDef& in : g.inputs)
                if (in.id == id) return true;
        return false;
    }
};

namespace {

struct HandleInput {
    const InputDef* def = nullptr;
    float floats[4] = {0, 0, 0, 0};
    int32_t ints[4] = {0, 0, 0, 0};
    ImageRecord* image = nullptr;
};

struct Computed {
    uint16_t width = 0, height = 0;
    uint8_t mips = 0;
    std::vector<uint8_t> pixels;
};

}  // namespace

struct Handle {
    Context* context = nullptr;
    LinkedPackage package;
    std::vector<HandleInput> inputs;     // not fixed, in graph order
    std::vector<const Override*> outputs;  // overrides whose source is selected
    std::vector<uint32_t> pushed;
    std::map<uint32_t, Computed> ready;
    uint8_t resources[kResourceRecordSize] = {};

    const Graph* GraphOfOutput(uint32_t id) const {
        for (const Graph& g : package.graphs)
            for (const OutputDef& o : g.outputs)
                if (o.id == id) return &g;
        return nullptr;
    }
    const OutputDef* FindOutput(uint32_t id) const {
        for (const Graph& g : package.graphs)
            for (const OutputDef& o : g.outputs)
                if (o.id == id) return &o;
        return nullptr;
    }
    // The input's current value as floats (fixed ones as their constants).
    bool InputValue(uint32_t id, float out[4], int* index = nullptr) const {
        for (size_t i = 0; i < inputs.size(); ++i) {
            const HandleInput& in = inputs[i];
            if (in.def->id != id) continue;
            const bool isInt = in.def->type == kInt1 || in.def->type >= kInt2;
            for (int c = 0; c < 4; ++c) out[c] = isInt ? float(in.ints[c]) : in.floats[c];
            if (index) *index = int(i);
            return true;
        }
        for (const FixedInput& f : package.fixed)
            if (f.id == id) {
                for (int c = 0; c < 4; ++c) out[c] = float(f.values[c]);
                return true;
            }
        return false;
    }
    bool NamedValue(const Graph& graph, const char* name, float out[4]) const {
        for (const InputDef& in : graph.inputs)
            if (in.name == name) return InputValue(in.id, out);
        return false;
    }
};

namespace {

uint8_t ToByte(float v) {
    if (!(v > 0.f)) return 0;  // NaN included
    if (v >= 1.f) return 255;
    return uint8_t(v * 255.f + 0.5f);
}

uint32_t HashLattice(uint32_t seed, int x, int y) {
    uint32_t h = seed * 0x9E3779B1u ^ uint32_t(x) * 0x85EBCA77u ^ uint32_t(y) * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return h;
}

// 16-bit formats hold channel values as byte x 257; the kit reads their
// high bytes.
int BytesPerPixelOfCode(int code, int& channels, bool& wide) {
    wide = false;
    switch (code) {
        case 0: channels = 4; return 4;
        case 1: channels = 4; return 4;
        case 8: channels = 3; return 3;
        case 9: channels = 3; return 3;
        case 12: channels = 1; return 1;
        case 16: channels = 4; wide = true; return 8;
        case 17: channels = 4; return 4;
        case 24: channels = 3; wide = true; return 6;
        default: channels = 0; return 0;
    }
}

class Evaluator {
public:
    Evaluator(Handle& handle) : m_Handle(handle) {}

    // RGBA8 pixels of a source output at the size, evaluated once per start.
    const std::vector<uint8_t>& Source(uint32_t id, int width, int height) {
        auto it = m_Cache.find(id);
        if (it != m_Cache.end()) return it->second;
        std::vector<uint8_t>& pixels = m_Cache[id];
        pixels.assign(size_t(width) * height * 4, 0);
        const OutputDef* def = m_Handle.FindOutput(id);
        if (!def) return pixels;
        float a[4] = {0, 0, 0, 1}, b[4] = {1, 1, 1, 1}, p[4] = {8, 0, 0, 0};
        if (def->args[0]) m_Handle.InputValue(def->args[0], a);
        if (def->args[1]) m_Handle.InputValue(def->args[1], b);
        if (def->args[2]) m_Handle.InputValue(def->args[2], p);
        const int cells = std::max(1, SaturatingFloatToInt(p[0]));
        uint32_t seed = 0;
        if (const Graph* graph = m_Handle.GraphOfOutput(id)) {
            float s[4];
            if (m_Handle.NamedValue(*graph, "$randomseed", s)) seed = uint32_t(SaturatingFloatToInt(s[0]));
        }
        if (def->generator == kImageCopy) {
            CopyImage(def->args[0], def->args[1], width, height, pixels);
            return pixels;
        }
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                float t = 0.f;
                switch (def->generator) {
                    case kGradient: t = width > 1 ? float(x) / float(width - 1) : 0.f; break;
                    case kChecker:
                        t = float(((int64_t(x) * cells / width) + (int64_t(y) * cells / height)) & 1);
                        break;
                    case kNoise: {
                        const float fx = float(x) * float(cells) / float(width);
                        const float fy = float(y) * float(cells) / float(height);
                        const int ix = SaturatingFloatToInt(fx), iy = SaturatingFloatToInt(fy);
                        const float tx = fx - float(ix), ty = fy - float(iy);
                        auto lattice = [&](int lx, int ly) {
                            return float(HashLattice(seed, lx % cells, ly % cells) & 0xFFFF) / 65535.f;
                        };
                        const float top = lattice(ix, iy) + (lattice(ix + 1, iy) - lattice(ix, iy)) * tx;
                        const float bottom =
                            lattice(ix, iy + 1) + (lattice(ix + 1, iy + 1) - lattice(ix, iy + 1)) * tx;
                        t = top + (bottom - top) * ty;
                        break;
                    }
                    default: break;
                }
                uint8_t* out = &pixels[(size_t(y) * width + x) * 4];
                for (int c = 0; c < 4; ++c) out[c] = ToByte(a[c] + (b[c] - a[c]) * t);
            }
        return pixels;
    }

private:
    void CopyImage(uint32_t inputId, uint32_t codeArg, int width, int height, std::vector<uint8_t>& pixels) {
        float code[4] = {float(codeArg), 0, 0, 0};
        int index = -1;
        float unused[4];
        if (!m_Handle.InputValue(inputId, unused, &index) || index < 0) return;
        HandleInput& input = m_Handle.inputs[size_t(index)];
        if (input.def->type != kImage) return;
        int channels = 0;
        bool wide = false;
        const int bytesPerPixel = BytesPerPixelOfCode(SaturatingFloatToInt(code[0]), channels, wide);
        ImageRecord request{};
        request.requestedWidth = uint32_t(width);
        request.requestedHeight = uint32_t(height);
        request.requestedFormat = uint8_t(SaturatingFloatToInt(code[0]));
        const ContextCallbacks& cb = m_Handle.context->callbacks;
        if (cb.lock) cb.lock(m_Handle.context->userData, &m_Handle, unsigned(index), &request);
        const ImageRecord* image = input.image;
        if (image && image->pixels && bytesPerPixel && image->width == width && image->height == height &&
            image->format == request.requestedFormat) {
            const uint8_t* source = static_cast<const uint8_t*>(image->pixels);
            for (int i = 0; i < width * height; ++i) {
                const uint8_t* px = source + size_t(i) * bytesPerPixel;
                uint8_t* out = &pixels[size_t(i) * 4];
                out[3] = 255;
                for (int c = 0; c < channels; ++c) out[c] = wide ? px[c * 2 + 1] : px[c];
                if (channels == 1) out[1] = out[2] = out[0];
            }
        }
        if (cb.unlock) cb.unlock(m_Handle.context->userData, &m_Handle, unsigned(index));
    }

    Handle& m_Handle;
    std::map<uint32_t, std::vector<uint8_t>> m_Cache;
};

// Level 0 in destination channel order, then each level the 2 x 2 box
// average of the one above (a side of 1 repeats its texel).
void BuildOutput(Evaluator& evaluator, const Override& o, int width, int height, Computed& out) {
    const int fullChain = 1 + int(std::floor(std::log2(double(std::max(width, height)))));
    const int mips = o.mips <= 0 ? fullChain : std::min(o.mips, fullChain);
    out.width = uint16_t(width);
    out.height = uint16_t(height);
    out.mips = uint8_t(o.mips <= 0 ? 0 : mips);
    size_t total = 0;
    for (int level = 0; level < mips; ++level)
        total += size_t(std::max(1, width >> level)) * size_t(std::max(1, height >> level)) * 4;
    out.pixels.assign(total, 0);
    uint8_t* level0 = out.pixels.data();
    for (int c = 0; c < 4; ++c) {
        const ChannelRecord& record = o.description.channels[c];
        const std::vector<uint8_t>& source = evaluator.Source(record.sourceIdentifier, width, height);
        const uint32_t channel = std::min<uint32_t>(record.sourceChannel, 3);
        for (int i = 0; i < width * height; ++i) {
            float v = float(source[size_t(i) * 4 + channel]) / 255.f;
            if (o.description.remap) v = record.first + (record.second - record.first) * v;
            level0[size_t(i) * 4 + c] = ToByte(v);
        }
    }
    uint8_t* previous = level0;
    int pw = width, ph = height;
    for (int level = 1; level < mips; ++level) {
        uint8_t* current = previous + size_t(pw) * ph * 4;
        const int w = std::max(1, pw >> 1), h = std::max(1, ph >> 1);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (int c = 0; c < 4; ++c) {
                    const int x0 = std::min(x * 2, pw - 1), x1 = std::min(x * 2 + 1, pw - 1);
                    const int y0 = std::min(y * 2, ph - 1), y1 = std::min(y * 2 + 1, ph - 1);
                    const int sum = previous[(size_t(y0) * pw + x0) * 4 + c] + previous[(size_t(y0) * pw + x1) * 4 + c] +
                                    previous[(size_t(y1) * pw + x0) * 4 + c] + previous[(size_t(y1) * pw + x1) * 4 + c];
                    current[(size_t(y) * w + x) * 4 + c] = uint8_t((sum + 2) / 4);
                }
        previous = current;
        pw = w;
        ph = h;
    }
}

void OutputSize(const Handle& handle, uint32_t sourceId, int& width, int& height) {
    width = height = 256;
    const Graph* graph = handle.GraphOfOutput(sourceId);
    float size[4];
    if (!graph || !handle.NamedValue(*graph, "$outputsize", size)) return;
    width = 1 << std::clamp(SaturatingFloatToInt(size[0]), 0, kMaxLog2Size);
    height = 1 << std::clamp(SaturatingFloatToInt(size[1]), 0, kMaxLog2Size);
}

}  // namespace

// --- Assembler

bool Assemble(std::string_view text, std::vector<uint8_t>& package, std::string* error) {
    std::vector<Graph> graphs;
    std::set<uint32_t> ids;
    std::istringstream lines{std::string(text)};
    std::string line;
    int lineNumber = 0;
    bool open = false;
    auto fail = [&](const std::string& why) {
        if (error) *error = "line " + std::to_string(lineNumber) + ": " + why;
        return false;
    };
    while (std::getline(lines, line)) {
        ++lineNumber;
        if (const size_t hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        if (w.empty()) continue;
        if (w[0] == "graph") {
            if (open || w.size() != 2) return fail("graph <name> outside a graph");
            graphs.push_back(Graph{w[1], {}, {}});
            open = true;
        } else if (w[0] == "end") {
            if (!open) return fail("end without graph");
            open = false;
        } else if (w[0] == "input" || w[0] == "output") {
            if (!open) return fail(w[0] + " outside a graph");
            if (w.size() < 4) return fail("too few words");
            double id = 0;
            if (!ParseNumber(w[1], id) || id < 1 || id > 0x7fffffff || id != std::floor(id))
                return fail("bad identifier");
            if (!ids.insert(uint32_t(id)).second) return fail("identifier used twice");
            if (w[0] == "input") {
                InputDef in;
                in.id = uint32_t(id);
                in.name = w[2];
                if (!ParseType(w[3], in.type)) return fail("unknown type " + w[3]);
                size_t i = 4;
                for (int c = 0; c < 4 && i < w.size() && w[i] != "range"; ++c, ++i) {
                    double v;
                    if (!ParseNumber(w[i], v)) return fail("bad value " + w[i]);
                    in.value[c] = float(v);
                }
                if (i < w.size()) {
                    double lo, hi;
                    if (w[i] != "range" || i + 3 != w.size() || !ParseNumber(w[i + 1], lo) ||
                        !ParseNumber(w[i + 2], hi))
                        return fail("expected range <min> <max>");
                    in.minimum = float(lo);
                    in.maximum = float(hi);
                }
                graphs.back().inputs.push_back(in);
            } else {
                OutputDef out;
                out.id = uint32_t(id);
                out.name = w[2];
                if (!ParseGenerator(w[3], out.generator)) return fail("unknown generator " + w[3]);
                if (w.size() > 7) return fail("too many arguments");
                for (size_t i = 4; i < w.size(); ++i) {
                    double v;
                    if (!ParseNumber(w[i], v) || v < 0 || v > 0x7fffffff) return fail("bad argument " + w[i]);
                    out.args[i - 4] = uint32_t(v);
                }
                graphs.back().outputs.push_back(out);
            }
        } else {
            return fail("unknown statement " + w[0]);
        }
    }
    if (open) return fail("graph without end");
    if (graphs.empty()) return fail("no graph");
    Writer writer;
    writer.U32(kPackageMagic);
    writer.U32(1);
    WriteGraphs(writer, graphs);
    package = std::move(writer.bytes);
    return true;
}

// --- Context

int CreateContext(Context** context, unsigned version, int /*flags*/, void* userData) {
    if (!context) return kErrInvalidArgument;
    *context = nullptr;
    if (Fails(Operation::CreateContext)) return kErrCommanded;
    if (version != kContextVersion) return kErrVersion;
    *context = new Context;
    (*context)->userData = userData;
    return kOk;
}

int SetCallback(Context* context, int kind, void* function) {
    if (!context) return kErrInvalidArgument;
    ContextCallbacks& cb = context->callbacks;
    switch (kind) {
        case kCallbackMalloc: cb.malloc = reinterpret_cast<MallocCallback>(function); return kOk;
        case kCallbackFree: cb.free = reinterpret_cast<FreeCallback>(function); return kOk;
        case kCallbackInputImageLock: cb.lock = reinterpret_cast<InputImageLockCallback>(function); return kOk;
        case kCallbackInputImageUnlock: cb.unlock = reinterpret_cast<InputImageUnlockCallback>(function); return kOk;
        case kCallbackRaiseMemoryBudget: cb.raise = reinterpret_cast<RaiseMemoryBudgetCallback>(function); return kOk;
        case kCallbackOutputCompleted: cb.completed = reinterpret_cast<OutputCompletedCallback>(function); return kOk;
        default: return kErrInvalidArgument;
    }
}

void ReleaseContext(Context* context) {
    // A test run of the whole program reads the count after the program ended.
    if (const char* path = std::getenv("ORVAN_PROCTEX_COUNTERS"); path && *path) {
        if (FILE* file = std::fopen(path, "a")) {
            std::fprintf(file, "computations %llu\n", static_cast<unsigned long long>(GetComputeCount()));
            std::fclose(file);
        }
    }
    delete context;
}

// --- Linker

int CreateLinkerContext(LinkerContext** context, unsigned version, int engineCode) {
    if (!context) return kErrInvalidArgument;
    *context = nullptr;
    if (Fails(Operation::CreateLinkerContext)) return kErrCommanded;
    if (version != kLinkerVersion || engineCode != kLinkerEngineCode) return kErrVersion;
    *context = new LinkerContext;
    return kOk;
}

int SetLinkerCallback(LinkerContext* context, int slot, CollisionCallback callback) {
    if (!context || slot != kLinkerCallbackCollision) return kErrInvalidArgument;
    if (Fails(Operation::SetLinkerCallback)) return kErrCommanded;
    context->collision = callback;
    return kOk;
}

int CreateLinker(LinkerContext* context, Linker** linker) {
    if (!context || !linker) return kErrInvalidArgument;
    *linker = nullptr;
    if (Fails(Operation::CreateLinker)) return kErrCommanded;
    *linker = new Linker;
    (*linker)->context = context;
    return kOk;
}

int PushAssembly(Linker* linker, const void* bytes, size_t size) {
    if (!linker) return kErrInvalidArgument;
    if (Fails(Operation::PushAssembly)) return kErrCommanded;
    std::vector<Graph> graphs;
    if (!ReadPackage(bytes, size, graphs)) return kErrBadData;
    // Colliding identifiers get fresh ones; references inside the pushed
    // graphs follow their inputs.
    std::map<uint32_t, uint32_t> renamed;
    std::set<uint32_t> incoming;
    for (const Graph& g : graphs) {
        for (const InputDef& in : g.inputs) incoming.insert(in.id);
        for (const OutputDef& out : g.outputs) incoming.insert(out.id);
    }
    std::set<uint32_t> taken = linker->used;
    taken.insert(incoming.begin(), incoming.end());
    auto rename = [&](uint32_t& id, int kind) {
        if (!linker->used.count(id)) return;
        const uint32_t old = id;
        id = FreeIdentifier(taken);
        taken.insert(id);
        renamed[old] = id;
        if (linker->context->collision) linker->context->collision(kind, old, id);
    };
    for (Graph& g : graphs) {
        for (InputDef& in : g.inputs) rename(in.id, 1);
        for (OutputDef& out : g.outputs) rename(out.id, 0);
        for (OutputDef& out : g.outputs)
            for (uint32_t& a : out.args)
                if (auto it = renamed.find(a); it != renamed.end() && !(out.generator == kImageCopy && &a == &out.args[1]))
                    a = it->second;
    }
    for (Graph& g : graphs) {
        for (const InputDef& in : g.inputs) linker->used.insert(in.id);
        for (const OutputDef& out : g.outputs) linker->used.insert(out.id);
        linker->package.graphs.push_back(std::move(g));
    }
    return kOk;
}

int SetOutputFormatOverride(Linker* linker, uint32_t* newIdentifier, int formatCode, int mipCount, int /*value*/,
                            const ChannelDescription* description) {
    if (!linker || !newIdentifier || !description) return kErrInvalidArgument;
    if (Fails(Operation::SetOutputFormatOverride)) return kErrCommanded;
    if (formatCode != 0) return kErrUnsupportedFormat;
    for (const ChannelRecord& c : description->channels)
        if (!linker->FindOutput(c.sourceIdentifier) || c.sourceChannel > 3) return kErrUnknownIdentifier;
    Override o{linker->NextFree(), formatCode, mipCount, *description};
    linker->used.insert(o.id);
    linker->package.overrides.push_back(o);
    *newIdentifier = o.id;
    return kOk;
}

int SelectOutputs(Linker* linker, int mode, uint32_t identifier) {
    if (!linker) return kErrInvalidArgument;
    if (mode == 2) {
        if (Fails(Operation::SelectReset)) return kErrCommanded;
        linker->package.selected.clear();
        return kOk;
    }
    if (mode != 1) return kErrInvalidArgument;
    if (Fails(Operation::Select)) return kErrCommanded;
    if (!linker->FindOutput(identifier)) return kErrUnknownIdentifier;
    linker->package.selected.push_back(identifier);
    return kOk;
}

int FixInput(Linker* linker, uint32_t identifier, const int32_t values[4]) {
    if (!linker || !values) return kErrInvalidArgument;
    if (Fails(Operation::FixInput)) return kErrCommanded;
    if (!linker->HasInput(identifier)) return kErrUnknownIdentifier;
    FixedInput f{identifier, {values[0], values[1], values[2], values[3]}};
    linker->package.fixed.push_back(f);
    return kOk;
}

int Link(Linker* linker, const void** bytes, size_t* size) {
    if (!linker || !bytes || !size) return kErrInvalidArgument;
    if (Fails(Operation::Link)) return kErrCommanded;
    if (linker->package.graphs.empty()) return kErrNothingReady;
    linker->linked = WriteLinked(linker->package);
    *bytes = linker->linked.data();
    *size = linker->linked.size();
    return kOk;
}

void ReleaseLinker(Linker* linker) { delete linker; }
void ReleaseLinkerContext(LinkerContext* context) { delete context; }

// --- Handles

int InitHandle(Handle** handle, Context* context, const void* linked, size_t size, void* /*reserved*/) {
    if (!handle || !context) return kErrInvalidArgument;
    *handle = nullptr;
    if (Fails(Operation::InitHandle)) return kErrCommanded;
    Handle* h = new Handle;
    if (!ReadLinked(linked, size, h->package)) {
        delete h;
        return kErrBadData;
    }
    h->context = context;
    for (const Graph& g : h->package.graphs)
        for (const InputDef& in : g.inputs) {
            bool fixed = false;
            for (const FixedInput& f : h->package.fixed) fixed = fixed || f.id == in.id;
            if (fixed) continue;
            HandleInput input;
            input.def = &in;
            for (int c = 0; c < 4; ++c) {
                input.floats[c] = in.value[c];
                input.ints[c] = SaturatingFloatToInt(in.value[c]);
            }
            h->inputs.push_back(input);
        }
    for (const Override& o : h->package.overrides)
        for (uint32_t id : h->package.selected)
            if (id == o.description.channels[0].sourceIdentifier || id == o.description.channels[1].sourceIdentifier) {
                h->outputs.push_back(&o);
                break;
            }
    *handle = h;
    return kOk;
}

int GetInputDesc(Handle* handle, unsigned index, InputDesc* desc) {
    if (!handle || !desc) return kErrInvalidArgument;
    if (Fails(Operation::GetInputDesc)) return kErrCommanded;
    if (index >= handle->inputs.size()) return kErrOutOfRange;
    const InputDef& in = *handle->inputs[index].def;
    *desc = InputDesc{in.id, int(in.type), in.name.c_str()};
    return kOk;
}

int GetOutputDesc(Handle* handle, unsigned index, OutputDesc* desc) {
    if (!handle || !desc) return kErrInvalidArgument;
    if (index >= handle->outputs.size()) return kErrOutOfRange;
    *desc = OutputDesc{handle->outputs[index]->id, handle->outputs[index]->format};
    return kOk;
}

int SetResources(Handle* handle, int /*flags*/, const uint8_t* record, const uint8_t* /*second*/, int /*reserved*/) {
    if (!handle || !record) return kErrInvalidArgument;
    if (Fails(Operation::SetResources)) return kErrCommanded;
    std::memcpy(handle->resources, record, kResourceRecordSize);
    return kOk;
}

uint64_t GetMemoryBudget(const Handle* handle) {
    uint64_t budget = 0;
    if (handle) std::memcpy(&budget, handle->resources + kResourceBudgetOffset, 8);
    return budget;
}

int PushInput(Handle* handle, unsigned flags, unsigned index, int type, const void* value, void* /*reserved*/) {
    if (!handle) return kErrInvalidArgument;
    if (Fails(Operation::PushInput)) return kErrCommanded;
    if (index >= handle->inputs.size()) return kErrOutOfRange;
    HandleInput& input = handle->inputs[index];
    if (int(input.def->type) != type) return kErrInvalidArgument;
    if (flags & kPushHint) return kOk;
    if (!value) return kErrInvalidArgument;
    if (type == kImage) {
        input.image = static_cast<ImageRecord*>(const_cast<void*>(value));
    } else if (type == kInt1 || type >= kInt2) {
        std::memcpy(input.ints, value, 16);
    } else {
        std::memcpy(input.floats, value, 16);
    }
    return kOk;
}

int PushOutputs(Handle* handle, unsigned flags, const uint32_t* identifiers, unsigned count, void* /*reserved*/) {
    if (!handle || (count && !identifiers)) return kErrInvalidArgument;
    if (Fails(Operation::PushOutputs)) return kErrCommanded;
    for (unsigned i = 0; i < count; ++i) {
        bool known = false;
        for (const Override* o : handle->outputs) known = known || o->id == identifiers[i];
        if (!known) return kErrUnknownIdentifier;
    }
    if (flags & kPushHint) return kOk;
    for (unsigned i = 0; i < count; ++i)
        if (std::find(handle->pushed.begin(), handle->pushed.end(), identifiers[i]) == handle->pushed.end())
            handle->pushed.push_back(identifiers[i]);
    return kOk;
}

int Start(Handle* handle, unsigned /*flags*/) {
    if (!handle) return kErrInvalidArgument;
    if (Fails(Operation::Start)) return kErrCommanded;
    if (handle->pushed.empty()) return kOk;
    const ContextCallbacks& cb = handle->context->callbacks;
    void* user = handle->context->userData;

    // The budget the computation needs: every pushed output's full chain.
    uint64_t needed = 0;
    for (uint32_t id : handle->pushed)
        for (const Override* o : handle->outputs)
            if (o->id == id) {
                int w, h;
                OutputSize(*handle, o->description.channels[0].sourceIdentifier, w, h);
                needed += uint64_t(w) * uint64_t(h) * 16 / 3;
            }
    for (int extra = s_ExtraRaises.load(); extra > 0; --extra)
        if (cb.raise) cb.raise(user, handle);
    for (int attempt = 0; attempt < 4 && cb.raise; ++attempt) {
        const uint64_t budget = GetMemoryBudget(handle);
        if (budget == 0 || budget >= needed) break;
        cb.raise(user, handle);
    }

    s_ComputeCount.fetch_add(1);
    Evaluator evaluator(*handle);
    const std::vector<uint32_t> pushed = handle->pushed;
    handle->pushed.clear();
    for (uint32_t id : pushed) {
        for (size_t index = 0; index < handle->outputs.size(); ++index) {
            const Override& o = *handle->outputs[index];
            if (o.id != id) continue;
            int w, h;
            OutputSize(*handle, o.description.channels[0].sourceIdentifier, w, h);
            BuildOutput(evaluator, o, w, h, handle->ready[id]);
            if (cb.completed) cb.completed(user, handle, unsigned(index));
        }
    }
    return kOk;
}

int RetrieveOutput(Handle* handle, int mode, uint32_t identifier, int count, OutputRecord* record) {
    if (!handle || !record || mode != 2 || count != 1) return kErrInvalidArgument;
    if (Fails(Operation::RetrieveOutput)) return kErrCommanded;
    auto it = handle->ready.find(identifier);
    if (it == handle->ready.end()) return kErrNothingReady;
    const ContextCallbacks& cb = handle->context->callbacks;
    void* block = cb.malloc ? cb.malloc(handle->context->userData, it->second.pixels.size(), 16) : nullptr;
    if (!block) return kErrInvalidArgument;
    std::memcpy(block, it->second.pixels.data(), it->second.pixels.size());
    *record = OutputRecord{block, it->second.width, it->second.height, 0, it->second.mips, 0};
    handle->ready.erase(it);
    return kOk;
}

int Flush(Handle* handle) {
    if (!handle) return kErrInvalidArgument;
    handle->pushed.clear();
    handle->ready.clear();
    return kOk;
}

void ReleaseHandle(Handle* handle) { delete handle; }

// --- Switches

void FailOperation(Operation operation, int allowed) {
    InitFailures();
    s_Allowed[int(operation)].store(allowed < 0 ? -1 : allowed);
}

void ClearFailures() {
    InitFailures();
    for (auto& a : s_Allowed) a.store(-1);
    s_ExtraRaises.store(0);
}

uint64_t GetComputeCount() { return s_ComputeCount.load(); }
void ResetComputeCount() { s_ComputeCount.store(0); }
void SetExtraBudgetRaises(int count) { s_ExtraRaises.store(count); }

}  // namespace proctex
