#include "Runtime/Scripting/CommonScriptingClasses.h"

#include <iterator>

#include "Runtime/Core/Files/StringUtils.h"
#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Scripting/ScriptingFacade.h"
#include "Runtime/Scripting/ScriptingManager.h"

namespace {

using C = CommonScriptingClasses;

constexpr const char* kEngineDll = "OrvanEngine.dll";
constexpr const char* kCorlibDll = "mscorlib.dll";
constexpr const char* kEngine = "OrvanEngine";
constexpr const char* kGameCenter = "OrvanEngine.SocialPlatforms.GameCenter";

constexpr CommonScriptingEntry Logged(const char* name, ScriptingClassPtr C::* member) {
    return {kCommonClassLogged, kEngineDll, kEngine, name, nullptr, member, nullptr};
}
constexpr CommonScriptingEntry LoggedIn(const char* assembly, const char* nameSpace, const char* name,
                                        ScriptingClassPtr C::* member) {
    return {kCommonClassLogged, assembly, nameSpace, name, nullptr, member, nullptr};
}
constexpr CommonScriptingEntry Optional(const char* name, ScriptingClassPtr C::* member) {
    return {kCommonClassOptional, kEngineDll, kEngine, name, nullptr, member, nullptr};
}
constexpr CommonScriptingEntry Attribute(const char* name, ScriptingClassPtr C::* member) {
    return {kCommonAttributeClass, kEngineDll, kEngine, name, nullptr, member, nullptr};
}
constexpr CommonScriptingEntry Method(const char* assembly, const char* nameSpace, const char* className,
                                      const char* method, ScriptingMethodPtr C::* member) {
    return {kCommonMethodLogged, assembly, nameSpace, className, method, nullptr, member};
}
constexpr CommonScriptingEntry OptionalMethod(const char* className, const char* method,
                                              ScriptingMethodPtr C::* member) {
    return {kCommonMethodOptional, kEngineDll, kEngine, className, method, nullptr, member};
}

const CommonScriptingEntry kEntries[] = {
    Logged("ScriptBehaviour", &C::scriptBehaviour),
    Logged("Component", &C::component),
    Logged("ScriptableObject", &C::scriptableObject),
    Logged("Vector2", &C::vector2),
    Logged("Vector3", &C::vector3),
    Logged("Vector4", &C::vector4),
    Logged("Rect", &C::rect),
    Logged("RectOffset", &C::rectOffset),
    Logged("Quaternion", &C::quaternion),
    Logged("Matrix4x4", &C::matrix4x4),
    Logged("Bounds", &C::bounds),
    Logged("Resolution", &C::resolution),
    Logged("Particle", &C::particle),
    Logged("Color", &C::color),
    Logged("Color32", &C::color32),
    Logged("Camera", &C::camera),
    Logged("RenderTexture", &C::renderTexture),
    Logged("LayerMask", &C::layerMask),
    Logged("WaitForSeconds", &C::waitForSeconds),
    Logged("WaitForFixedUpdate", &C::waitForFixedUpdate),
    Logged("WaitForEndOfFrame", &C::waitForEndOfFrame),
    Logged("CharacterInfo", &C::characterInfo),
    Logged("Coroutine", &C::coroutine),
    Logged("Object", &C::engineObject),
    Logged("Event", &C::event),
    Logged("SerializeField", &C::serializeField),
    Logged("ISerializationCallbackReceiver", &C::iSerializationCallbackReceiver),
    Logged("GUIStyle", &C::guiStyle),
    Logged("TextGenerator", &C::textGenerator),
    Logged("AnimationCurve", &C::animationCurve),
    Logged("BoneWeight", &C::boneWeight),
    Logged("AnimationEvent", &C::animationEvent),
    Logged("AssetBundleRequest", &C::assetBundleRequest),
    Logged("AsyncOperation", &C::asyncOperation),
    Logged("AssetBundleCreateRequest", &C::assetBundleCreateRequest),
    Logged("CacheIndex", &C::cacheIndex),
    Logged("Keyframe", &C::keyframe),
    Logged("Event", &C::event2),
    LoggedIn(kCorlibDll, "System.Collections", "IEnumerator", &C::iEnumerator),
    LoggedIn(kCorlibDll, "System", "Object", &C::systemObject),
    LoggedIn(kCorlibDll, "System", "String", &C::systemString),
    LoggedIn(kCorlibDll, "System", "Int32", &C::int32),
    LoggedIn(kCorlibDll, "System", "Int64", &C::int64),
    LoggedIn(kCorlibDll, "System", "Single", &C::floatSingle),
    LoggedIn(kCorlibDll, "System", "Double", &C::floatDouble),
    LoggedIn(kCorlibDll, "System", "Byte", &C::byteClass),
    LoggedIn(kCorlibDll, "System", "IntPtr", &C::intPtr),
    LoggedIn(kCorlibDll, "System", "UInt16", &C::uInt16),
    LoggedIn(kCorlibDll, "System", "UInt32", &C::uInt32),
    LoggedIn(kCorlibDll, "System", "Int16", &C::int16),
    LoggedIn(kCorlibDll, "System", "Boolean", &C::systemBoolean),
    LoggedIn(kCorlibDll, "System", "MulticastDelegate", &C::multicastDelegate),
    LoggedIn(kCorlibDll, "System", "Enum", &C::systemEnum),
    Logged("Gradient", &C::gradient),
    Logged("GradientColorKey", &C::gradientColorKey),
    Logged("GradientAlphaKey", &C::gradientAlphaKey),
    Logged("AnimatorStateInfo", &C::animatorStateInfo),
    Logged("AnimatorTransitionInfo", &C::animatorTransitionInfo),
    Logged("SkeletonBone", &C::skeletonBone),
    Logged("HumanBone", &C::humanBone),
    Logged("UIVertex", &C::uiVertex),
    Logged("UICharInfo", &C::uiCharInfo),
    Logged("UILineInfo", &C::uiLineInfo),
    LoggedIn(kEngineDll, kGameCenter, "GameCenterPlatform", &C::gameCenterPlatform),
    LoggedIn(kEngineDll, kGameCenter, "GcAchievementData", &C::gcAchievementData),
    LoggedIn(kEngineDll, kGameCenter, "GcAchievementDescriptionData", &C::gcAchievementDescriptionData),
    LoggedIn(kEngineDll, kGameCenter, "GcScoreData", &C::gcScoreData),
    LoggedIn(kEngineDll, kGameCenter, "GcUserProfileData", &C::gcUserProfileData),
    Logged("Display", &C::display),

    Optional("RaycastHit", &C::raycastHit),
    Optional("RaycastHit2D", &C::raycastHit2D),
    Optional("AnimationState", &C::animationState),
    Optional("Collider", &C::collider),
    Optional("WWW", &C::www),
    Optional("Mesh", &C::mesh),
    Optional("Collision", &C::collision),
    Optional("ContactPoint", &C::contactPoint),
    Optional("ControllerColliderHit", &C::controllerColliderHit),
    Optional("Collision2D", &C::collision2D),
    Optional("ContactPoint2D", &C::contactPoint2D),
    Optional("RPC", &C::rpc),
    Optional("HostData", &C::hostData),
    Optional("BitStream", &C::bitStream),
    Optional("NetworkPlayer", &C::networkPlayer),
    Optional("NetworkViewID", &C::networkViewID),
    Optional("NetworkMessageInfo", &C::networkMessageInfo),
    Optional("Terrain", &C::terrain),
    Optional("DetailPrototype", &C::detailPrototype),
    Optional("TreePrototype", &C::treePrototype),
    Optional("TreeInstance", &C::treeInstance),
    Optional("SplatPrototype", &C::splatPrototype),
    Optional("ResourceRequest", &C::resourceRequest),
    Optional("CachedFile", &C::cachedFile),
    Optional("ImageEffectOpaque", &C::imageEffectOpaque),
    Optional("ImageEffectTransformsToLDR", &C::imageEffectTransformsToLDR),
    Optional("ProceduralPropertyDescription", &C::proceduralPropertyDescription),
    Optional("AnimationInfo", &C::animationInfo),
    Optional("WebCamDevice", &C::webCamDevice),
    Optional("ADBannerView", &C::adBannerView),
    Optional("ADInterstitialAd", &C::adInterstitialAd),
    Optional("LocalNotification", &C::localNotification),
    Optional("RemoteNotification", &C::remoteNotification),
    {kCommonClassOptional, kEngineDll, "OrvanEngine.Serialization", "FormerlySerializedAsAttribute", nullptr,
     &C::formerlySerializedAsAttribute, nullptr},

    Attribute("SerializePrivateVariables", &C::serializePrivateVariables),
    Attribute("HideInInspector", &C::hideInInspector),

    {kCommonFloatArrayClass, kCorlibDll, "System", "Single", nullptr, &C::floatSingleArray, nullptr},

    Method(kEngineDll, kEngine, "Font", "InvokeTextureRebuilt_Internal", &C::fontInvokeTextureRebuilt),
    Method(kEngineDll, kEngine, "ISerializationCallbackReceiver", "OnBeforeSerialize", &C::beforeSerializeCallback),
    Method(kEngineDll, kEngine, "ISerializationCallbackReceiver", "OnAfterDeserialize", &C::afterDeserializeCallback),
    Method(kEngineDll, kEngine, "AttributeHelperEngine", "GetRequiredComponents", &C::getRequiredComponents),
    Method(kEngineDll, kEngine, "AttributeHelperEngine", "GetParentTypeDisallowingMultipleInclusion",
           &C::getParentTypeDisallowingMultipleInclusion),
    Method(kEngineDll, kEngine, "SetupCoroutine", "InvokeMember", &C::setupCoroutineInvokeMember),
    Method(kEngineDll, kEngine, "SetupCoroutine", "InvokeStatic", &C::setupCoroutineInvokeStatic),
    Method(kEngineDll, kEngine, "AttributeHelperEngine", "CheckIsEditorScript", &C::checkIsEditorScript),
    Method(kEngineDll, kEngine, "StackTraceUtility", "ExtractStackTrace", &C::extractStackTrace),
    Method(kEngineDll, kEngine, "StackTraceUtility", "ExtractStringFromExceptionInternal",
           &C::extractStringFromExceptionInternal),
    Method(kEngineDll, kEngine, "StackTraceUtility", "PostprocessStacktrace", &C::postprocessStacktrace),
    Method(kCorlibDll, "System.Collections", "IEnumerator", "MoveNext", &C::iEnumeratorMoveNext),
    Method(kEngineDll, kEngine, "Application", "CallLogCallback", &C::callLogCallback),
    Method(kCorlibDll, "System.Collections", "IEnumerator", "get_Current", &C::iEnumeratorCurrent),
    Method(kCorlibDll, "System", "IDisposable", "Dispose", &C::iDisposableDispose),
    Method(kEngineDll, kEngine, "GUIUtility", "BeginGUI", &C::beginGUI),
    Method(kEngineDll, kEngine, "GUIUtility", "EndGUI", &C::endGUI),
    Method(kEngineDll, kEngine, "GUI", "CallWindowDelegate", &C::callGUIWindowDelegate),
    Method(kEngineDll, kEngine, "Event", "Internal_MakeMasterEventCurrent", &C::makeMasterEventCurrent),
    Method(kEngineDll, kEngine, "SendMouseEvents", "DoSendMouseEvents", &C::doSendMouseEvents),
    Method(kEngineDll, kEngine, "StackTraceUtility", "SetProjectFolder", &C::setProjectFolder),
    Method(kEngineDll, kEngine, "Display", "RecreateDisplayList", &C::displaysRecreateDisplayList),
    Method(kEngineDll, kEngine, "Display", "FireDisplaysUpdated", &C::displaysFireDisplaysUpdated),

    OptionalMethod("ADBannerView", "FireBannerWasClicked", &C::adBannerFireBannerWasClicked),
    OptionalMethod("ADBannerView", "FireBannerWasLoaded", &C::adBannerFireBannerWasLoaded),
    OptionalMethod("ADInterstitialAd", "FireInterstitialWasLoaded", &C::adInterstitialFireInterstitialWasLoaded),
};

}  // namespace

const CommonScriptingEntry* GetCommonScriptingEntries(size_t& count) {
    count = std::size(kEntries);
    return kEntries;
}

void FillCommonScriptingClasses(CommonScriptingClasses& classes, ScriptingManager& manager) {
    classes = CommonScriptingClasses{};
    for (const CommonScriptingEntry& entry : kEntries) {
        switch (entry.kind) {
        case kCommonClassLogged:
            classes.*entry.classMember =
                manager.FindRequiredCommonClass(entry.assembly, entry.nameSpace, entry.className);
            break;
        case kCommonClassOptional:
            classes.*entry.classMember =
                manager.FindScriptingClass(entry.assembly, entry.nameSpace, entry.className);
            break;
        case kCommonAttributeClass:
            classes.*entry.classMember = manager.FindScriptingClassInEngineNamespace(entry.className, false);
            break;
        case kCommonFloatArrayClass:
            classes.*entry.classMember = ScriptingArrayClassGet(classes.floatSingle, 1);
            break;
        case kCommonMethodLogged:
            classes.*entry.methodMember =
                manager.FindRequiredCommonMethod(entry.assembly, entry.nameSpace, entry.className, entry.methodName);
            break;
        case kCommonMethodOptional:
            classes.*entry.methodMember =
                manager.FindMethodByClassName(entry.assembly, entry.nameSpace, entry.className, entry.methodName);
            break;
        }
    }
}
