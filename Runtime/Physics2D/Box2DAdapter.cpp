#include "Runtime/Physics2D/Box2DAdapter.h"

#include <set>
#include <utility>

#include "Runtime/Physics2D/CollisionListener2D.h"
#include "Runtime/Physics2D/Physics2DModule.h"

Physics2DTuning& GetPhysics2DTuning() {
    static Physics2DTuning tuning;
    return tuning;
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
