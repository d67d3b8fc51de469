#pragma once
#include "Game/Save/SaveDataSection.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Game {

// Whether the notice of a new version is due: once per version (by major
// and minor number, or also by patch), never on two old device
// generations, only while enabled; the record of it is saved.
class UpdateNoticeGate : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(UpdateNoticeGate, OrvanEngine::ScriptBehaviour);

public:
    using StringRef = sr::Ref<System::String>;
    using FlagArray = sr::Array<bool>;

    SR_NONSERIALIZED_FIELD(sr::Ref<FlagArray>, recordFlags);
    SR_NONSERIALIZED_FIELD(StringRef, record);
    SR_NONSERIALIZED_FIELD(bool, noRecord) = false;
    SR_FIELD(bool, alwaysDue) = false;
    SR_FIELD(bool, gateEnabled) = true;
    SR_FIELD(bool, comparePatch) = false;

    // The record once the notice is due: the flag and this version.
    static StringRef CurrentRecord();
    void LoadState(const sr::Ref<SaveDataSection>& section);
    bool ShouldShow();
    bool OpenNotice();

private:
    SR_METHOD(Awake);
    SR_METHOD(Start);
    SR_METHOD(OnDestroy);
    SR_METHOD(OnSaveRequested);
    SR_METHOD(OnSaveDataLoaded);
    SR_METHOD(ShouldShow);
    SR_METHOD(OpenNotice);
    void Awake() { recordFlags = FlagArray::New(2); }
    void Start();
    void OnDestroy();
    void OnSaveRequested();
    void OnSaveDataLoaded(sr::Ref<SaveDataSection> root) { LoadState(root); }
};

}  // namespace Game
