#pragma once
// The event system's own texts: labels of the descriptions, the errors it
// logs and the obsolete-member notes, kept together.
namespace OrvanEngine::UI::Texts {

inline constexpr const char* kObsoleteWorldPosition =
    "Use either pointerCurrentRaycast.worldPosition or pointerPressRaycast.worldPosition";
inline constexpr const char* kObsoleteWorldNormal =
    "Use either pointerCurrentRaycast.worldNormal or pointerPressRaycast.worldNormal";
inline constexpr const char* kObsoleteLastSelected = "lastSelectedGameObject is no longer supported";
inline constexpr const char* kObsoletePriority = "Please use sortOrderPriority and renderOrderPriority";
inline constexpr const char* kObsoleteInputMode =
    "Mode is no longer needed on input module as it handles both mouse and keyboard simultaneously.";

// Pointer record description, one label per line.
inline constexpr const char* kPointerLabels[8] = {"<b>Position</b>: ",     "<b>delta</b>: ",
                                                  "<b>clickEligible</b>: ", "<b>enterTarget</b>: ",
                                                  "<b>pressTarget</b>: ",   "<b>previousPressTarget</b>: ",
                                                  "<b>dragTarget</b>: ",    "<b>applyDragThreshold</b>: "};
// Hit description, twelve labels in one text.
inline constexpr const char* kHitLabels[12] = {"Name: ",          "eventCamera: ",         "distance: ",
                                               "index: ",         "depth: ",               "worldNormal: ",
                                               "worldPosition: ", "screenPosition: ",      "module.sortOrderPriority: ",
                                               "module.renderOrderPriority: ", "sortingLayer: ", "sortingOrder: "};
inline constexpr const char* kEmptyHit = "<empty hit>";

inline constexpr const char* kSelectedLabel = "Selected:";
inline constexpr const char* kNoModule = "No module";
inline constexpr const char* kModuleLabel = "<b>Pointer Input Module of type: </b>";
inline constexpr const char* kPointerLabel = "<B>Pointer:</b> ";
inline constexpr const char* kFakeTouchesLabel = "Input: touches faked from the mouse";
inline constexpr const char* kTouchesLabel = "Input: real touches";

// Logged for a selection asked for while one is being delivered; %s names
// the object that was to be selected.
inline constexpr const char* kSelectionInProgress =
    "Attempted to select %s while a selection change was being delivered; the selection stays as it is";
// The cast error of the dispatch: the receiver interface, then the
// receiver's class.
inline constexpr const char* kReceiverCastFailed = "Type %s expected, %s received.";
inline constexpr const char* kResultsListNull = "results";
inline constexpr const char* kEventDataTypeMismatch = "Invalid type: %s passed to event expecting %s";

}  // namespace OrvanEngine::UI::Texts
