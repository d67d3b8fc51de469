#pragma once
// The physics kit: SDK, scenes, actors, shapes, materials, reports and ray
// casts, with the calls, flags and numbers the engine's physics module uses.
// Behind it stands Bullet; the adaptations are documented in PhysicsKit.cpp.
// Main thread only, except the allocator and output stream callbacks.
#include <cstdint>
#include <string>
#include <vector>

struct NxVec3 {
    float x = 0, y = 0, z = 0;
};
struct NxQuat {
    float x = 0, y = 0, z = 0, w = 1;
};
// Row-major rotation.
struct NxMat33 {
    float m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
};
// Rotation and translation; scale never enters a pose.
struct NxMat34 {
    NxMat33 M;
    NxVec3 t;
};

// A spring towards a target value: joints' springs and wheels' suspensions.
struct NxSpringDesc {
    float spring = 0, damper = 0, targetValue = 0;
};
NxMat33 NxMat33FromQuat(const NxQuat& q);
NxQuat NxQuatFromMat33(const NxMat33& m);

enum NxSDKVersion : uint32_t { NX_PHYSICS_SDK_VERSION = 0x02080300 };

// Parameters by the numbers the engine uses.
enum NxParameter : int {
    NX_SKIN_WIDTH = 1,
    NX_DEFAULT_SLEEP_LIN_VEL_SQUARED = 2,
    NX_DEFAULT_SLEEP_ANG_VEL_SQUARED = 3,
    NX_BOUNCE_THRESHOLD = 4,
    NX_MAX_ANGULAR_VELOCITY = 7,
    NX_CONTINUOUS_CD = 8,
    NX_PARAMS_NUM_VALUES = 128
};

enum NxBodyFlag : uint32_t {
    NX_BF_DISABLE_GRAVITY = 0x1,
    NX_BF_FROZEN_POS_X = 0x2,
    NX_BF_FROZEN_POS_Y = 0x4,
    NX_BF_FROZEN_POS_Z = 0x8,
    NX_BF_FROZEN_ROT_X = 0x10,
    NX_BF_FROZEN_ROT_Y = 0x20,
    NX_BF_FROZEN_ROT_Z = 0x40,
    NX_BF_FROZEN = 0x7E,
    NX_BF_KINEMATIC = 0x80,
};

enum NxShapeFlag : uint32_t {
    NX_TRIGGER_ON_ENTER = 0x1,
    NX_TRIGGER_ON_LEAVE = 0x2,
    NX_TRIGGER_ON_STAY = 0x4,
    NX_TRIGGER_ENABLE = 0x7,
    NX_SF_DISABLE_RAYCASTING = 0x40,
    NX_SF_DYNAMIC_DYNAMIC_CCD = 0x2000,
};

enum NxContactPairFlag : uint32_t {
    NX_NOTIFY_ON_START_TOUCH = 0x2,
    NX_NOTIFY_ON_END_TOUCH = 0x4,
    NX_NOTIFY_ON_TOUCH = 0x8,
};

enum NxForceMode : int { NX_FORCE = 0, NX_IMPULSE = 1, NX_VELOCITY_CHANGE = 2, NX_ACCELERATION = 5 };
enum NxShapesType : int { NX_STATIC_SHAPES = 1, NX_DYNAMIC_SHAPES = 2, NX_ALL_SHAPES = 3 };
enum NxShapeType : int {
    NX_SHAPE_SPHERE = 1,
    NX_SHAPE_BOX = 2,
    NX_SHAPE_CAPSULE = 3,
    NX_SHAPE_WHEEL = 4,
    NX_SHAPE_CONVEX = 5,
    NX_SHAPE_MESH = 6,
    NX_SHAPE_HEIGHTFIELD = 7
};
enum NxCombineMode : int { NX_CM_AVERAGE = 0, NX_CM_MIN = 1, NX_CM_MULTIPLY = 2, NX_CM_MAX = 3 };
enum NxMaterialFlag : uint32_t { NX_MF_ANISOTROPIC = 0x1, NX_MF_DISABLE_FRICTION = 0x10 };
enum NxTriggerStatus : int { NX_TRIGGER_STATUS_ENTER = 1, NX_TRIGGER_STATUS_LEAVE = 2, NX_TRIGGER_STATUS_STAY = 4 };

class NxActor;
class NxShape;
class NxScene;

class NxUserAllocator {
public:
    virtual void* malloc(size_t size) = 0;
    virtual void* realloc(void* memory, size_t size) = 0;
    virtual void free(void* memory) = 0;

protected:
    ~NxUserAllocator() = default;
};

class NxUserOutputStream {
public:
    virtual void reportError(int code, const char* message, const char* file, int line) = 0;
    virtual void print(const char* message) = 0;

protected:
    ~NxUserOutputStream() = default;
};

class NxUserTriggerReport {
public:
    virtual void onTrigger(NxShape& triggerShape, NxShape& otherShape, int status) = 0;
    virtual ~NxUserTriggerReport() = default;
};

// One contact point, within a patch of one normal, within one pair of shapes.
struct NxContactPatch {
    NxVec3 normal;
    std::vector<NxVec3> points;
};
struct NxContactShapePair {
    NxShape* shapes[2] = {nullptr, nullptr};
    bool deleted[2] = {false, false};
    std::vector<NxContactPatch> patches;
};
struct NxContactPair {
    NxActor* actors[2] = {nullptr, nullptr};
    NxVec3 sumNormalForce;
    NxVec3 sumFrictionForce;
    std::vector<NxContactShapePair> stream;  // in report order
};

class NxUserContactReport {
public:
    virtual void onContactNotify(NxContactPair& pair, uint32_t events) = 0;
    virtual ~NxUserContactReport() = default;
};

class NxJoint;
class NxUserNotify {
public:
    virtual bool onJointBreak(float breakingImpulse, NxJoint& brokenJoint) = 0;
    virtual void onWake(NxActor** actors, uint32_t count) = 0;
    virtual void onSleep(NxActor** actors, uint32_t count) = 0;
    virtual ~NxUserNotify() = default;
};

struct NxRay {
    NxVec3 orig;
    NxVec3 dir;  // unit length
};

struct NxRaycastHit {
    NxShape* shape = nullptr;
    NxVec3 worldImpact;
    NxVec3 worldNormal;
    uint32_t faceID = 0;
    uint32_t internalFaceID = 0;
    float distance = 0;
    float u = 0, v = 0;
    uint16_t materialIndex = 0;
    uint32_t flags = 0;
};

class NxUserRaycastReport {
public:
    // False stops the cast.
    virtual bool onHit(const NxRaycastHit& hit) = 0;
    virtual ~NxUserRaycastReport() = default;
};

struct NxPhysicsSDKDesc {
    uint32_t hwPageSize = 65536;
    uint32_t hwPageMax = 256;
    uint32_t hwConvexMax = 2048;
    uint32_t cookerThreadMask = 0;
    uint32_t flags = 0x80000000u;
    uint32_t gpuHeapSize = 128;
    uint32_t meshCacheSize = 0xFFFFFFFFu;
};

struct NxSceneDesc {
    NxVec3 gravity;
    float maxTimestep = 1.0f / 60.0f;
    uint32_t maxIter = 8;
    int timeStepMethod = 0;
    uint32_t flags = 0;
    int simThreadPriority = 0, workerThreadPriority = 0, backgroundThreadPriority = 0;
    uint32_t subdivisionLevel = 0;
    int staticStructure = 0;
    int dynamicStructure = 0;
    uint32_t dynamicTreeRebuildRateHint = 0;
    uint32_t solverBatchSize = 0;
    float extraFloats[3] = {0, 0, 0};  // the three floats after the grid-cell counts
};

struct NxMaterialDesc {
    float dynamicFriction = 0;
    float staticFriction = 0;
    float restitution = 0;
    float dynamicFrictionV = 0;
    float staticFrictionV = 0;
    NxVec3 dirOfAnisotropy{1, 0, 0};
    uint32_t flags = 0;
    int frictionCombineMode = NX_CM_AVERAGE;
    int restitutionCombineMode = NX_CM_AVERAGE;
};

class NxMaterial {
public:
    uint16_t getMaterialIndex() const { return m_Index; }
    void loadFromDesc(const NxMaterialDesc& desc);
    void saveToDesc(NxMaterialDesc& desc) const { desc = m_Desc; }
    void setDirOfAnisotropy(const NxVec3& dir) { m_Desc.dirOfAnisotropy = dir; }
    void setFlags(uint32_t flags) { m_Desc.flags = flags; }
    uint32_t getFlags() const { return m_Desc.flags; }
    const NxMaterialDesc& desc() const { return m_Desc; }

private:
    friend class NxScene;
    friend class NxPhysicsSDK;
    NxMaterialDesc m_Desc;
    uint16_t m_Index = 0;
};

// A simple triangle mesh for a continuous-collision skeleton.
struct NxSimpleTriangleMesh {
    uint32_t numVertices = 0, numTriangles = 0;
    uint32_t pointStrideBytes = 12, triangleStrideBytes = 12;
    const float* points = nullptr;
    const uint32_t* triangles = nullptr;
    uint32_t flags = 0;
};
// Held as a swept-sphere radius: the shortest distance of a vertex from the
// shape's centre.
class NxCCDSkeleton {
public:
    float radius = 0;
};

struct NxShapeDesc {
    explicit NxShapeDesc(NxShapeType t) : type(t) {}
    NxShapeType type;
    NxMat34 localPose;
    uint32_t shapeFlags = 0;
    uint16_t group = 0;
    uint16_t materialIndex = 0;
    NxCCDSkeleton* ccdSkeleton = nullptr;
    void* userData = nullptr;
    // Orders the reports of a step; the engine gives its collider's
    // instance ID. Shapes of equal keys report in creation order.
    int64_t reportKey = 0;
    // Box half extents; sphere and capsule radius; capsule height between the cap centres.
    NxVec3 dimensions;
    float radius = 0;
    float height = 0;
    uint32_t capsuleFlags = 0;
    // Convex, triangle mesh and height-field shapes: the kit mesh; wheel
    // shapes: their wheel parameters (PhysicsKitMeshes.h).
    void* meshData = nullptr;
    bool isValid() const;
};
struct NxBoxShapeDesc : NxShapeDesc {
    NxBoxShapeDesc() : NxShapeDesc(NX_SHAPE_BOX) {}
};
struct NxSphereShapeDesc : NxShapeDesc {
    NxSphereShapeDesc() : NxShapeDesc(NX_SHAPE_SPHERE) { radius = 1; }
};
struct NxCapsuleShapeDesc : NxShapeDesc {
    NxCapsuleShapeDesc() : NxShapeDesc(NX_SHAPE_CAPSULE) { radius = 1, height = 1; }
};

struct NxBodyDesc {
    NxMat34 massLocalPose;
    NxVec3 massSpaceInertia{1, 1, 1};
    float mass = 1;
    NxVec3 linearVelocity;
    NxVec3 angularVelocity;
    float wakeUpCounter = 0.4f;
    float linearDamping = 0;
    float angularDamping = 0.05f;
    float maxAngularVelocity = -1;
    float CCDMotionThreshold = 0;
    uint32_t flags = 0;
    float sleepLinearVelocity = -1;
    float sleepAngularVelocity = -1;
    uint32_t solverIterationCount = 4;
    float sleepEnergyThreshold = -1;
    float sleepDamping = 0;
    float contactReportThreshold = 3.4028235e38f;
};

struct NxActorDesc {
    NxMat34 globalPose;
    const NxBodyDesc* body = nullptr;  // null: a static actor
    float density = 0;
    uint32_t flags = 0;
    uint16_t group = 0;
    uint16_t dominanceGroup = 0;
    uint32_t contactReportFlags = 0;
    const char* name = nullptr;
    void* userData = nullptr;
    int64_t reportKey = 0;  // orders the reports (see NxShapeDesc); 0 takes the first shape's
    std::vector<const NxShapeDesc*> shapes;
};

struct NxBounds3 {
    NxVec3 min, max;
};

struct NxActorImpl;
struct NxShapeImpl;
struct NxSceneImpl;

class NxShape {
public:
    NxShapeType getType() const;
    NxActor& getActor() const;
    void setGroup(uint16_t group);
    uint16_t getGroup() const;
    void setFlag(uint32_t flag, bool value);
    bool getFlag(uint32_t flag) const;
    uint32_t getFlags() const;
    void setLocalPose(const NxMat34& pose);
    NxMat34 getLocalPose() const;
    // Moves the shape within its actor so that it lands at this world pose.
    void setGlobalPose(const NxMat34& pose);
    NxMat34 getGlobalPose() const;
    void setMaterial(uint16_t index);
    uint16_t getMaterial() const;
    void setCCDSkeleton(NxCCDSkeleton* skeleton);
    NxCCDSkeleton* getCCDSkeleton() const;
    void getWorldBounds(NxBounds3& bounds) const;
    void setDimensions(const NxVec3& halfExtents);  // box
    NxVec3 getDimensions() const;
    void setRadius(float radius);  // sphere, capsule
    float getRadius() const;
    void setHeight(float height);  // capsule
    float getHeight() const;
    void* getMeshData() const;  // convex, triangle mesh and height-field shapes

    void* userData = nullptr;
    NxShapeImpl* impl = nullptr;
};

class NxActor {
public:
    NxScene& getScene() const;
    bool isDynamic() const;
    NxMat34 getGlobalPose() const;
    NxVec3 getGlobalPosition() const;
    NxQuat getGlobalOrientationQuat() const;
    void setGlobalPose(const NxMat34& pose);
    void setGlobalPosition(const NxVec3& position);
    void setGlobalOrientation(const NxMat33& rotation);
    void setGlobalOrientationQuat(const NxQuat& rotation);
    // Kinematic moves: the actor reaches the target over the next step.
    void moveGlobalPose(const NxMat34& pose);
    void moveGlobalPosition(const NxVec3& position);
    void moveGlobalOrientation(const NxMat33& rotation);
    void moveGlobalOrientationQuat(const NxQuat& rotation);
    void raiseBodyFlag(uint32_t flags);
    void clearBodyFlag(uint32_t flags);
    bool readBodyFlag(uint32_t flag) const;
    void setLinearVelocity(const NxVec3& velocity);
    NxVec3 getLinearVelocity() const;
    void setAngularVelocity(const NxVec3& velocity);
    NxVec3 getAngularVelocity() const;
    void addForce(const NxVec3& force, int mode, bool wakeup);
    void addLocalForce(const NxVec3& force, int mode, bool wakeup);
    void addTorque(const NxVec3& torque, int mode, bool wakeup);
    void addLocalTorque(const NxVec3& torque, int mode, bool wakeup);
    void wakeUp(float wakeCounterValue);
    void putToSleep();
    bool isSleeping() const;
    void setMass(float mass);
    float getMass() const;
    void setCMassOffsetLocalPosition(const NxVec3& position);
    NxVec3 getCMassLocalPosition() const;
    void setMassSpaceInertiaTensor(const NxVec3& inertia);
    NxVec3 getMassSpaceInertiaTensor() const;
    // Spreads the total mass over the solid shapes by volume (density 0).
    bool updateMassFromShapes(float density, float totalMass);
    void setLinearDamping(float damping);
    float getLinearDamping() const;
    void setAngularDamping(float damping);
    float getAngularDamping() const;
    void setGroup(uint16_t group);
    uint16_t getGroup() const;
    NxShape* createShape(const NxShapeDesc& desc);
    void releaseShape(NxShape& shape);
    uint32_t getNbShapes() const;
    NxShape* const* getShapes() const;
    // The body's description as it stands (velocities, mass, damping, flags).
    bool saveBodyToDesc(NxBodyDesc& desc) const;

    void* userData = nullptr;
    NxActorImpl* impl = nullptr;
};

// Joints: PhysicsKitJoints.h.
struct NxJointDesc;

class NxScene {
public:
    ~NxScene();
    void setGravity(const NxVec3& gravity);
    void getGravity(NxVec3& gravity) const;
    void setTiming(float maxTimestep, uint32_t maxIter, int method);
    void setActorGroupPairFlags(uint16_t group1, uint16_t group2, uint32_t flags);
    uint32_t getActorGroupPairFlags(uint16_t group1, uint16_t group2) const;
    void setGroupCollisionFlag(uint16_t group1, uint16_t group2, bool enable);
    bool getGroupCollisionFlag(uint16_t group1, uint16_t group2) const;
    NxMaterial* createMaterial(const NxMaterialDesc& desc);
    void releaseMaterial(NxMaterial& material);
    // Index 0 always exists (the default material).
    NxMaterial* getMaterialFromIndex(uint16_t index);
    void setUserTriggerReport(NxUserTriggerReport* report);
    NxUserTriggerReport* getUserTriggerReport() const;
    void setUserContactReport(NxUserContactReport* report);
    NxUserContactReport* getUserContactReport() const;
    void setUserNotify(NxUserNotify* notify);
    NxUserNotify* getUserNotify() const;
    NxActor* createActor(const NxActorDesc& desc);
    void releaseActor(NxActor& actor);
    uint32_t getNbActors() const;
    uint32_t getNbStaticShapes() const;
    uint32_t getNbDynamicShapes() const;
    uint32_t getNbJoints() const;
    // Null when the description is invalid; releaseJoint frees the joint.
    NxJoint* createJoint(const NxJointDesc& desc);
    void releaseJoint(NxJoint& joint);
    // simulate runs the step (a zero time runs collision detection only);
    // fetchResults delivers the step's reports to the installed objects.
    void simulate(float elapsedTime);
    void flushStream() {}
    void flushCaches() {}
    bool fetchResults(int status, bool block, uint32_t* errorState);
    NxShape* raycastClosestShape(const NxRay& ray, int shapesType, NxRaycastHit& hit, uint32_t groups,
                                 float maxDist, uint32_t hintFlags, const void* groupsMask, NxShape** cache);
    bool raycastAnyShape(const NxRay& ray, int shapesType, uint32_t groups, float maxDist, const void* groupsMask,
                         NxShape** cache);
    uint32_t raycastAllShapes(const NxRay& ray, NxUserRaycastReport& report, int shapesType, uint32_t groups,
                              float maxDist, uint32_t hintFlags, const void* groupsMask);
    // The shapes whose world bounds overlap the box, at most maxShapes.
    uint32_t overlapAABBShapes(const NxBounds3& box, int shapesType, uint32_t maxShapes, NxShape** shapes,
                               uint32_t groups);

    NxSceneImpl* impl = nullptr;
};

class NxPhysicsSDK {
public:
    bool setParameter(int parameter, float value);
    float getParameter(int parameter) const;
    NxScene* createScene(const NxSceneDesc& desc);
    void releaseScene(NxScene& scene);
    NxCCDSkeleton* createCCDSkeleton(const NxSimpleTriangleMesh& mesh);
    void releaseCCDSkeleton(NxCCDSkeleton& skeleton);
    void release();

    NxUserOutputStream* outputStream = nullptr;
    NxUserAllocator* allocator = nullptr;

private:
    float m_Parameters[NX_PARAMS_NUM_VALUES] = {};
    friend NxPhysicsSDK* NxCreatePhysicsSDK(uint32_t, NxUserAllocator*, NxUserOutputStream*, const NxPhysicsSDKDesc&,
                                            int*);
};

// Null when the version is not the kit's or the kit is told to refuse.
NxPhysicsSDK* NxCreatePhysicsSDK(uint32_t sdkVersion, NxUserAllocator* allocator, NxUserOutputStream* outputStream,
                                 const NxPhysicsSDKDesc& desc, int* errorCode);
// Cooking: nothing is cooked by this kit; true when the SDK exists.
bool NxInitCooking(NxUserAllocator* allocator, NxUserOutputStream* outputStream);

// Test switches: refuse to create the SDK; record the calls the engine makes.
void NxKitSetRefuseSDK(bool refuse);
void NxKitSetTrace(bool enabled);
const std::vector<std::string>& NxKitTrace();
void NxKitClearTrace();
