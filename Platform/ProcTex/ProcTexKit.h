#pragma once
// The procedural-texture kit: packages of graphs (named inputs and outputs,
// each output a deterministic CPU generator), a linker that joins pushed
// packages into one linked package with rearranged output channels, and
// handles that compute the selected outputs of a linked package.
//
// Package format ("PTXP", little-endian), written by Assemble from text:
//   magic, version (u32, 1), graph count (u32), graphs:
//     name (u32 length, bytes), input count (u32), inputs:
//       identifier (u32), name, type (u32), default (4 floats), minimum,
//       maximum (floats),
//     output count (u32), outputs:
//       identifier (u32), name, generator (u32), arguments (3 u32).
// Linked format ("PTXL"): the pushed graphs as above (identifiers after
// renaming), fixed inputs (identifier, 4 i32), format overrides (new
// identifier, format code, mip count, 68-byte channel description) and the
// selected source outputs.
// Every count and string length is checked against the bytes before use.
//
// Text (one statement a line, "#" starts a comment):
//   graph <name>
//   input <id> <name> <type> <v0> [v1 v2 v3] [range <min> <max>]
//   output <id> <name> <generator> [<argument> ...]
//   end
// Types: float, float2, float3, float4 (kit types 0-3), int, int2, int3,
// int4 (4, 8, 9, 10), image (5). Generators and their arguments (input
// identifiers, 0 for none): solid A; gradient A B; checker A B Cells;
// noise A B Cells (seeded by the graph's "$randomseed"); image I [code]
// (the image input I, asked for in pixel format code `code`, default 0).
// An output's size is 2^v0 x 2^v1 of the graph's "$outputsize" (default
// 2^8 x 2^8, each side limited to 2^12).
//
// Handles compute synchronously on the calling thread; a handle is used by
// one thread at a time. The fail switch and the counters are process-wide.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace proctex {

enum Result : int {
    kOk = 0,
    kErrInvalidArgument = 1,
    kErrBadData = 2,
    kErrUnknownIdentifier = 3,
    kErrUnsupportedFormat = 4,
    kErrOutOfRange = 5,
    kErrNothingReady = 6,
    kErrVersion = 7,
    kErrCommanded = 99
};

constexpr unsigned kContextVersion = 0x10003;
constexpr unsigned kLinkerVersion = 0x10001;
constexpr int kLinkerEngineCode = 19;

// Callback kinds of a context.
enum CallbackKind : int {
    kCallbackOutputCompleted = 2,
    kCallbackRaiseMemoryBudget = 3,
    kCallbackMalloc = 5,
    kCallbackFree = 6,
    kCallbackInputImageLock = 9,
    kCallbackInputImageUnlock = 10
};
constexpr int kLinkerCallbackCollision = 4;

// Input types.
enum InputType : int { kFloat1 = 0, kFloat2, kFloat3, kFloat4, kInt1, kImage, kInt2 = 8, kInt3, kInt4 };
enum Generator : uint32_t { kSolid = 0, kGradient = 1, kChecker = 2, kNoise = 3, kImageCopy = 4 };

// Flags of PushInput and PushOutputs.
constexpr unsigned kPushHint = 0x800;
constexpr unsigned kPushOutputs = 0x2;

struct Context;
struct Handle;
struct LinkerContext;
struct Linker;

using MallocCallback = void* (*)(void* userData, size_t size, size_t alignment);
using FreeCallback = void (*)(void* userData, void* block);
// The request asks for width x height pixels of `format` (bytes 16-25); the
// engine answers by filling the image record it pushed for the input.
using InputImageLockCallback = void (*)(void* userData, Handle* handle, unsigned inputIndex, void* request);
using InputImageUnlockCallback = void (*)(void* userData, Handle* handle, unsigned inputIndex);
using RaiseMemoryBudgetCallback = void (*)(void* userData, Handle* handle);
using OutputCompletedCallback = void (*)(void* userData, Handle* handle, unsigned outputIndex);
// kind 0 an output, 1 an input.
using CollisionCallback = void (*)(int kind, uint32_t oldIdentifier, uint32_t newIdentifier);

// The 32-byte image record of an image input.
struct ImageRecord {
    void* pixels;
    uint16_t width;
    uint16_t height;
    uint8_t format;
    uint8_t reserved0;
    uint8_t flags;
    uint8_t reserved1;
    uint32_t requestedWidth;
    uint32_t requestedHeight;
    uint8_t requestedFormat;
    uint8_t requestedFlags;
    uint8_t reserved2[6];
};
static_assert(sizeof(ImageRecord) == 32);

// The 16-byte record a retrieved output is written to.
struct OutputRecord {
    void* pixels;
    uint16_t width;
    uint16_t height;
    uint16_t reserved0;
    uint8_t mipCount;  // 0: the full chain down to 1 x 1
    uint8_t reserved1;
};
static_assert(sizeof(OutputRecord) == 16);

// The 68-byte channel description of a format override.
struct ChannelRecord {
    uint32_t sourceIdentifier;
    uint32_t sourceChannel;
    float first;
    float second;
};
struct ChannelDescription {
    ChannelRecord channels[4];  // destination byte order
    uint32_t remap;             // 1: channel value v becomes first + (second - first) v
};
static_assert(sizeof(ChannelDescription) == 68);

struct InputDesc {
    uint32_t identifier;
    int type;
    const char* name;
};
struct OutputDesc {
    uint32_t identifier;
    int format;
};

// 112-byte resource record: processor usage bytes 4-35, the memory budget
// (u64, 0 for none) at byte 72.
constexpr size_t kResourceRecordSize = 112;
constexpr size_t kResourceBudgetOffset = 72;

// --- Assembler
// False with a message naming the line on a malformed description.
bool Assemble(std::string_view text, std::vector<uint8_t>& package, std::string* error);

// --- Context
int CreateContext(Context** context, unsigned version, int flags, void* userData);
int SetCallback(Context* context, int kind, void* function);
void ReleaseContext(Context* context);

// --- Linker
int CreateLinkerContext(LinkerContext** context, unsigned version, int engineCode);
int SetLinkerCallback(LinkerContext* context, int slot, CollisionCallback callback);
int CreateLinker(LinkerContext* context, Linker** linker);
int PushAssembly(Linker* linker, const void* bytes, size_t size);
// The new output takes its channels from the description; `newIdentifier`
// receives its identifier. Only format code 0 (4-byte RGBA) is produced.
int SetOutputFormatOverride(Linker* linker, uint32_t* newIdentifier, int formatCode, int mipCount, int value,
                            const ChannelDescription* description);
// Mode 2 with 0 clears the selection; mode 1 selects a source output.
int SelectOutputs(Linker* linker, int mode, uint32_t identifier);
int FixInput(Linker* linker, uint32_t identifier, const int32_t values[4]);
// The bytes stay valid until the linker is released.
int Link(Linker* linker, const void** bytes, size_t* size);
void ReleaseLinker(Linker* linker);
void ReleaseLinkerContext(LinkerContext* context);

// --- Handles
int InitHandle(Handle** handle, Context* context, const void* linked, size_t size, void* reserved);
int GetInputDesc(Handle* handle, unsigned index, InputDesc* desc);
int GetOutputDesc(Handle* handle, unsigned index, OutputDesc* desc);
int SetResources(Handle* handle, int flags, const uint8_t* record, const uint8_t* second, int reserved);
// Floats for types 0-3, i32 for 4 and 8-10, an ImageRecord* for 5; a hint
// push (kPushHint) passes no value.
int PushInput(Handle* handle, unsigned flags, unsigned index, int type, const void* value, void* reserved);
int PushOutputs(Handle* handle, unsigned flags, const uint32_t* identifiers, unsigned count, void* reserved);
// Computes the pushed outputs (value pushes only), calling the image and
// output callbacks meanwhile; with nothing pushed it only applies the
// resources.
int Start(Handle* handle, unsigned flags);
// mode 2, count 1: the completed output's pixels in a block from the
// context's allocator, all its levels from level 0 on.
int RetrieveOutput(Handle* handle, int mode, uint32_t identifier, int count, OutputRecord* record);
int Flush(Handle* handle);
void ReleaseHandle(Handle* handle);
uint64_t GetMemoryBudget(const Handle* handle);

// --- Switches and counters
enum class Operation : int {
    CreateContext,
    CreateLinkerContext,
    SetLinkerCallback,
    CreateLinker,
    PushAssembly,
    SetOutputFormatOverride,
    SelectReset,
    Select,
    FixInput,
    Link,
    InitHandle,
    GetInputDesc,
    SetResources,
    PushInput,
    PushOutputs,
    Start,
    RetrieveOutput,
    Count
};
// From now on the operation fails with kErrCommanded after `allowed` more
// successful calls; a negative count never fails.
void FailOperation(Operation operation, int allowed = 0);
void ClearFailures();
// Starts that computed at least one output.
uint64_t GetComputeCount();
void ResetComputeCount();
// Each start calls the raise-budget callback this many more times than the
// budget asks (tests of the engine's stepping).
void SetExtraBudgetRaises(int count);

}  // namespace proctex
