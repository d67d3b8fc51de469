#include "Platform/Metal/MetalPipeline.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "Platform/Metal/MetalTypes.h"

namespace metal {

namespace {

bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The slots of every "[[name(N)]]" between the two positions.
std::vector<int> Slots(const std::string& text, size_t from, size_t to, const std::string& name) {
    std::vector<int> slots;
    const std::string marker = "[[" + name + "(";
    for (size_t at = text.find(marker, from); at != std::string::npos && at < to; at = text.find(marker, at + 1)) {
        const int slot = std::atoi(text.c_str() + at + marker.size());
        if (std::find(slots.begin(), slots.end(), slot) == slots.end()) slots.push_back(slot);
    }
    std::sort(slots.begin(), slots.end());
    return slots;
}

bool IsColorFormat(uint32_t format) {
    return format != 0 && format != kPixelFormatDepth32Float && format != kPixelFormatStencil8 &&
           BytesPerPixel(format) != 0;
}

}  // namespace

FunctionPtr Library::newFunctionWithName(const std::string& name) const {
    if (name.empty()) return nullptr;
    for (size_t at = m_Source.find(name); at != std::string::npos; at = m_Source.find(name, at + 1)) {
        const size_t end = at + name.size();
        if ((at > 0 && IsWordChar(m_Source[at - 1])) || end >= m_Source.size()) continue;
        size_t open = end;
        while (open < m_Source.size() && (m_Source[open] == ' ' || m_Source[open] == '\t')) ++open;
        if (open >= m_Source.size() || m_Source[open] != '(') continue;
        // The declaration's first word, at the start of its line, says the
        // stage.
        size_t line = m_Source.rfind('\n', at);
        line = line == std::string::npos ? 0 : line + 1;
        while (line < at && (m_Source[line] == ' ' || m_Source[line] == '\t')) ++line;
        uint32_t type = 0;
        if (m_Source.compare(line, 7, "vertex ") == 0) type = kFunctionTypeVertex;
        if (m_Source.compare(line, 9, "fragment ") == 0) type = kFunctionTypeFragment;
        if (!type) continue;
        // The parameter list runs to the matching parenthesis.
        int depth = 0;
        size_t close = open;
        for (; close < m_Source.size(); ++close) {
            if (m_Source[close] == '(') ++depth;
            if (m_Source[close] == ')' && --depth == 0) break;
        }
        return std::make_shared<Function>(name, type, Slots(m_Source, open, close, "texture"),
                                          Slots(m_Source, open, close, "sampler"));
    }
    return nullptr;
}

std::vector<int> VertexDescriptor::usedLayouts() const {
    std::vector<int> used;
    for (const VertexAttributeDescriptor& a : attributes)
        if (a.format != kVertexFormatInvalid && std::find(used.begin(), used.end(), a.bufferIndex) == used.end())
            used.push_back(a.bufferIndex);
    std::sort(used.begin(), used.end());
    return used;
}

LibraryPtr Device::newLibraryWithSource(const std::string& source, Error* error) {
    if (m_FailsCompilation || source.empty()) {
        if (error) {
            error->localizedDescription = "Compilation failed: \n\nprogram_source:1:1: error: the library was refused";
            error->localizedFailureReason = source.empty() ? "empty source" : "the device was told to fail compilations";
        }
        return nullptr;
    }
    ++m_LibrariesMade;
    return std::make_shared<Library>(source);
}

RenderPipelineStatePtr Device::newRenderPipelineState(const RenderPipelineDescriptor& d, Error* error) {
    std::string reason;
    if (m_RefusesPipelines)
        reason = "the device was told to refuse pipelines";
    else if (!d.vertexFunction)
        reason = "No vertex function was set";
    else if (d.vertexFunction->functionType() != kFunctionTypeVertex)
        reason = "The vertex function is not a vertex function";
    else if (d.fragmentFunction && d.fragmentFunction->functionType() != kFunctionTypeFragment)
        reason = "The fragment function is not a fragment function";
    else if (d.depthAttachmentPixelFormat && d.depthAttachmentPixelFormat != kPixelFormatDepth32Float)
        reason = "Invalid depth attachment pixel format";
    else if (d.stencilAttachmentPixelFormat && d.stencilAttachmentPixelFormat != kPixelFormatStencil8)
        reason = "Invalid stencil attachment pixel format";
    for (size_t i = 0; reason.empty() && i < d.colorAttachments.size(); ++i)
        if (d.colorAttachments[i].pixelFormat && !IsColorFormat(d.colorAttachments[i].pixelFormat))
            reason = "Invalid pixel format of colour attachment " + std::to_string(i);
    if (!reason.empty()) {
        if (error) {
            error->localizedDescription = "Render pipeline creation failed";
            error->localizedFailureReason = reason;
        }
        return nullptr;
    }
    ++m_PipelinesMade;
    auto state = std::make_shared<RenderPipelineState>();
    for (size_t i = 0; i < d.colorAttachments.size(); ++i) state->colorFormats[i] = d.colorAttachments[i].pixelFormat;
    state->colorAttachments = d.colorAttachments;
    state->depthFormat = d.depthAttachmentPixelFormat;
    state->stencilFormat = d.stencilAttachmentPixelFormat;
    state->sampleCount = d.sampleCount;
    state->vertexFunction = d.vertexFunction;
    state->fragmentFunction = d.fragmentFunction;
    state->vertexDescriptor = d.vertexDescriptor;
    state->label = d.label;
    return state;
}

DepthStencilStatePtr Device::newDepthStencilState(const DepthStencilDescriptor& descriptor) {
    auto state = std::make_shared<DepthStencilState>();
    state->descriptor = descriptor;
    return state;
}

SamplerStatePtr Device::newSamplerState(const SamplerState& descriptor) {
    return std::make_shared<SamplerState>(descriptor);
}

}  // namespace metal
