#pragma once
#include <box2d/box2d.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "Runtime/Core/Math/Vector2f.h"

class Collider2D;
class Rigidbody2D;

// One touching pair of colliders, however many fixture pairs touch.
struct ContactRecord2D {
    enum State : int { kNone = 0, kEntered = 1, kExited = 2, kStaying = 3, kEnding = 4 };

    Rigidbody2D* rigidbodyA = nullptr;
    Rigidbody2D* rigidbodyB = nullptr;
    Collider2D* colliderA = nullptr;
    Collider2D* colliderB = nullptr;
    int pointCount = 0;
    int touchCount = 0;
    b2WorldManifold worldManifold{};
    Vector2f relativeVelocity{0, 0};
    int state = kNone;
    bool flip = false;
    bool isTrigger = false;
    bool reported = false;
};

// Which fixture pairs may touch: a dynamic body or a sensor on either side,
// both colliders enabled, and layers that do not ignore each other.
class ContactFilter2D : public b2ContactFilter {
public:
    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;
};

// Turns the library's fixture contacts into one record per collider pair and
// delivers the six 2D collision and trigger messages after each step.
class CollisionListener2D : public b2ContactListener {
public:
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;

    // The begin and end of a fixture pair, for contacts the library makes
    // and for the overlaps of non-dynamic bodies found after the step.
    void BeginPair(b2Fixture* fixtureA, b2Fixture* fixtureB);
    void EndPair(b2Fixture* fixtureA, b2Fixture* fixtureB);

    void Dispatch();
    void SetColliderContactState(Collider2D* collider, int state);
    void RemoveColliderContacts(Collider2D* collider);
    void RemoveRigidbodyContacts(Rigidbody2D* rigidbody);
    void Clear();

    // The record of a pair (either order), or null.
    const ContactRecord2D* FindRecord(Collider2D* a, Collider2D* b) const;
    size_t GetRecordCount() const { return m_Contacts.size(); }

private:
    struct Key {
        Collider2D* first;
        Collider2D* second;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const {
            return std::hash<uintptr_t>()(reinterpret_cast<uintptr_t>(k.first)) * 31u ^
                   std::hash<uintptr_t>()(reinterpret_cast<uintptr_t>(k.second));
        }
    };
    static Key MakeKey(Collider2D* a, Collider2D* b);

    std::unordered_map<Key, ContactRecord2D, KeyHash> m_Contacts;
    std::vector<ContactRecord2D> m_DispatchList;
};

// What one side of a collision record sees: the other side's rigidbody and
// collider, the relative velocity and the contact points (normals pointing
// from the other collider towards the receiver's).
struct ContactPoint2DData {
    Vector2f point;
    Vector2f normal;
    Collider2D* collider;
    Collider2D* otherCollider;
};
struct Collision2DData {
    Rigidbody2D* rigidbody = nullptr;
    Collider2D* collider = nullptr;
    Vector2f relativeVelocity{0, 0};
    std::vector<ContactPoint2DData> contacts;
};
Collision2DData Collision2DFromRecord(const ContactRecord2D& record);
