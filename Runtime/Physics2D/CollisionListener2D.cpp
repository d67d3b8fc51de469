#include "Runtime/Physics2D/CollisionListener2D.h"

#include <algorithm>

#include "Runtime/Core/Objects/EngineMessages.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Objects/MessageIdentifier.h"
#include "Runtime/Physics2D/Box2DAdapter.h"
#include "Runtime/Physics2D/Collider2D.h"
#include "Runtime/Physics2D/Physics2DModule.h"
#include "Runtime/Physics2D/Physics2DSettings.h"
#include "Runtime/Physics2D/Rigidbody2D.h"

bool ContactFilter2D::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
    if (fixtureA->GetBody()->GetType() != b2_dynamicBody && fixtureB->GetBody()->GetType() != b2_dynamicBody &&
        !fixtureA->IsSensor() && !fixtureB->IsSensor())
        return false;
    Collider2D* a = ColliderOf(fixtureA);
    Collider2D* b = ColliderOf(fixtureB);
    if ((a && !a->GetEnabled()) || (b && !b->GetEnabled())) return false;
    const Physics2DSettings* settings = GetPhysics2DSettings();
    if (settings && a && b && a->GetGameObjectPtr() && b->GetGameObjectPtr() &&
        settings->GetIgnoreLayerCollision(int(a->GetGameObject().GetLayer()), int(b->GetGameObject().GetLayer())))
        return false;
    return true;
}

CollisionListener2D::Key CollisionListener2D::MakeKey(Collider2D* a, Collider2D* b) {
    const int ia = a ? a->GetInstanceID() : 0;
    const int ib = b ? b->GetInstanceID() : 0;
    return ib < ia ? Key{b, a} : Key{a, b};
}

const ContactRecord2D* CollisionListener2D::FindRecord(Collider2D* a, Collider2D* b) const {
    const auto it = m_Contacts.find(MakeKey(a, b));
    return it == m_Contacts.end() ? nullptr : &it->second;
}

void CollisionListener2D::BeginContact(b2Contact* contact) { BeginPair(contact->GetFixtureA(), contact->GetFixtureB()); }
void CollisionListener2D::EndContact(b2Contact* contact) { EndPair(contact->GetFixtureA(), contact->GetFixtureB()); }

void CollisionListener2D::BeginPair(b2Fixture* fixtureA, b2Fixture* fixtureB) {
    Collider2D* cA = ColliderOf(fixtureA);
    Collider2D* cB = ColliderOf(fixtureB);
    ContactRecord2D& record = m_Contacts[MakeKey(cA, cB)];
    if (record.state == ContactRecord2D::kEntered || record.state == ContactRecord2D::kStaying) {
        ++record.touchCount;
        return;
    }
    const bool reentering = record.state == ContactRecord2D::kEnding;
    if (!reentering) record.reported = false;
    record.touchCount = 1;
    record.rigidbodyA = cA ? cA->GetAttachedRigidbody() : nullptr;
    record.rigidbodyB = cB ? cB->GetAttachedRigidbody() : nullptr;
    record.colliderA = cA;
    record.colliderB = cB;
    record.flip = false;
    record.state = reentering ? ContactRecord2D::kStaying : ContactRecord2D::kEntered;
    record.isTrigger = fixtureA->IsSensor() || fixtureB->IsSensor();
    record.pointCount = 0;
    record.relativeVelocity = Vector2f(0, 0);
}

void CollisionListener2D::EndPair(b2Fixture* fixtureA, b2Fixture* fixtureB) {
    Collider2D* cA = ColliderOf(fixtureA);
    Collider2D* cB = ColliderOf(fixtureB);
    const auto it = m_Contacts.find(MakeKey(cA, cB));
    if (it == m_Contacts.end()) return;
    ContactRecord2D& record = it->second;
    if (--record.touchCount > 0) return;
    const auto gone = [](Collider2D* c) { return !c || !c->GetGameObjectPtr() || !c->IsActive() || !c->GetEnabled(); };
    if (gone(cA) || gone(cB)) record.state = ContactRecord2D::kNone;
    else if (record.state == ContactRecord2D::kNone || record.state == ContactRecord2D::kEnding) return;
    else if (record.reported) record.state = ContactRecord2D::kExited;
    else m_Contacts.erase(it);
}

void CollisionListener2D::PreSolve(b2Contact* contact, const b2Manifold*) {
    b2Fixture* fA = contact->GetFixtureA();
    b2Fixture* fB = contact->GetFixtureB();
    const auto it = m_Contacts.find(MakeKey(ColliderOf(fA), ColliderOf(fB)));
    if (it == m_Contacts.end()) return;
    ContactRecord2D& record = it->second;
    if (record.state != ContactRecord2D::kEntered && record.state != ContactRecord2D::kStaying &&
        record.state != ContactRecord2D::kEnding)
        return;
    b2Body* a = fA->GetBody();
    b2Body* b = fB->GetBody();
    record.pointCount = contact->GetManifold()->pointCount;
    record.worldManifold.Initialize(contact->GetManifold(), a->GetTransform(), fA->GetShape()->m_radius,
                                    b->GetTransform(), fB->GetShape()->m_radius);
    const b2Vec2 p = record.worldManifold.points[0];
    const b2Vec2 cA = a->GetWorldCenter(), cB = b->GetWorldCenter();
    const b2Vec2 vA = a->GetLinearVelocity(), vB = b->GetLinearVelocity();
    const float wA = a->GetAngularVelocity(), wB = b->GetAngularVelocity();
    record.relativeVelocity.x = (vB.x - wB * (p.y - cB.y)) - (vA.x - wA * (p.y - cA.y));
    record.relativeVelocity.y = (vB.y + wB * (p.x - cB.x)) - (vA.y + wA * (p.x - cA.x));
}

void CollisionListener2D::SetColliderContactState(Collider2D* collider, int state) {
    for (auto& [key, record] : m_Contacts)
        if ((key.first == collider || key.second == collider) && record.state != ContactRecord2D::kNone)
            record.state = state;
    for (ContactRecord2D& copy : m_DispatchList)
        if (copy.colliderA == collider || copy.colliderB == collider) copy.state = ContactRecord2D::kNone;
}

void CollisionListener2D::RemoveColliderContacts(Collider2D* collider) {
    std::erase_if(m_Contacts, [&](const auto& entry) {
        return entry.second.colliderA == collider || entry.second.colliderB == collider;
    });
    for (ContactRecord2D& copy : m_DispatchList)
        if (copy.colliderA == collider || copy.colliderB == collider) copy.state = ContactRecord2D::kNone;
}

void CollisionListener2D::RemoveRigidbodyContacts(Rigidbody2D* rigidbody) {
    std::erase_if(m_Contacts, [&](const auto& entry) {
        return entry.second.rigidbodyA == rigidbody || entry.second.rigidbodyB == rigidbody;
    });
    for (ContactRecord2D& copy : m_DispatchList)
        if (copy.rigidbodyA == rigidbody || copy.rigidbodyB == rigidbody) copy.state = ContactRecord2D::kNone;
}

void CollisionListener2D::Clear() {
    m_Contacts.clear();
    for (ContactRecord2D& copy : m_DispatchList) copy.state = ContactRecord2D::kNone;
}

namespace {

void SendTo(Orvan::Component* target, const MessageIdentifier& message, MessageData& data) {
    if (target) target->SendMessage(message, data);
}

}  // namespace

void CollisionListener2D::Dispatch() {
    // Collect, in a fixed order (instance IDs of the pair) so that runs repeat.
    std::vector<ContactRecord2D> collected;
    for (auto it = m_Contacts.begin(); it != m_Contacts.end();) {
        ContactRecord2D& record = it->second;
        switch (record.state) {
            case ContactRecord2D::kNone: it = m_Contacts.erase(it); continue;
            case ContactRecord2D::kEnding: record.state = ContactRecord2D::kExited; [[fallthrough]];
            case ContactRecord2D::kExited:
                collected.push_back(record);
                it = m_Contacts.erase(it);
                continue;
            default: {
                record.reported = true;
                const bool bothSleep = record.rigidbodyA && record.rigidbodyB && record.rigidbodyA->IsSleeping() &&
                                       record.rigidbodyB->IsSleeping();
                if (!(record.state == ContactRecord2D::kStaying && bothSleep)) collected.push_back(record);
                record.state = ContactRecord2D::kStaying;
                ++it;
            }
        }
    }
    const auto key = [](const ContactRecord2D& r) {
        const int a = r.colliderA ? r.colliderA->GetInstanceID() : 0;
        const int b = r.colliderB ? r.colliderB->GetInstanceID() : 0;
        return a < b ? std::pair<int, int>(a, b) : std::pair<int, int>(b, a);
    };
    std::sort(collected.begin(), collected.end(),
              [&](const ContactRecord2D& a, const ContactRecord2D& b) { return key(a) < key(b); });
    m_DispatchList = std::move(collected);

    const Physics2DSettings* settings = GetPhysics2DSettings();
    for (size_t i = 0; i < m_DispatchList.size(); ++i) {
        const auto stopped = [&] {
            return settings && settings->m_ChangeStopsCallbacks && m_DispatchList[i].state == ContactRecord2D::kNone;
        };
        ContactRecord2D& copy = m_DispatchList[i];
        Orvan::Component* targets[4] = {copy.rigidbodyA, copy.colliderA, copy.rigidbodyB, copy.colliderB};
        // A collider on the game object of its side's rigidbody hears it there.
        if (copy.rigidbodyA && copy.colliderA && copy.rigidbodyA->GetGameObjectPtr() == copy.colliderA->GetGameObjectPtr())
            targets[1] = nullptr;
        if (copy.rigidbodyB && copy.colliderB && copy.rigidbodyB->GetGameObjectPtr() == copy.colliderB->GetGameObjectPtr())
            targets[3] = nullptr;
        const int state = copy.state;
        const MessageIdentifier& message =
            copy.isTrigger ? (state == 1 ? kOnTriggerEnter2D : state == 2 ? kOnTriggerExit2D : kOnTriggerStay2D)
                           : (state == 1 ? kOnCollisionEnter2D : state == 2 ? kOnCollisionExit2D : kOnCollisionStay2D);
        if (copy.isTrigger) {
            MessageData withB = MessageData::ObjectParameter(copy.colliderB, kClassCollider2D);
            MessageData withA = MessageData::ObjectParameter(copy.colliderA, kClassCollider2D);
            for (int t = 0; t < 4; ++t) {
                SendTo(targets[t], message, t < 2 ? withB : withA);
                if (stopped()) break;
            }
        } else {
            for (int t = 0; t < 4; ++t) {
                m_DispatchList[i].flip = t < 2;
                MessageData data = MessageData::Pointer(&m_DispatchList[i], kMessageParameterCollision2D);
                SendTo(targets[t], message, data);
                if (stopped()) break;
            }
            m_DispatchList[i].flip = false;
        }
    }
    m_DispatchList.clear();
    m_DispatchList.shrink_to_fit();
}

Collision2DData Collision2DFromRecord(const ContactRecord2D& record) {
    Collision2DData data;
    const bool a = record.flip;
    data.rigidbody = a ? record.rigidbodyB : record.rigidbodyA;
    data.collider = a ? record.colliderB : record.colliderA;
    data.relativeVelocity = a ? Vector2f(-record.relativeVelocity.x, -record.relativeVelocity.y) : record.relativeVelocity;
    const b2Vec2 n = record.worldManifold.normal;
    const Vector2f normal = a ? Vector2f(-n.x, -n.y) : Vector2f(n.x, n.y);
    for (int i = 0; i < record.pointCount && i < 2; ++i)
        data.contacts.push_back(ContactPoint2DData{
            Vector2f(record.worldManifold.points[i].x, record.worldManifold.points[i].y), normal,
            a ? record.colliderB : record.colliderA, a ? record.colliderA : record.colliderB});
    return data;
}
