#include "Runtime/Physics2D/Box2DAdapter.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <unordered_map>
#include <utility>

#include "Runtime/Physics2D/CollisionListener2D.h"
#include "Runtime/Physics2D/Physics2DModule.h"
#include "Runtime/Physics2D/Rigidbody2D.h"

Physics2DTuning& GetPhysics2DTuning() {
    static Physics2DTuning tuning;
    return tuning;
}

namespace {

b2Body* Find(std::unordered_map<b2Body*, b2Body*>& parents, b2Body* body) {
    b2Body* root = body;
    while (parents[root] != root) root = parents[root];
    while (parents[body] != root) body = std::exchange(parents[body], root);
    return root;
}

bool Joins(const b2Body* a, const b2Body* b) {
    return a != b && a->GetType() != b2_staticBody && b->GetType() != b2_staticBody && a->IsEnabled() && b->IsEnabled();
}

}  // namespace

void SleepRestingIslands(b2World& world, float dt) {
    const Physics2DTuning& t = GetPhysics2DTuning();
    const float linear = t.linearSleepTolerance * t.linearSleepTolerance;
    const float angular = t.angularSleepTolerance * t.angularSleepTolerance;
    std::unordered_map<b2Body*, b2Body*> parents;
    for (b2Body* body = world.GetBodyList(); body; body = body->GetNext()) {
        if (body->GetType() == b2_staticBody || !body->IsEnabled()) continue;
        Rigidbody2D* rigidbody = RigidbodyOf(body);
        if (!body->IsAwake()) {
            if (rigidbody) rigidbody->restTime = 0;
            continue;
        }
        if (!rigidbody) continue;
        const b2Vec2 v = body->GetLinearVelocity();
        const float w = body->GetAngularVelocity();
        if (!body->IsSleepingAllowed() || b2Dot(v, v) > linear || w * w > angular) rigidbody->restTime = 0;
        else rigidbody->restTime += dt;
        parents[body] = body;
    }
    const auto join = [&](b2Body* a, b2Body* b) {
        if (!Joins(a, b) || !parents.count(a) || !parents.count(b)) return;
        b2Body* ra = Find(parents, a);
        b2Body* rb = Find(parents, b);
        if (ra != rb) parents[ra] = rb;
    };
    for (b2Contact* c = world.GetContactList(); c; c = c->GetNext())
        if (c->IsEnabled() && c->IsTouching() && !c->GetFixtureA()->IsSensor() && !c->GetFixtureB()->IsSensor())
            join(c->GetFixtureA()->GetBody(), c->GetFixtureB()->GetBody());
    for (b2Joint* j = world.GetJointList(); j; j = j->GetNext()) join(j->GetBodyA(), j->GetBodyB());
    // An island rests as long as its most recently moving body.
    std::unordered_map<b2Body*, float> islandRest;
    for (auto& [body, parent] : parents) {
        b2Body* root = Find(parents, body);
        const float rest = RigidbodyOf(body)->restTime;
        auto [it, added] = islandRest.emplace(root, rest);
        if (!added) it->second = std::min(it->second, rest);
    }
    for (auto& [body, parent] : parents)
        if (islandRest[Find(parents, body)] >= t.timeToSleep) {
            body->SetAwake(false);
            RigidbodyOf(body)->restTime = 0;
        }
}

void LimitStepVelocities(b2World& world, float dt) {
    if (!(dt > 0)) return;
    const Physics2DTuning& t = GetPhysics2DTuning();
    const float speed = t.maxTranslation / dt, turn = t.maxRotation / dt;
    for (b2Body* body = world.GetBodyList(); body; body = body->GetNext()) {
        if (body->GetType() != b2_dynamicBody || !body->IsAwake()) continue;
        const b2Vec2 v = body->GetLinearVelocity();
        const float length = v.Length();
        if (length > speed) body->SetLinearVelocity((speed / length) * v);
        const float w = body->GetAngularVelocity();
        if (std::fabs(w) > turn) body->SetAngularVelocity(w > 0 ? turn : -turn);
    }
}

void SpringToStiffness(float frequency, float dampingRatio, const b2Body* a, const b2Body* b, float& stiffness,
                       float& damping) {
    stiffness = damping = 0;
    if (!a || !b || frequency <= 0) return;
    b2LinearStiffness(stiffness, damping, frequency, dampingRatio, a, b);
}

namespace {

using FixturePair = std::pair<b2Fixture*, b2Fixture*>;

FixturePair Ordered(b2Fixture* a, b2Fixture* b) { return a < b ? FixturePair{a, b} : FixturePair{b, a}; }

std::set<FixturePair>& Pairs() {
    static std::set<FixturePair> pairs;
    return pairs;
}

bool Overlap(b2Fixture* a, b2Fixture* b) {
    const b2Transform& xa = a->GetBody()->GetTransform();
    const b2Transform& xb = b->GetBody()->GetTransform();
    for (int i = 0; i < a->GetShape()->GetChildCount(); ++i)
        for (int j = 0; j < b->GetShape()->GetChildCount(); ++j)
            if (b2TestOverlap(a->GetShape(), i, b->GetShape(), j, xa, xb)) return true;
    return false;
}

class KinematicQuery final : public b2QueryCallback {
public:
    KinematicQuery(b2Fixture* fixture, b2ContactFilter* filter, std::set<FixturePair>& found)
        : m_Fixture(fixture), m_Filter(filter), m_Found(found) {}
    bool ReportFixture(b2Fixture* other) override {
        b2Body* own = m_Fixture->GetBody();
        b2Body* body = other->GetBody();
        if (body == own || body->GetType() == b2_dynamicBody || !body->IsEnabled()) return true;
        if (!m_Fixture->IsSensor() && !other->IsSensor()) return true;
        if (m_Filter && !m_Filter->ShouldCollide(m_Fixture, other)) return true;
        if (Overlap(m_Fixture, other)) m_Found.insert(Ordered(m_Fixture, other));
        return true;
    }

private:
    b2Fixture* m_Fixture;
    b2ContactFilter* m_Filter;
    std::set<FixturePair>& m_Found;
};

}  // namespace

NonDynamicOverlaps& GetNonDynamicOverlaps() {
    static NonDynamicOverlaps overlaps;
    return overlaps;
}

void NonDynamicOverlaps::Update(b2World& world) {
    std::set<FixturePair> found;
    b2ContactFilter* filter = world.GetContactManager().m_contactFilter;
    for (b2Body* body = world.GetBodyList(); body; body = body->GetNext()) {
        if (body->GetType() != b2_kinematicBody || !body->IsEnabled()) continue;
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            KinematicQuery query(f, filter, found);
            for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) world.QueryAABB(&query, f->GetAABB(i));
        }
    }
    CollisionListener2D* listener = GetCollisionListener2D();
    std::set<FixturePair>& previous = Pairs();
    for (const FixturePair& p : previous)
        if (!found.count(p)) listener->EndPair(p.first, p.second);
    for (const FixturePair& p : found)
        if (!previous.count(p)) listener->BeginPair(p.first, p.second);
    previous = std::move(found);
}

void NonDynamicOverlaps::Forget(const b2Fixture* fixture) {
    std::set<FixturePair>& pairs = Pairs();
    for (auto it = pairs.begin(); it != pairs.end();) {
        if (it->first == fixture || it->second == fixture) {
            // As the library does for its own contacts of a destroyed fixture.
            GetCollisionListener2D()->EndPair(it->first, it->second);
            it = pairs.erase(it);
        } else {
            ++it;
        }
    }
}

void NonDynamicOverlaps::Clear() { Pairs().clear(); }

int NonDynamicOverlaps::GetPairCount() const { return int(Pairs().size()); }
