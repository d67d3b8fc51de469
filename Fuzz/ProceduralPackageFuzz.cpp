// A procedural-texture package as a procedural material's archive holds it:
// pushed to a linker with one RGBA output over a source output, linked, and
// the output computed with every input at its default. The input is the
// source output's identifier (4 bytes, little-endian), then the package.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "Fuzz/FuzzTargets.h"
#include "Platform/ProcTex/ProcTexKit.h"

namespace {

void* Allocate(void*, size_t size, size_t) { return std::malloc(size ? size : 1); }
void Release(void*, void* block) { std::free(block); }
void Completed(void*, proctex::Handle* handle, unsigned index) {
    proctex::OutputDesc desc{};
    proctex::OutputRecord record{};
    if (proctex::GetOutputDesc(handle, index, &desc) == proctex::kOk &&
        proctex::RetrieveOutput(handle, 2, desc.identifier, 1, &record) == proctex::kOk)
        std::free(record.pixels);
}

// The handle computed from the linked bytes, then released.
void Compute(proctex::Context* context, const void* linked, size_t size, uint32_t output) {
    proctex::Handle* handle = nullptr;
    if (proctex::InitHandle(&handle, context, linked, size, nullptr) != proctex::kOk) return;
    proctex::InputDesc input{};
    for (unsigned i = 0; proctex::GetInputDesc(handle, i, &input) == proctex::kOk; ++i) {
    }
    if (proctex::PushOutputs(handle, proctex::kPushOutputs, &output, 1, nullptr) == proctex::kOk)
        proctex::Start(handle, 0);
    proctex::ReleaseHandle(handle);
}

}  // namespace

int FuzzProceduralPackage(const uint8_t* data, size_t size) {
    if (size < 4) return 0;
    uint32_t source = 0;
    std::memcpy(&source, data, 4);
    proctex::Context* context = nullptr;
    if (proctex::CreateContext(&context, proctex::kContextVersion, 0, nullptr) != proctex::kOk) return 0;
    proctex::SetCallback(context, proctex::kCallbackMalloc, reinterpret_cast<void*>(&Allocate));
    proctex::SetCallback(context, proctex::kCallbackFree, reinterpret_cast<void*>(&Release));
    proctex::SetCallback(context, proctex::kCallbackOutputCompleted, reinterpret_cast<void*>(&Completed));
    proctex::LinkerContext* linkerContext = nullptr;
    proctex::Linker* linker = nullptr;
    if (proctex::CreateLinkerContext(&linkerContext, proctex::kLinkerVersion, proctex::kLinkerEngineCode) ==
            proctex::kOk &&
        proctex::CreateLinker(linkerContext, &linker) == proctex::kOk &&
        proctex::PushAssembly(linker, data + 4, size - 4) == proctex::kOk) {
        proctex::ChannelDescription channels{};
        for (uint32_t c = 0; c < 4; ++c) channels.channels[c] = {source, c, 0.f, 1.f};
        uint32_t output = 0;
        const void* linked = nullptr;
        size_t linkedSize = 0;
        if (proctex::SetOutputFormatOverride(linker, &output, 0, 0, 2, &channels) == proctex::kOk &&
            proctex::SelectOutputs(linker, 1, source) == proctex::kOk &&
            proctex::Link(linker, &linked, &linkedSize) == proctex::kOk)
            Compute(context, linked, linkedSize, output);
    }
    if (linker) proctex::ReleaseLinker(linker);
    if (linkerContext) proctex::ReleaseLinkerContext(linkerContext);
    proctex::ReleaseContext(context);
    return 0;
}
