#pragma once
// Small components the menu scenes are assembled from, each doing one thing
// as it starts or updates.
#include <cstdint>

#include "Kits/Panelkit/UIFont.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/Queue.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Quaternion.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/ScriptableObject.h"

namespace Game {

// The row of a list that an object stands for (a clicked object without
// one counts as row 0).
class IndexTag : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(IndexTag, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(int32_t, Index) = 0;
    int32_t get_Index() const { return Index; }
    void set_Index(int32_t value) { Index = value; }
    static int32_t IndexOf(const sr::Ref<OrvanEngine::GameObject>& clicked);
};

// Swings about its own z axis between -amplitude and +amplitude degrees
// around its start pose, on real time unless told otherwise.
class RockingRotation : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(RockingRotation, OrvanEngine::ScriptBehaviour);

public:
    SR_PRIVATE_FIELD(OrvanEngine::Quaternion, baseRotation);
    SR_FIELD(float, phase) = 0.5f;
    SR_FIELD(float, speed) = 1.5f;
    SR_FIELD(float, amplitude) = 40.f;
    SR_FIELD(bool, useRealTime) = true;

private:
    SR_METHOD(Start);
    SR_METHOD(Update);
    void Start() { baseRotation = get_transform()->get_localRotation(); }
    void Update();
};

// Deactivates its object as it starts, or one frame later so what lies
// under it is created and laid out once.
class HideAfterFrame : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(HideAfterFrame, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(bool, hideImmediately) = false;

private:
    SR_METHOD(Start);
    sr::Coro Start();
};

// The objects of one kind of a list of kinds, shown in place of a default.
class KindObjects : public System::Object {
    SR_CLASS(KindObjects, System::Object);
    SR_SERIALIZABLE();

public:
    using ObjectList = System::Collections::Generic::List<sr::Ref<OrvanEngine::GameObject>>;
    SR_FIELD(int32_t, kind) = 0;
    SR_FIELD(sr::Ref<ObjectList>, objects);
};

class KindSelectedObjects : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(KindSelectedObjects, OrvanEngine::ScriptBehaviour);

public:
    using EntryList = System::Collections::Generic::List<sr::Ref<KindObjects>>;
    static constexpr int32_t kSelectedKind = 4;

    SR_FIELD(sr::Ref<OrvanEngine::GameObject>, defaultObject);
    SR_FIELD(sr::Ref<EntryList>, entries);

    static int32_t get_SelectedKind() { return kSelectedKind; }

private:
    SR_METHOD(Start);
    void Start();
};

// A data asset holding a list of texts.
class TextListAsset : public OrvanEngine::ScriptableObject {
    SR_CLASS(TextListAsset, OrvanEngine::ScriptableObject);

public:
    using TextList = System::Collections::Generic::List<sr::Ref<System::String>>;
    SR_FIELD(sr::Ref<TextList>, texts) = TextList::New();
};

// Once per setting of its flag, gives every active label of the loaded
// scenes its font.
class LabelFontSwapper : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(LabelFontSwapper, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(bool, applyPending) = false;
    SR_FIELD(sr::Ref<Panelkit::UIFont>, font);

private:
    SR_METHOD(Update);
    void Update();
};

// The version label: survives scene loads and shows the localized prefix
// followed by the application's version.
class VersionLabel : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(VersionLabel, OrvanEngine::ScriptBehaviour);

public:
    static sr::Ref<System::String> Text();

private:
    SR_METHOD(Start);
    void Start();
};

}  // namespace Game
