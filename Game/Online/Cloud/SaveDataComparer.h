#pragma once
// The comparison of the saved data with its cloud copy: for the keys of the
// descriptor table, the local and cloud values and the differences between
// them, each categorised by the table for the conflict check. Only the
// longer of the two value lists is walked (the second when both are equally
// long); a partner missing from the other list reads NoPriceText.
#include <cstdint>
#include <string_view>

#include "Game/Framework/Singleton.h"
#include "Platform/ScriptRuntime/Collections.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptAPI/ScriptBehaviour.h"

namespace Panelkit {
class UIWidget;
}  // namespace Panelkit

namespace Game {

class SaveDataSection;

namespace SaveCompareNames {
inline constexpr std::string_view KeyValueSeparator = ": ";
inline constexpr std::string_view ValueChangeMarker = " -> ";
inline constexpr std::string_view LineEnd = "\n";
inline constexpr std::string_view ButtonIdA = "CompareButtonIdA";
inline constexpr std::string_view ButtonIdB = "CompareButtonIdB";
}  // namespace SaveCompareNames

// One saved key and its value.
class SaveValuePair : public System::Object {
    SR_CLASS(SaveValuePair, System::Object);

public:
    using StringRef = sr::Ref<System::String>;
    SaveValuePair() = default;
    SaveValuePair(StringRef k, StringRef v) : key(std::move(k)), value(std::move(v)) {}
    SR_NONSERIALIZED_FIELD(StringRef, key);
    SR_NONSERIALIZED_FIELD(StringRef, value);
    SR_NONSERIALIZED_FIELD(bool, flag) = false;
};

// One saved value that differs between the device and the cloud copy: its
// key, both texts, how far each side is ahead (the conflict evaluator
// writes them), the descriptor's display texts (icon and caption), the side
// ahead (0 the device, 1 the cloud, 2 neither) and the category (1 to 9; 0
// uncategorised).
class SaveDifference : public System::Object {
    SR_CLASS(SaveDifference, System::Object);

public:
    using StringRef = sr::Ref<System::String>;
    SaveDifference() = default;
    SaveDifference(StringRef k, StringRef local, StringRef other)
        : key(std::move(k)), cloudText(std::move(other)), localText(std::move(local)) {}
    SaveDifference(StringRef k, StringRef local, StringRef other, int32_t category, StringRef textA, StringRef textB)
        : key(std::move(k)), cloudText(std::move(other)), localText(std::move(local)), iconName(std::move(textA)),
          textKey(std::move(textB)), kind(category) {}
    SR_NONSERIALIZED_FIELD(StringRef, key);
    SR_NONSERIALIZED_FIELD(StringRef, cloudText);
    SR_NONSERIALIZED_FIELD(StringRef, localText);
    SR_NONSERIALIZED_FIELD(int32_t, cloudMinusLocal) = 0;
    SR_NONSERIALIZED_FIELD(int32_t, localMinusCloud) = 0;
    SR_NONSERIALIZED_FIELD(StringRef, iconName);
    SR_NONSERIALIZED_FIELD(StringRef, textKey);
    SR_NONSERIALIZED_FIELD(int32_t, side) = 2;
    SR_NONSERIALIZED_FIELD(int32_t, kind) = 0;
};

// One row of the descriptor table: a key, its category and its two texts.
class SaveKeyDescriptor : public System::Object {
    SR_CLASS(SaveKeyDescriptor, System::Object);

public:
    using StringRef = sr::Ref<System::String>;
    SR_NONSERIALIZED_FIELD(StringRef, key);
    SR_NONSERIALIZED_FIELD(int32_t, category) = 0;
    SR_NONSERIALIZED_FIELD(StringRef, textA);
    SR_NONSERIALIZED_FIELD(StringRef, textB);
};

// The static entries work on the live comparer; without one in the scene
// they work on a comparer of their own over the saved data's root, so the
// conflict check never depends on the scene holding one.
class SaveDataComparer : public Singleton<SaveDataComparer> {
    SR_CLASS(SaveDataComparer, Singleton<SaveDataComparer>);

public:
    using StringRef = sr::Ref<System::String>;
    using PairList = System::Collections::Generic::List<sr::Ref<SaveValuePair>>;
    using DifferenceList = System::Collections::Generic::List<sr::Ref<SaveDifference>>;
    using DescriptorList = System::Collections::Generic::List<sr::Ref<SaveKeyDescriptor>>;

    SR_NONSERIALIZED_FIELD(sr::Ref<SaveDataSection>, source);
    SR_NONSERIALIZED_FIELD(sr::Ref<PairList>, localValues);
    SR_NONSERIALIZED_FIELD(sr::Ref<PairList>, cloudValues);
    SR_NONSERIALIZED_FIELD(sr::Ref<DifferenceList>, differences);
    SR_NONSERIALIZED_FIELD(sr::Ref<DescriptorList>, descriptors);

    static void Refresh(bool withCloud, bool fromSnapshot);
    static void GetCategorisedDifferences(sr::Ref<DifferenceList>& out);
    static bool HasLocalValues();
    static StringRef GetValuesText(const sr::Ref<PairList>& pairs);
    // The developer screen's entries, reached by name only through the
    // development build's controls (no image names them): what changed in
    // the saved data since the last refresh, the two texts onto the system
    // pasteboard, and a walk over the local values that does nothing.
    static StringRef CompareWithSavedData();
    static void CopyDifferencesToClipboard();
    static void CopyLocalValuesToClipboard();
    static void WalkLocalValues();

    void Clear();
    void BuildDescriptors();
    void CollectForDescriptors(const sr::Ref<DescriptorList>& list, bool fromSnapshot);
    void CompareValueLists(const sr::Ref<PairList>& first, const sr::Ref<PairList>& second);
    // The same with the saved entries of the source as the second list.
    void CompareWithEntries(const sr::Ref<PairList>& first);
    void Categorise(sr::Ref<DifferenceList>& out, int32_t mode);
    StringRef GetDifferencesText();

protected:
    void Construct() override;
    SR_METHOD(Awake);
    void Awake() override;
    SR_METHOD(OnDestroy);
    void OnDestroy();
    SR_METHOD(OnSaveDataLoaded);
    void OnSaveDataLoaded(sr::Ref<SaveDataSection> root) { source = root; }

private:
    void RefreshValues(bool withCloud, bool fromSnapshot);
    sr::Ref<SaveDataSection> Source() const;
};

// The developer screen's button that stays blocked and dimmed until the
// comparer reports: a refresh's start frees button A, a button event blocks
// it again (dimmed), the comparison's end frees button B.
class BlockableButton;

class SaveCompareButton : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(SaveCompareButton, OrvanEngine::ScriptBehaviour);

public:
    SR_FIELD(sr::Ref<System::String>, buttonId);
    SR_NONSERIALIZED_FIELD(sr::Ref<Panelkit::UIWidget>, widget);
    SR_NONSERIALIZED_FIELD(sr::Ref<BlockableButton>, button);

    SR_METHOD(OnSaveCompareStarted);
    void OnSaveCompareStarted() { Answer(SaveCompareNames::ButtonIdA, 1.0f); }
    SR_METHOD(OnSaveCompareButtonEvent);
    void OnSaveCompareButtonEvent() { Answer(SaveCompareNames::ButtonIdA, 0.3f); }
    SR_METHOD(OnSaveCompareFinished);
    void OnSaveCompareFinished() { Answer(SaveCompareNames::ButtonIdB, 1.0f); }

protected:
    SR_METHOD(Start);
    void Start();
    SR_METHOD(OnDestroy);
    void OnDestroy();

private:
    void Answer(std::string_view id, float alpha);
};

// The developer screen's save buttons, in a development build's content:
// COPY SAVE reads the saved data (with the cloud's values) and puts its
// values on the pasteboard; COPY CHANGES puts there what changed in the
// saved data since that read.
class SaveCompareActions : public OrvanEngine::ScriptBehaviour {
    SR_CLASS(SaveCompareActions, OrvanEngine::ScriptBehaviour);

public:
    SR_METHOD(CopySave);
    void CopySave();
    SR_METHOD(CopyChanges);
    void CopyChanges();
};

}  // namespace Game
