#include "ScriptAPI/OrvanEngineImage.h"

#include "ScriptAPI/Animation.h"
#include "ScriptAPI/BitStream.h"
#include "ScriptAPI/NetworkMessageInfo.h"
#include "ScriptAPI/RPC.h"
#include "ScriptAPI/AnimationCurve.h"
#include "ScriptAPI/AnimationEvent.h"
#include "ScriptAPI/AnimatorRecords.h"
#include "ScriptAPI/Animator.h"
#include "ScriptAPI/Application.h"
#include "ScriptAPI/AssetBundle.h"
#include "ScriptAPI/AsyncOperation.h"
#include "ScriptAPI/AttributeHelperEngine.h"
#include "ScriptAPI/AudioSource.h"
#include "ScriptAPI/Bounds.h"
#include "ScriptAPI/Camera.h"
#include "ScriptAPI/Collider.h"
#include "ScriptAPI/Color.h"
#include "ScriptAPI/Color32.h"
#include "ScriptAPI/Display.h"
#include "ScriptAPI/Event.h"
#include "ScriptAPI/ComponentAttributes.h"
#include "ScriptAPI/FieldAttributes.h"
#include "ScriptAPI/CharacterInfo.h"
#include "ScriptAPI/Canvas.h"
#include "ScriptAPI/CanvasGroup.h"
#include "ScriptAPI/CanvasRenderer.h"
#include "ScriptAPI/Font.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Gizmos.h"
#include "ScriptAPI/GUI.h"
#include "ScriptAPI/IMGUI/GUILayout.h"
#include "ScriptAPI/IMGUI/GUILayoutEntry.h"
#include "ScriptAPI/IMGUI/GUILayoutUtility.h"
#include "ScriptAPI/IMGUI/GUISkin.h"
#include "ScriptAPI/IMGUI/GUIStyle.h"
#include "ScriptAPI/IMGUI/GUIUtility.h"
#include "ScriptAPI/IMGUI/TouchScreenKeyboard.h"
#include "ScriptAPI/HideFlags.h"
#include "ScriptAPI/ImageEffectAttributes.h"
#include "ScriptAPI/ISerializationCallbackReceiver.h"
#include "ScriptAPI/ParticleSystem.h"
#include "ScriptAPI/LegacyParticles.h"
#include "ScriptAPI/Physics.h"
#include "ScriptAPI/Terrain.h"
#include "ScriptAPI/TextAsset.h"
#include "ScriptAPI/GUIElement.h"
#include "ScriptAPI/GUILayer.h"
#include "ScriptAPI/SendMouseEvents.h"
#include "ScriptAPI/UserAuthorizationDialog.h"
#include "ScriptAPI/Notifications.h"
#include "ScriptAPI/WWW.h"
#include "ScriptAPI/WWWForm.h"
#include "ScriptAPI/GUIText.h"
#include "ScriptAPI/RunSummary.h"
#include "ScriptAPI/Skybox.h"
#include "ScriptAPI/Input.h"
#include "ScriptAPI/LayerMask.h"
#include "ScriptAPI/GUITexture.h"
#include "ScriptAPI/Light.h"
#include "ScriptAPI/NavMeshAgent.h"
#include "ScriptAPI/RectTransform.h"
#include "ScriptAPI/RectTransformUtility.h"
#include "ScriptAPI/Matrix4x4.h"
#include "ScriptAPI/ObjectReferenceException.h"
#include "ScriptAPI/OrvanException.h"
#include "ScriptAPI/Plane.h"
#include "ScriptAPI/PlayerPrefs.h"
#include "ScriptAPI/Quaternion.h"
#include "ScriptAPI/Ray.h"
#include "ScriptAPI/Rect.h"
#include "ScriptAPI/Resolution.h"
#include "ScriptAPI/Resources.h"
#include "ScriptAPI/Renderer.h"
#include "ScriptAPI/Rigidbody.h"
#include "ScriptAPI/ScriptAPIAttributes.h"
#include "ScriptAPI/ScriptBehaviour.h"
#include "ScriptAPI/ScriptEvent.h"
#include "ScriptAPI/ScriptObjectStack.h"
#include "ScriptAPI/ScriptableObject.h"
#include "ScriptAPI/Space.h"
#include "ScriptAPI/SerializationAttributes.h"
#include "ScriptAPI/SetupCoroutine.h"
#include "ScriptAPI/SkinnedMeshRenderer.h"
#include "ScriptAPI/Graphics.h"
#include "ScriptAPI/Material.h"
#include "ScriptAPI/Mesh.h"
#include "ScriptAPI/PropertyBlock.h"
#include "ScriptAPI/QualitySettings.h"
#include "ScriptAPI/Sprite.h"
#include "ScriptAPI/StaticBatching.h"
#include "ScriptAPI/Coroutine.h"
#include "ScriptAPI/Random.h"
#include "ScriptAPI/StackTraceUtility.h"
#include "ScriptAPI/SystemInfo.h"
#include "ScriptAPI/TextGenerator.h"
#include "ScriptAPI/TextMesh.h"
#include "ScriptAPI/TextLayoutSettings.h"
#include "ScriptAPI/Texture.h"
#include "ScriptAPI/Transform.h"
#include "ScriptAPI/UnhandledExceptionHandler.h"
#include "ScriptAPI/Vector2.h"
#include "ScriptAPI/Vector3.h"
#include "ScriptAPI/SocialPlatforms/GameCenterPlatform.h"
#include "ScriptAPI/Vector4.h"

namespace OrvanEngine {

static bool IsLinkedToNative(const System::Object* object) {
    return static_cast<const Object*>(object)->GetCachedPtr() != nullptr;
}

// The engine objects and their enums.
static void AddEngineObjectClasses(sr::Image& engine) {
    engine.Add<Object>();
    engine.Add<Component>();
    engine.Add<Behaviour>();
    engine.Add<ScriptBehaviour>();
    engine.Add<ScriptableObject>();
    engine.Add<Transform>();
    engine.Add<TransformEnumerator>();
    engine.Add<GameObject>();
    engine.Add<SendMessageOptions>();
    engine.Add<Space>();
    engine.Add<Rigidbody>();
    engine.Add<Collider>();
    engine.Add<Camera>();
    engine.Add<Skybox>();
    engine.Add<RenderingPath>();
    engine.Add<TransparencySortMode>();
    engine.Add<CameraClearFlags>();
    engine.Add<DepthTextureMode>();
    engine.Add<Light>();
    engine.Add<NavMeshAgent>();
    engine.Add<RectTransform>();
    engine.Add<Canvas>();
    engine.Add<ICanvasHitFilter>();
    engine.Add<CanvasGroup>();
    engine.Add<CanvasRenderer>();
    engine.Add<RectTransformUtility>();
    engine.Add<Animation>();
    engine.Add<PlayMode>();
    engine.Add<WrapMode>();
    engine.Add<AnimationStateIterator>();
    engine.Add<TrackedReference>();
    engine.Add<AnimationState>();
    engine.Add<AnimationClip>();
    engine.Add<AnimationEvent>();
    engine.Add<AnimationCurve>();
    engine.Add<Keyframe>();
    engine.Add<RuntimeAnimatorController>();
    engine.Add<Animator>();
    engine.Add<AnimatorStateInfo>();
    engine.Add<AnimationInfo>();
    engine.Add<Renderer>();
    engine.Add<SkinnedMeshRenderer>();
    engine.Add<Sprite>();
    engine.Add<SpriteRenderer>();
    engine.Add<Sprites::DataUtility>();
    AddAudioClasses(engine);
    engine.Add<GUIElement>();
    engine.Add<GUIText>();
    engine.Add<GUITexture>();
    engine.Add<Font>();
    engine.Add<TextMesh>();
    engine.Add<ParticleSystem>();
    engine.Add<ParticleEmitter>();
    engine.Add<ParticleAnimator>();
    engine.Add<Particle>();
    engine.Add<TextAsset>();
    AddTextureClasses(engine);
    Events::AddScriptEventClasses(engine);
    engine.Add<HideFlags>();
    engine.Add<Gizmos>();
    engine.Add<RunSummary>();
}

// The value types.
static void AddValueTypeClasses(sr::Image& engine) {
    engine.Add<Vector2>();
    engine.Add<Touch>();
    engine.Add<DeviceOrientation>();
    engine.Add<IMECompositionMode>();
    engine.Add<PlayerPrefsException>();
    engine.Add<RenderBuffer>();
    engine.Add<Vector3>();
    engine.Add<Vector4>();
    engine.Add<Quaternion>();
    engine.Add<Matrix4x4>();
    engine.Add<Bounds>();
    engine.Add<Resolution>();
    engine.Add<Ray>();
    engine.Add<Plane>();
    engine.Add<Rect>();
    engine.Add<LayerMask>();
    engine.Add<Color>();
    engine.Add<Color32>();
    engine.Add<FontStyle>();
    engine.Add<CharacterInfo>();
    engine.Add<TextAnchor>();
    engine.Add<TextLayoutSettings>();
}

// The exceptions and the classes the engine calls by name.
static void AddNamedClasses(sr::Image& engine) {
    engine.Add<OrvanException>();
    engine.Add<ObjectReferenceException>();
    engine.Add<StackTraceUtility>();
    engine.Add<Application>();
    engine.Add<Display>();
    {
        using namespace SocialPlatforms;
        engine.Add<ISocialPlatform>();
        engine.Add<Range>();
        engine.Add<UserProfile>();
        engine.Add<LocalUser>();
        engine.Add<Achievement>();
        engine.Add<AchievementDescription>();
        engine.Add<Score>();
        engine.Add<Leaderboard>();
        engine.Add<SocialPlatformHolder>();
        engine.Add<GameCenter::GcUserProfileData>();
        engine.Add<GameCenter::GcAchievementDescriptionData>();
        engine.Add<GameCenter::GcAchievementData>();
        engine.Add<GameCenter::GcScoreData>();
        engine.Add<GameCenter::GcLeaderboard>();
        engine.Add<GameCenter::GameCenterPlatform>();
    }
    engine.Add<UnhandledExceptionHandler>();
    engine.Add<AttributeHelperEngine>();
    engine.Add<SetupCoroutine>();
    engine.Add<YieldInstruction>();
    engine.Add<WaitForSeconds>();
    engine.Add<WaitForFixedUpdate>();
    engine.Add<WaitForEndOfFrame>();
    engine.Add<Coroutine>();
    engine.Add<AsyncOperation>();
    engine.Add<ResourceRequest>();
    engine.Add<AssetBundleCreateRequest>();
    engine.Add<AssetBundleRequest>();
    engine.Add<AssetBundle>();
    engine.Add<Resources>();
    engine.Add<SystemInfo>();
    engine.Add<Random>();
    engine.Add<ScriptObjectStack>();
}

// The attributes.
static void AddAttributeClasses(sr::Image& engine) {
    engine.Add<SerializeField>();
    engine.Add<SerializePrivateVariables>();
    engine.Add<HideInInspector>();
    engine.Add<Serialization::FormerlySerializedAsAttribute>();
    engine.Add<ISerializationCallbackReceiver>();
    engine.Add<ComponentRequirementAttribute>();
    engine.Add<SingleComponentAttribute>();
    engine.Add<EditorScriptAttribute>();
    engine.Add<ComponentMenuPathAttribute>();
    engine.Add<MethodMenuItemAttribute>();
    engine.Add<FieldAttributeBase>();
    engine.Add<FieldHintAttribute>();
    engine.Add<FloatValueAttribute>();
    engine.Add<FieldHeadingAttribute>();
    engine.Add<FloatRangeAttribute>();
    engine.Add<IntValueAttribute>();
    engine.Add<IntRangeAttribute>();
    engine.Add<ComponentMarkerAttribute>();
    engine.Add<ParameterDefaultAttribute>();
    engine.Add<ConvenienceOverloadAttribute>();
    engine.Add<ImageEffectOpaque>();
    engine.Add<ImageEffectTransformsToLDR>();
    engine.Add<ResultTypeRule>();
    engine.Add<ResultTypeRuleAttribute>();
}

sr::Image* RegisterImage_OrvanEngine() {
    static sr::Image* image = [] {
        sr::GetCorlibImage();
        sr::Image* engine = sr::CreateImage("OrvanEngine");
        AddEngineObjectClasses(*engine);
        AddValueTypeClasses(*engine);
        AddNamedClasses(*engine);
        AddAttributeClasses(*engine);
        AddPhysicsClasses(*engine);
        AddTerrainClasses(*engine);
        engine->Add<GUILayer>();
        engine->Add<PointerTarget>();
        engine->Add<SendMouseEvents>();
        engine->Add<UserAuthorizationDialog>();
        engine->Add<WWW>();
        engine->Add<WWWForm>();
        engine->Add<FormTextEscaper>();
        engine->Add<Caching>();
        engine->Add<CacheIndex>();
        engine->Add<iPhone>();
        engine->Add<LocalNotification>();
        engine->Add<RemoteNotification>();
        engine->Add<NotificationServices>();
        AddAnimatorRecordClasses(*engine);
        AddTextGeneratorClasses(*engine);
        AddMaterialClasses(*engine);
        AddMeshClasses(*engine);
        AddStaticBatchingClasses(*engine);
        AddSettingsClasses(*engine);
        AddPropertyBlockClasses(*engine);
        AddGraphicsClasses(*engine);
        AddEventClasses(*engine);
        AddGUIClasses(*engine);
        AddGUIStyleClasses(*engine);
        AddGUISkinClasses(*engine);
        AddGUIUtilityClasses(*engine);
        AddGUILayoutEntryClasses(*engine);
        AddGUILayoutUtilityClasses(*engine);
        AddGUILayoutClasses(*engine);
        AddTouchScreenKeyboardClasses(*engine);
        // Networking.
        engine->Add<NetworkViewID>();
        engine->Add<NetworkPlayer>();
        engine->Add<NetworkMessageInfo>();
        engine->Add<BitStream>();
        engine->Add<RPC>();
        if (!sr::GetLivenessHook()) sr::SetLivenessHook(Object::StaticClass(), &IsLinkedToNative);
        return engine;
    }();
    return image;
}

}  // namespace OrvanEngine
