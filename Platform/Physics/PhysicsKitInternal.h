#pragma once
// What the kit's parts (joints, meshes, wheels, controllers) reach of the
// scene's and actors' Bullet objects. Defined in PhysicsKit.cpp; used only
// inside the kit.
#include <btBulletDynamicsCommon.h>

#include "Platform/Physics/PhysicsKit.h"

btDiscreteDynamicsWorld* NxKitWorld(NxScene& scene);
btRigidBody* NxKitBody(NxActor& actor);
btVector3 NxKitCentreOfMass(NxActor& actor);
// The kit shape and actor behind a Bullet object a cast met.
NxShape* NxKitShapeOf(const btCollisionObject* object, int childIndex);
NxActor* NxKitActorOf(const btCollisionObject* object);
// The scene's group collision table.
bool NxKitGroupsCollide(NxScene& scene, uint16_t group1, uint16_t group2);
// Cloth hooks (PhysicsKitCloth.cpp): whether a soft body meets an object,
// and an actor's release dropping the cloth attachments to it.
bool NxKitClothPairAllowed(const btCollisionObject* soft, const btCollisionObject* other);
void NxKitClothsActorReleased(NxScene& scene, NxActor& actor);
