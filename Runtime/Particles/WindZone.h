#pragma once
#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Math/Vector4f.h"
#include "Runtime/Core/Objects/Behaviour.h"

class WindZone;

// A node of the enabled zones' list: previous, next and the zone.
struct WindZoneListNode {
    WindZoneListNode* prev = nullptr;
    WindZoneListNode* next = nullptr;
    WindZone* owner = nullptr;
    bool IsLinked() const { return prev != nullptr; }
};

// The process-wide list of enabled zones, oldest first. Main thread only.
class WindZoneList {
public:
    WindZoneList() { m_Head.prev = m_Head.next = &m_Head; }
    WindZoneList(const WindZoneList&) = delete;
    WindZoneList& operator=(const WindZoneList&) = delete;

    void PushBack(WindZoneListNode& node);
    static void Remove(WindZoneListNode& node);
    bool empty() const { return m_Head.next == &m_Head; }
    size_t size() const;

    class const_iterator {
    public:
        explicit const_iterator(const WindZoneListNode* n) : m_Node(n) {}
        WindZone& operator*() const { return *m_Node->owner; }
        WindZone* operator->() const { return m_Node->owner; }
        const_iterator& operator++() {
            m_Node = m_Node->next;
            return *this;
        }
        bool operator!=(const const_iterator& o) const { return m_Node != o.m_Node; }
        bool operator==(const const_iterator& o) const { return m_Node == o.m_Node; }

    private:
        const WindZoneListNode* m_Node;
    };
    const_iterator begin() const { return const_iterator(m_Head.next); }
    const_iterator end() const { return const_iterator(&m_Head); }

private:
    WindZoneListNode m_Head;
};

// Wind for particles and vegetation (class 182): directional along the
// zone's forward axis everywhere, or spherical within m_Radius of its
// position. Contributes while it is in the list (enabled on an active object).
class WindZone : public Behaviour {
    ORVAN_DECLARE_OBJECT_CLASS(WindZone, Behaviour)
    ORVAN_DECLARE_TRANSFER

public:
    enum Mode { kDirectional = 0, kSpherical = 1 };

    WindZone(MemoryLabel label, ObjectCreationMode mode);
    ~WindZone() override;

    void AddToManager() override;
    void RemoveFromManager() override;

    // (x, y, z, turbulence) acting on the world box at time t (seconds since
    // the level loaded). A spherical zone exactly at its target point pushes
    // nowhere (zero force).
    Vector4f ComputeWindForce(const AABB& box, float time) const;

    int m_Mode = kDirectional;  // any value but 0 is spherical here
    float m_Radius = 20.0f;
    float m_WindMain = 1.0f;
    float m_WindTurbulence = 1.0f;
    float m_WindPulseMagnitude = 0.5f;
    float m_WindPulseFrequency = 0.01f;

private:
    WindZoneListNode m_Node;
};

// The enabled zones, oldest first.
const WindZoneList& GetWindZones();
// The component-wise sum of the zones' forces on the box at the time since
// the level loaded; four zeros without zones.
Vector4f ComputeTotalWindForce(const WindZoneList& zones, const AABB& box);
// The time since the level loaded, as a float (0 without a time manager).
float GetWindTime();
// Two-dimensional gradient noise on |x| and |y|: 0 at integer coordinates.
float PerlinNoise2D(float x, float y);
// The permutation the noise hashes lattice points with (read through
// index & 255); code that evaluates the same noise its own way shares it.
extern const unsigned char kPerlinNoisePermutation[256];
