#pragma once
#include <cstdint>
#include <vector>

#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/ThreadSharedObject.h"

class CommandStreamBuffer;
class ThreadedDisplayList;

// What the device client keeps about the display list it is recording.
struct ClientRecordSlot {
    // -1 fog not touched, -2 fog disabled, else the offset of the last fog
    // record written.
    enum : int { kFogUntouched = -1, kFogDisabled = -2 };

    DisplayListPatchInfo patches;
    // Lists called while recording: the new list holds one reference each.
    std::vector<ThreadedDisplayList*> calledLists;
    bool notRecordable = false;  // an operation that cannot be replayed was recorded
    bool shadersSet = false;
    int fogOffset = kFogUntouched;

    void Reset();
};

// A display list recorded by the device client: a copy of the recorded
// commands (ending with EndDisplayList) and of their patch records, and what
// the list leaves behind in the client's own state (the fog record, the
// shader stages). The worker replays it from its own copy of the bytes.
class ThreadedDisplayList : public GfxDisplayList {
public:
    static constexpr int kFogRecordSize = int(sizeof(GfxFogParams));

    // Takes the slot's patch records and called lists.
    ThreadedDisplayList(const void* data, int size, ClientRecordSlot& slot,
                        const bool stageFlags[kShaderTypeCount]);
    ~ThreadedDisplayList() override;

    // Replays the list on the process-wide device, which must be a device
    // client.
    void Call() override;

    const uint8_t* GetData() const { return m_Data.data(); }
    int GetSize() const { return int(m_Data.size()); }

    // The current value of every patch, in the order float, vector, matrix,
    // texture, buffer, into the stream (the client, at a call) ...
    void WritePatchValues(CommandStreamBuffer& stream) const;
    // ... and back from it into the recorded data (the worker, at replay).
    void ReadPatchValues(CommandStreamBuffer& stream);
    // The current values straight into the recorded data (pass-through).
    void PatchInPlace();

    bool SetsShaders() const { return m_ShadersSet; }
    const bool* GetStageFlags() const { return m_StageFlags; }
    // kFogUntouched, kFogDisabled or 0 (the record below).
    int GetFogState() const { return m_FogState; }
    // The fog record the list leaves behind, refreshed from its patches.
    GfxFogParams RefreshFogRecord();

private:
    std::vector<uint8_t> m_Data;
    DisplayListPatchInfo m_Patches;
    std::vector<uint8_t> m_StateData;
    DisplayListPatchInfo m_StatePatches;
    std::vector<ThreadedDisplayList*> m_CalledLists;
    bool m_ShadersSet = false;
    bool m_StageFlags[kShaderTypeCount] = {};
    int m_FogState = ClientRecordSlot::kFogUntouched;
};
