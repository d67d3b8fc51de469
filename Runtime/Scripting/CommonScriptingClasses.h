#pragma once
#include <cstddef>

#include "Runtime/Scripting/ScriptingTypes.h"

class ScriptingManager;

// The script classes and methods the engine calls by name, looked up once
// when the script manager wakes and read-only afterwards. An entry that was
// not found stays null; the code using it checks.
struct CommonScriptingClasses {
    // Looked up with "Unable to find type [...]" logged when absent.
    ScriptingClassPtr scriptBehaviour;
    ScriptingClassPtr component;
    ScriptingClassPtr scriptableObject;
    ScriptingClassPtr vector2;
    ScriptingClassPtr vector3;
    ScriptingClassPtr vector4;
    ScriptingClassPtr rect;
    ScriptingClassPtr rectOffset;
    ScriptingClassPtr quaternion;
    ScriptingClassPtr matrix4x4;
    ScriptingClassPtr bounds;
    ScriptingClassPtr resolution;
    ScriptingClassPtr particle;
    ScriptingClassPtr color;
    ScriptingClassPtr color32;
    ScriptingClassPtr camera;
    ScriptingClassPtr renderTexture;
    ScriptingClassPtr layerMask;
    ScriptingClassPtr waitForSeconds;
    ScriptingClassPtr waitForFixedUpdate;
    ScriptingClassPtr waitForEndOfFrame;
    ScriptingClassPtr characterInfo;
    ScriptingClassPtr coroutine;
    ScriptingClassPtr engineObject;
    ScriptingClassPtr event;
    ScriptingClassPtr serializeField;
    ScriptingClassPtr iSerializationCallbackReceiver;
    ScriptingClassPtr guiStyle;
    ScriptingClassPtr textGenerator;
    ScriptingClassPtr animationCurve;
    ScriptingClassPtr boneWeight;
    ScriptingClassPtr animationEvent;
    ScriptingClassPtr assetBundleRequest;
    ScriptingClassPtr asyncOperation;
    ScriptingClassPtr assetBundleCreateRequest;
    ScriptingClassPtr cacheIndex;
    ScriptingClassPtr keyframe;
    ScriptingClassPtr event2;
    ScriptingClassPtr iEnumerator;
    ScriptingClassPtr systemObject;
    ScriptingClassPtr systemString;
    ScriptingClassPtr int32;
    ScriptingClassPtr int64;
    ScriptingClassPtr floatSingle;
    ScriptingClassPtr floatDouble;
    ScriptingClassPtr byteClass;
    ScriptingClassPtr intPtr;
    ScriptingClassPtr uInt16;
    ScriptingClassPtr uInt32;
    ScriptingClassPtr int16;
    ScriptingClassPtr systemBoolean;
    ScriptingClassPtr multicastDelegate;
    ScriptingClassPtr systemEnum;
    ScriptingClassPtr gradient;
    ScriptingClassPtr gradientColorKey;
    ScriptingClassPtr gradientAlphaKey;
    ScriptingClassPtr animatorStateInfo;
    ScriptingClassPtr animatorTransitionInfo;
    ScriptingClassPtr skeletonBone;
    ScriptingClassPtr humanBone;
    ScriptingClassPtr uiVertex;
    ScriptingClassPtr uiCharInfo;
    ScriptingClassPtr uiLineInfo;
    ScriptingClassPtr gameCenterPlatform;
    ScriptingClassPtr gcAchievementData;
    ScriptingClassPtr gcAchievementDescriptionData;
    ScriptingClassPtr gcScoreData;
    ScriptingClassPtr gcUserProfileData;
    ScriptingClassPtr display;

    // Looked up without a message (null when absent).
    ScriptingClassPtr raycastHit;
    ScriptingClassPtr raycastHit2D;
    ScriptingClassPtr animationState;
    ScriptingClassPtr collider;
    ScriptingClassPtr www;
    ScriptingClassPtr mesh;
    ScriptingClassPtr collision;
    ScriptingClassPtr contactPoint;
    ScriptingClassPtr controllerColliderHit;
    ScriptingClassPtr collision2D;
    ScriptingClassPtr contactPoint2D;
    ScriptingClassPtr rpc;
    ScriptingClassPtr hostData;
    ScriptingClassPtr bitStream;
    ScriptingClassPtr networkPlayer;
    ScriptingClassPtr networkViewID;
    ScriptingClassPtr networkMessageInfo;
    ScriptingClassPtr terrain;
    ScriptingClassPtr detailPrototype;
    ScriptingClassPtr treePrototype;
    ScriptingClassPtr treeInstance;
    ScriptingClassPtr splatPrototype;
    ScriptingClassPtr resourceRequest;
    ScriptingClassPtr cachedFile;
    ScriptingClassPtr imageEffectOpaque;
    ScriptingClassPtr imageEffectTransformsToLDR;
    ScriptingClassPtr proceduralPropertyDescription;
    ScriptingClassPtr animationInfo;
    ScriptingClassPtr webCamDevice;
    ScriptingClassPtr adBannerView;
    ScriptingClassPtr adInterstitialAd;
    ScriptingClassPtr localNotification;
    ScriptingClassPtr remoteNotification;
    ScriptingClassPtr formerlySerializedAsAttribute;

    // Attribute classes of the engine namespace of the first image.
    ScriptingClassPtr serializePrivateVariables;
    ScriptingClassPtr hideInInspector;

    // The array class of System.Single.
    ScriptingClassPtr floatSingleArray;

    // Methods, "Unable to find method [...]" logged when absent.
    ScriptingMethodPtr fontInvokeTextureRebuilt;
    ScriptingMethodPtr beforeSerializeCallback;
    ScriptingMethodPtr afterDeserializeCallback;
    ScriptingMethodPtr getRequiredComponents;
    ScriptingMethodPtr getParentTypeDisallowingMultipleInclusion;
    ScriptingMethodPtr setupCoroutineInvokeMember;
    ScriptingMethodPtr setupCoroutineInvokeStatic;
    ScriptingMethodPtr checkIsEditorScript;
    ScriptingMethodPtr extractStackTrace;
    ScriptingMethodPtr extractStringFromExceptionInternal;
    ScriptingMethodPtr postprocessStacktrace;
    ScriptingMethodPtr iEnumeratorMoveNext;
    ScriptingMethodPtr callLogCallback;
    ScriptingMethodPtr iEnumeratorCurrent;
    ScriptingMethodPtr iDisposableDispose;
    ScriptingMethodPtr beginGUI;
    ScriptingMethodPtr endGUI;
    ScriptingMethodPtr callGUIWindowDelegate;
    ScriptingMethodPtr makeMasterEventCurrent;
    ScriptingMethodPtr doSendMouseEvents;
    ScriptingMethodPtr setProjectFolder;
    ScriptingMethodPtr displaysRecreateDisplayList;
    ScriptingMethodPtr displaysFireDisplaysUpdated;

    // Methods looked up without a message.
    ScriptingMethodPtr adBannerFireBannerWasClicked;
    ScriptingMethodPtr adBannerFireBannerWasLoaded;
    ScriptingMethodPtr adInterstitialFireInterstitialWasLoaded;
};

// The kinds of entry of the table below.
enum CommonScriptingEntryKind {
    kCommonClassLogged,          // "Unable to find type [%s]%s.%s"
    kCommonClassOptional,        // no message
    kCommonAttributeClass,       // engine namespace of the first image, "Script Class %s couldn't be found! ..."
    kCommonFloatArrayClass,      // the array class of the float class found before
    kCommonMethodLogged,         // "Unable to find method %s in [%s]%s.%s"
    kCommonMethodOptional,       // no message
};

// One entry: what is looked up, in table order. The assembly name is
// informational; classes are found in any image.
struct CommonScriptingEntry {
    CommonScriptingEntryKind kind;
    const char* assembly;
    const char* nameSpace;
    const char* className;
    const char* methodName;  // methods only
    ScriptingClassPtr CommonScriptingClasses::* classMember;
    ScriptingMethodPtr CommonScriptingClasses::* methodMember;
};

// The whole table, in lookup order.
const CommonScriptingEntry* GetCommonScriptingEntries(size_t& count);

// Fills every entry in table order through the manager's lookups, logging
// the absences the table names.
void FillCommonScriptingClasses(CommonScriptingClasses& classes, ScriptingManager& manager);
