#include "Runtime/Core/Objects/ClassTable.h"

#include <cstdio>
#include <cstring>
#include <iterator>

#include "Runtime/Core/Logging/LogMessage.h"
#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Objects/StartupCallbacks.h"

namespace {

// Each row needs callbacks of its own: callbacks take no arguments.
template <int ClassID>
void RegisterTableClass() {
    RegisterClassFromTable(ClassID);
}

template <int ClassID>
Object* ProduceTableClass(MemoryLabel label, ObjectCreationMode mode) {
    return ProducePlaceholderFromTable(ClassID, label, mode);
}

enum ClassKind { kConcrete, kAbstract };

#define ORVAN_CLASS_ROOT(Name) \
    {kClass##Name, -1, #Name, true, kClassListNone, kCallbacksNone, &RegisterTableClass<kClass##Name>, nullptr}

#define ORVAN_CLASS_ROW(Name, Base, Kind, List, Callbacks)                                         \
    {kClass##Name, kClass##Base, #Name, (Kind) == kAbstract, (List), (Callbacks),                  \
     &RegisterTableClass<kClass##Name>, &ProduceTableClass<kClass##Name>}

// Base class in the second column; each group in the order its list registers it.
const ClassTableEntry kClassTable[] = {
    // The root: registered as the base of the first class that needs it.
    ORVAN_CLASS_ROOT(Object),

    // Core list, in its registration order.
    ORVAN_CLASS_ROW(GameObject, EditorExtension, kConcrete, kClassListCore, kCallbacksIC),
    ORVAN_CLASS_ROW(Component, EditorExtension, kConcrete, kClassListCore, kCallbacksNone),
    ORVAN_CLASS_ROW(LevelGameManager, GameManager, kAbstract, kClassListCore, kCallbacksNone),
    ORVAN_CLASS_ROW(Transform, Component, kConcrete, kClassListCore, kCallbacksNone),
    ORVAN_CLASS_ROW(TimeManager, GlobalGameManager, kConcrete, kClassListCore, kCallbacksNone),
    ORVAN_CLASS_ROW(GlobalGameManager, GameManager, kAbstract, kClassListCore, kCallbacksNone),
    ORVAN_CLASS_ROW(Behaviour, Component, kAbstract, kClassListCore, kCallbacksIC),
    ORVAN_CLASS_ROW(GameManager, Object, kAbstract, kClassListCore, kCallbacksNone),
    ORVAN_CLASS_ROW(ParticleAnimator, Component, kConcrete, kClassListCore, kCallbacksIC),
    ORVAN_CLASS_ROW(InputManager, GlobalGameManager, kConcrete, kClassListCore, kCallbacksIC),
    ORVAN_CLASS_ROW(EllipsoidParticleEmitter, ParticleEmitter, kConcrete, kClassListCore, kCallbacksIC),
    ORVAN_CLASS_ROW(Pipeline, Component, kConcrete, kClassListCore, kCallbacksNone),
    ORVAN_CLASS_ROW(EditorExtension, Object, kConcrete, kClassListCore, kCallbacksNone),
    ORVAN_CLASS_ROW(Camera, Behaviour, kConcrete, kClassListCore, kCallbacksIC),
    ORVAN_CLASS_ROW(Material, NamedObject, kConcrete, kClassListCore, kCallbacksNone),
    ORVAN_CLASS_ROW(Mesh, NamedObject, kConcrete, kClassListCore, kCallbacksNone),
    ORVAN_CLASS_ROW(MeshRenderer, Renderer, kConcrete, kClassListCore, kCallbacksI),
    ORVAN_CLASS_ROW(MeshFilter, Component, kConcrete, kClassListCore, kCallbacksIC),
    ORVAN_CLASS_ROW(Renderer, Component, kAbstract, kClassListCore, kCallbacksIPC),
    ORVAN_CLASS_ROW(ParticleRenderer, Renderer, kConcrete, kClassListCore, kCallbacksNone),
    ORVAN_CLASS_ROW(Texture, NamedObject, kAbstract, kClassListCore, kCallbacksNone),
    ORVAN_CLASS_ROW(Texture2D, Texture, kConcrete, kClassListCore, kCallbacksNone),
    ORVAN_CLASS_ROW(SceneSettings, LevelGameManager, kConcrete, kClassListCore, kCallbacksIC),
    ORVAN_CLASS_ROW(OcclusionPortal, Component, kConcrete, kClassListCore, kCallbacksNone),
    ORVAN_CLASS_ROW(Skybox, Behaviour, kConcrete, kClassListCore, kCallbacksNone),
    ORVAN_CLASS_ROW(QualitySettings, GlobalGameManager, kConcrete, kClassListCore, kCallbacksIC),
    ORVAN_CLASS_ROW(Shader, TextAsset, kConcrete, kClassListCore, kCallbacksNone),
    ORVAN_CLASS_ROW(TextAsset, NamedObject, kConcrete, kClassListCore, kCallbacksNone),
    ORVAN_CLASS_ROW(ComputeShader, NamedObject, kConcrete, kClassListCore, kCallbacksNone),
    ORVAN_CLASS_ROW(WorldParticleCollider, Component, kConcrete, kClassListCore, kCallbacksNone),
    ORVAN_CLASS_ROW(TagManager, GlobalGameManager, kConcrete, kClassListCore, kCallbacksNone),
    ORVAN_CLASS_ROW(RenderTexture, Texture, kConcrete, kClassListCore, kCallbacksNone),
    ORVAN_CLASS_ROW(MeshParticleEmitter, ParticleEmitter, kConcrete, kClassListCore, kCallbacksIC),
    ORVAN_CLASS_ROW(ParticleEmitter, Component, kAbstract, kClassListCore, kCallbacksIC),
    ORVAN_CLASS_ROW(Cubemap, Texture2D, kConcrete, kClassListCore, kCallbacksNone),
    ORVAN_CLASS_ROW(GUILayer, Behaviour, kConcrete, kClassListCore, kCallbacksIC),
    ORVAN_CLASS_ROW(ScriptMapper, GlobalGameManager, kConcrete, kClassListCore, kCallbacksNone),
    ORVAN_CLASS_ROW(TrailRenderer, Renderer, kConcrete, kClassListCore, kCallbacksI),
    ORVAN_CLASS_ROW(DelayedCallManager, GlobalGameManager, kConcrete, kClassListCore, kCallbacksNone),
    ORVAN_CLASS_ROW(TextMesh, Component, kConcrete, kClassListCore, kCallbacksIC),
    ORVAN_CLASS_ROW(Light, Behaviour, kConcrete, kClassListCore, kCallbacksIC),
    ORVAN_CLASS_ROW(CGProgram, TextAsset, kConcrete, kClassListCore, kCallbacksNone),
    ORVAN_CLASS_ROW(LightProbes, NamedObject, kConcrete, kClassListCore, kCallbacksIC),
    ORVAN_CLASS_ROW(ResourceManager, GlobalGameManager, kConcrete, kClassListCore, kCallbacksNone),
    ORVAN_CLASS_ROW(Texture3D, Texture, kConcrete, kClassListCore, kCallbacksNone),
    ORVAN_CLASS_ROW(Projector, Behaviour, kConcrete, kClassListCore, kCallbacksIC),
    ORVAN_CLASS_ROW(LineRenderer, Renderer, kConcrete, kClassListCore, kCallbacksI),
    ORVAN_CLASS_ROW(Flare, NamedObject, kConcrete, kClassListCore, kCallbacksNone),
    ORVAN_CLASS_ROW(Halo, Behaviour, kConcrete, kClassListCore, kCallbacksIC),
    ORVAN_CLASS_ROW(LensFlare, Behaviour, kConcrete, kClassListCore, kCallbacksIC),
    ORVAN_CLASS_ROW(FlareLayer, Behaviour, kConcrete, kClassListCore, kCallbacksNone),
    ORVAN_CLASS_ROW(HaloLayer, Behaviour, kConcrete, kClassListCore, kCallbacksNone),
    ORVAN_CLASS_ROW(HaloManager, LevelGameManager, kConcrete, kClassListCore, kCallbacksNone),
    ORVAN_CLASS_ROW(PreloadData, NamedObject, kConcrete, kClassListCore, kCallbacksNone),
    ORVAN_CLASS_ROW(LightmapSettings, LevelGameManager, kConcrete, kClassListCore, kCallbacksNone),
    ORVAN_CLASS_ROW(RenderSettings, LevelGameManager, kConcrete, kClassListCore, kCallbacksIPC),
    ORVAN_CLASS_ROW(NamedObject, EditorExtension, kAbstract, kClassListCore, kCallbacksNone),
    ORVAN_CLASS_ROW(GUIText, GUIElement, kConcrete, kClassListCore, kCallbacksNone),
    ORVAN_CLASS_ROW(GUITexture, GUIElement, kConcrete, kClassListCore, kCallbacksIC),
    ORVAN_CLASS_ROW(Font, NamedObject, kConcrete, kClassListCore, kCallbacksIC),
    ORVAN_CLASS_ROW(GUIElement, Behaviour, kAbstract, kClassListCore, kCallbacksNone),
    ORVAN_CLASS_ROW(SkinnedMeshRenderer, Renderer, kConcrete, kClassListCore, kCallbacksIC),
    ORVAN_CLASS_ROW(BuildSettings, GlobalGameManager, kConcrete, kClassListCore, kCallbacksNone),
    ORVAN_CLASS_ROW(AssetBundle, NamedObject, kConcrete, kClassListCore, kCallbacksNone),
    ORVAN_CLASS_ROW(OcclusionArea, Component, kConcrete, kClassListCore, kCallbacksIC),
    ORVAN_CLASS_ROW(ParticleSystem, Component, kConcrete, kClassListCore, kCallbacksIC),
    ORVAN_CLASS_ROW(ParticleSystemRenderer, Renderer, kConcrete, kClassListCore, kCallbacksI),
    ORVAN_CLASS_ROW(GraphicsSettings, GlobalGameManager, kConcrete, kClassListCore, kCallbacksIC),
    ORVAN_CLASS_ROW(PlayerSettings, GlobalGameManager, kConcrete, kClassListCore, kCallbacksIPC),
    ORVAN_CLASS_ROW(SubstanceArchive, NamedObject, kConcrete, kClassListCore, kCallbacksIPC),
    ORVAN_CLASS_ROW(ProceduralMaterial, Material, kConcrete, kClassListCore, kCallbacksNone),
    ORVAN_CLASS_ROW(ProceduralTexture, Texture, kConcrete, kClassListCore, kCallbacksNone),
    ORVAN_CLASS_ROW(LODGroup, Component, kConcrete, kClassListCore, kCallbacksIC),
    ORVAN_CLASS_ROW(LightProbeGroup, Behaviour, kConcrete, kClassListCore, kCallbacksNone),
    ORVAN_CLASS_ROW(WindZone, Behaviour, kConcrete, kClassListCore, kCallbacksNone),
    ORVAN_CLASS_ROW(ScriptAsset, TextAsset, kConcrete, kClassListCore, kCallbacksNone),
    ORVAN_CLASS_ROW(ScriptRuntimeManager, GlobalGameManager, kConcrete, kClassListCore, kCallbacksNone),
    ORVAN_CLASS_ROW(ScriptBehaviour, Behaviour, kConcrete, kClassListCore, kCallbacksIC),
    ORVAN_CLASS_ROW(NetworkView, Behaviour, kConcrete, kClassListCore, kCallbacksIC),
    ORVAN_CLASS_ROW(NetworkManager, GlobalGameManager, kConcrete, kClassListCore, kCallbacksIC),
    ORVAN_CLASS_ROW(MasterServerInterface, GlobalGameManager, kConcrete, kClassListCore, kCallbacksNone),
    ORVAN_CLASS_ROW(SpriteRenderer, Renderer, kConcrete, kClassListCore, kCallbacksIC),
    ORVAN_CLASS_ROW(Sprite, NamedObject, kConcrete, kClassListCore, kCallbacksNone),
    ORVAN_CLASS_ROW(SparseTexture, Texture, kConcrete, kClassListCore, kCallbacksNone),

    // Navigation module, in its registration order.
    ORVAN_CLASS_ROW(NavMeshLayers, GlobalGameManager, kConcrete, kClassListNavigation, kCallbacksNone),
    ORVAN_CLASS_ROW(NavMesh, NamedObject, kConcrete, kClassListNavigation, kCallbacksNone),
    ORVAN_CLASS_ROW(NavMeshAgent, Behaviour, kConcrete, kClassListNavigation, kCallbacksIC),
    ORVAN_CLASS_ROW(NavMeshSettings, LevelGameManager, kConcrete, kClassListNavigation, kCallbacksIC),
    ORVAN_CLASS_ROW(OffMeshLink, Behaviour, kConcrete, kClassListNavigation, kCallbacksNone),
    ORVAN_CLASS_ROW(NavMeshObstacle, Behaviour, kConcrete, kClassListNavigation, kCallbacksIC),

    // Animation module, in its registration order.
    ORVAN_CLASS_ROW(Animation, Behaviour, kConcrete, kClassListAnimation, kCallbacksIC),
    ORVAN_CLASS_ROW(AnimationClip, Motion, kConcrete, kClassListAnimation, kCallbacksIC),
    ORVAN_CLASS_ROW(RuntimeAnimatorController, NamedObject, kAbstract, kClassListAnimation, kCallbacksNone),
    ORVAN_CLASS_ROW(AnimatorController, RuntimeAnimatorController, kConcrete, kClassListAnimation, kCallbacksIC),
    ORVAN_CLASS_ROW(Animator, Behaviour, kConcrete, kClassListAnimation, kCallbacksIC),
    ORVAN_CLASS_ROW(Avatar, NamedObject, kConcrete, kClassListAnimation, kCallbacksNone),
    ORVAN_CLASS_ROW(Motion, NamedObject, kAbstract, kClassListAnimation, kCallbacksNone),
    ORVAN_CLASS_ROW(AnimatorOverrideController, RuntimeAnimatorController, kConcrete, kClassListAnimation, kCallbacksIC),

    // Physics module, in its registration order.
    ORVAN_CLASS_ROW(Rigidbody, Component, kConcrete, kClassListPhysics, kCallbacksIC),
    ORVAN_CLASS_ROW(PhysicsManager, GlobalGameManager, kConcrete, kClassListPhysics, kCallbacksIC),
    ORVAN_CLASS_ROW(Collider, Component, kAbstract, kClassListPhysics, kCallbacksIC),
    ORVAN_CLASS_ROW(Joint, Component, kAbstract, kClassListPhysics, kCallbacksNone),
    ORVAN_CLASS_ROW(HingeJoint, Joint, kConcrete, kClassListPhysics, kCallbacksNone),
    ORVAN_CLASS_ROW(MeshCollider, Collider, kConcrete, kClassListPhysics, kCallbacksIC),
    ORVAN_CLASS_ROW(BoxCollider, Collider, kConcrete, kClassListPhysics, kCallbacksNone),
    ORVAN_CLASS_ROW(ConstantForce, Behaviour, kConcrete, kClassListPhysics, kCallbacksNone),
    ORVAN_CLASS_ROW(PhysicMaterial, NamedObject, kConcrete, kClassListPhysics, kCallbacksIC),
    ORVAN_CLASS_ROW(SphereCollider, Collider, kConcrete, kClassListPhysics, kCallbacksNone),
    ORVAN_CLASS_ROW(CapsuleCollider, Collider, kConcrete, kClassListPhysics, kCallbacksNone),
    ORVAN_CLASS_ROW(FixedJoint, Joint, kConcrete, kClassListPhysics, kCallbacksNone),
    ORVAN_CLASS_ROW(RaycastCollider, Collider, kConcrete, kClassListPhysics, kCallbacksIC),
    ORVAN_CLASS_ROW(CharacterController, Collider, kConcrete, kClassListPhysics, kCallbacksIC),
    ORVAN_CLASS_ROW(CharacterJoint, Joint, kConcrete, kClassListPhysics, kCallbacksNone),
    ORVAN_CLASS_ROW(SpringJoint, Joint, kConcrete, kClassListPhysics, kCallbacksNone),
    ORVAN_CLASS_ROW(WheelCollider, Collider, kConcrete, kClassListPhysics, kCallbacksIC),
    ORVAN_CLASS_ROW(ConfigurableJoint, Joint, kConcrete, kClassListPhysics, kCallbacksIC),
    ORVAN_CLASS_ROW(Cloth, Behaviour, kAbstract, kClassListPhysics, kCallbacksIC),
    ORVAN_CLASS_ROW(InteractiveCloth, Cloth, kConcrete, kClassListPhysics, kCallbacksNone),
    ORVAN_CLASS_ROW(ClothRenderer, Renderer, kConcrete, kClassListPhysics, kCallbacksNone),
    ORVAN_CLASS_ROW(SkinnedCloth, Cloth, kConcrete, kClassListPhysics, kCallbacksNone),
    ORVAN_CLASS_ROW(TerrainCollider, Collider, kConcrete, kClassListPhysics, kCallbacksIC),

    // Terrain module, in its registration order.
    ORVAN_CLASS_ROW(TerrainData, NamedObject, kConcrete, kClassListTerrain, kCallbacksIC),
    ORVAN_CLASS_ROW(Tree, Component, kConcrete, kClassListTerrain, kCallbacksIC),

    // 2D physics module, in its registration order.
    ORVAN_CLASS_ROW(Physics2DSettings, GlobalGameManager, kConcrete, kClassListPhysics2D, kCallbacksIC),
    ORVAN_CLASS_ROW(Rigidbody2D, Component, kConcrete, kClassListPhysics2D, kCallbacksIC),
    ORVAN_CLASS_ROW(Collider2D, Behaviour, kAbstract, kClassListPhysics2D, kCallbacksIC),
    ORVAN_CLASS_ROW(CircleCollider2D, Collider2D, kConcrete, kClassListPhysics2D, kCallbacksNone),
    ORVAN_CLASS_ROW(PolygonCollider2D, PolygonColliderBase2D, kConcrete, kClassListPhysics2D, kCallbacksNone),
    ORVAN_CLASS_ROW(PolygonColliderBase2D, Collider2D, kAbstract, kClassListPhysics2D, kCallbacksNone),
    ORVAN_CLASS_ROW(BoxCollider2D, Collider2D, kConcrete, kClassListPhysics2D, kCallbacksNone),
    ORVAN_CLASS_ROW(EdgeCollider2D, Collider2D, kConcrete, kClassListPhysics2D, kCallbacksNone),
    ORVAN_CLASS_ROW(Joint2D, Behaviour, kAbstract, kClassListPhysics2D, kCallbacksNone),
    ORVAN_CLASS_ROW(AnchoredJoint2D, Joint2D, kAbstract, kClassListPhysics2D, kCallbacksNone),
    ORVAN_CLASS_ROW(SpringJoint2D, AnchoredJoint2D, kConcrete, kClassListPhysics2D, kCallbacksNone),
    ORVAN_CLASS_ROW(DistanceJoint2D, AnchoredJoint2D, kConcrete, kClassListPhysics2D, kCallbacksNone),
    ORVAN_CLASS_ROW(HingeJoint2D, AnchoredJoint2D, kConcrete, kClassListPhysics2D, kCallbacksNone),
    ORVAN_CLASS_ROW(SliderJoint2D, AnchoredJoint2D, kConcrete, kClassListPhysics2D, kCallbacksNone),
    ORVAN_CLASS_ROW(WheelJoint2D, AnchoredJoint2D, kConcrete, kClassListPhysics2D, kCallbacksNone),
    ORVAN_CLASS_ROW(PhysicsMaterial2D, NamedObject, kConcrete, kClassListPhysics2D, kCallbacksNone),

    // Audio module, in its registration order.
    ORVAN_CLASS_ROW(AudioManager, GlobalGameManager, kConcrete, kClassListAudio, kCallbacksIC),
    ORVAN_CLASS_ROW(AudioListener, AudioBehaviour, kConcrete, kClassListAudio, kCallbacksIC),
    ORVAN_CLASS_ROW(AudioSource, AudioBehaviour, kConcrete, kClassListAudio, kCallbacksIC),
    ORVAN_CLASS_ROW(AudioClip, NamedObject, kConcrete, kClassListAudio, kCallbacksIC),
    ORVAN_CLASS_ROW(AudioBehaviour, Behaviour, kAbstract, kClassListAudio, kCallbacksNone),
    ORVAN_CLASS_ROW(AudioReverbFilter, AudioFilter, kConcrete, kClassListAudio, kCallbacksNone),
    ORVAN_CLASS_ROW(AudioHighPassFilter, AudioFilter, kConcrete, kClassListAudio, kCallbacksNone),
    ORVAN_CLASS_ROW(AudioChorusFilter, AudioFilter, kConcrete, kClassListAudio, kCallbacksNone),
    ORVAN_CLASS_ROW(AudioReverbZone, Behaviour, kConcrete, kClassListAudio, kCallbacksNone),
    ORVAN_CLASS_ROW(AudioEchoFilter, AudioFilter, kConcrete, kClassListAudio, kCallbacksNone),
    ORVAN_CLASS_ROW(AudioLowPassFilter, AudioFilter, kConcrete, kClassListAudio, kCallbacksNone),
    ORVAN_CLASS_ROW(AudioDistortionFilter, AudioFilter, kConcrete, kClassListAudio, kCallbacksNone),
    ORVAN_CLASS_ROW(AudioFilter, Behaviour, kAbstract, kClassListAudio, kCallbacksNone),
    ORVAN_CLASS_ROW(WebCamTexture, Texture, kConcrete, kClassListAudio, kCallbacksNone),

    // UI module, in its registration order.
    ORVAN_CLASS_ROW(CanvasRenderer, Component, kConcrete, kClassListUI, kCallbacksIC),
    ORVAN_CLASS_ROW(CanvasGroup, Behaviour, kConcrete, kClassListUI, kCallbacksIC),
    ORVAN_CLASS_ROW(RectTransform, Transform, kConcrete, kClassListUI, kCallbacksIC),
    ORVAN_CLASS_ROW(Canvas, Behaviour, kConcrete, kClassListUI, kCallbacksIC),
};

#undef ORVAN_CLASS_ROW
#undef ORVAN_CLASS_ROOT

struct ClassTableIndex {
    int16_t rowOfClass[kClassIDCount];
};

const ClassTableIndex& GetClassTableIndex() {
    static const ClassTableIndex index = [] {
        ClassTableIndex built{};
        for (auto& row : built.rowOfClass) row = -1;
        for (size_t i = 0; i < std::size(kClassTable); ++i) built.rowOfClass[kClassTable[i].classID] = int16_t(i);
        return built;
    }();
    return index;
}

// The closest class up the chain whose implementation can stand in for it.
const ClassImplementation* NearestImplementedBase(const ClassTableEntry& row) {
    for (int base = row.baseClassID; base >= 0;) {
        const ClassImplementation* impl = GetClassImplementation(base);
        if (impl && impl->placeholderFactory) return impl;
        const ClassTableEntry* baseRow = FindClassTableEntry(base);
        if (!baseRow) break;
        base = baseRow->baseClassID;
    }
    return nullptr;
}

void RegisterBaseClass(int baseClassID) {
    const ClassCallbacks* callbacks = GetClassCallbacks(baseClassID);
    if (callbacks && callbacks->registerClass)
        callbacks->registerClass();
    else
        RegisterClassFromTable(baseClassID);
}

void ReportImplementationMismatch(const ClassTableEntry& row, const ClassImplementation& impl) {
    char text[256];
    std::snprintf(text, sizeof text,
                  "Class implementation '%s' (base ClassID: %d) does not match its class table row '%s' (base "
                  "ClassID: %d)",
                  impl.name ? impl.name : "", impl.baseClassID, row.name, row.baseClassID);
    LogMessage(text, 0, __FILE__, __LINE__, kLogError, 0, 0);
}

void NoModuleInternalCalls() {}

void FillModuleTable() {
    RegisterNavMeshModule();
    RegisterAnimationModule();
    RegisterPhysicsModule();
    RegisterTerrainModule();
    RegisterPhysics2DModule();
    RegisterAudioModule();
    RegisterUIModule();
}

}  // namespace

std::span<const ClassTableEntry> GetClassTable() { return kClassTable; }

const ClassTableEntry* FindClassTableEntry(int classID) {
    if (classID < 0 || classID >= kClassIDCount) return nullptr;
    const int row = GetClassTableIndex().rowOfClass[classID];
    return row >= 0 ? &kClassTable[row] : nullptr;
}

void RegisterClassFromTable(int classID) {
    const ClassTableEntry* row = FindClassTableEntry(classID);
    if (!row) return;
    if (row->baseClassID >= 0 && !Object::GetClassInfo(row->baseClassID)) RegisterBaseClass(row->baseClassID);

    size_t objectSize = 0;
    ObjectFactory factory = nullptr;
    if (const ClassImplementation* impl = GetClassImplementation(classID)) {
        if (impl->baseClassID != row->baseClassID || !impl->name || std::strcmp(impl->name, row->name) != 0)
            ReportImplementationMismatch(*row, *impl);
        objectSize = impl->objectSize;
        factory = impl->factory;
    } else {
        if (const ClassImplementation* base = NearestImplementedBase(*row)) objectSize = base->placeholderSize;
        factory = row->placeholderFactory;
    }
    if (row->isAbstract) factory = nullptr;
    Object::RegisterClass(classID, row->baseClassID, row->name, objectSize, factory, row->isAbstract);
}

Object* ProducePlaceholderFromTable(int classID, MemoryLabel label, ObjectCreationMode mode) {
    const ClassTableEntry* row = FindClassTableEntry(classID);
    if (!row) return nullptr;
    const ClassImplementation* base = NearestImplementedBase(*row);
    return base ? base->placeholderFactory(label, mode, classID) : nullptr;
}

void RunClassRegistrationList(ClassRegistrationList list) {
    for (const ClassTableEntry& row : kClassTable) {
        if (row.list != list) continue;
        const ClassImplementation* impl = GetClassImplementation(row.classID);
        RegisterClassCallbacks(row.classID, row.registerClass, impl ? impl->initialize : nullptr,
                               impl ? impl->postInitialize : nullptr, impl ? impl->cleanup : nullptr);
    }
}

bool RegisterAllClasses() {
    ReportRefusedClassImplementations();
    RunClassRegistrationList(kClassListCore);
    return RegisterModuleClasses();
}

ModuleTable& GetModuleTable() {
    static ModuleTable table(&FillModuleTable);
    return table;
}

void RegisterNavMeshModuleClasses() { RunClassRegistrationList(kClassListNavigation); }
void RegisterAnimationModuleClasses() { RunClassRegistrationList(kClassListAnimation); }
void RegisterPhysicsModuleClasses() { RunClassRegistrationList(kClassListPhysics); }
void RegisterTerrainModuleClasses() { RunClassRegistrationList(kClassListTerrain); }
void RegisterPhysics2DModuleClasses() { RunClassRegistrationList(kClassListPhysics2D); }
void RegisterAudioModuleClasses() { RunClassRegistrationList(kClassListAudio); }
void RegisterUIModuleClasses() { RunClassRegistrationList(kClassListUI); }

void RegisterNavMeshModule() { RegisterModuleCallbacks({&RegisterNavMeshModuleClasses, &NoModuleInternalCalls}); }
void RegisterAnimationModule() { RegisterModuleCallbacks({&RegisterAnimationModuleClasses, &NoModuleInternalCalls}); }
void RegisterPhysicsModule() { RegisterModuleCallbacks({&RegisterPhysicsModuleClasses, &NoModuleInternalCalls}); }
void RegisterTerrainModule() { RegisterModuleCallbacks({&RegisterTerrainModuleClasses, &NoModuleInternalCalls}); }
void RegisterPhysics2DModule() { RegisterModuleCallbacks({&RegisterPhysics2DModuleClasses, &NoModuleInternalCalls}); }
void RegisterAudioModule() { RegisterModuleCallbacks({&RegisterAudioModuleClasses, &NoModuleInternalCalls}); }
void RegisterUIModule() { RegisterModuleCallbacks({&RegisterUIModuleClasses, &NoModuleInternalCalls}); }
