#include "Runtime/Particles/WindZone.h"

#include <cmath>

#include "Runtime/Core/Objects/ClassImplementation.h"
#include "Runtime/Core/Objects/GameManager.h"
#include "Runtime/Core/Objects/GameObject.h"
#include "Runtime/Core/Serialize/BinaryReadTransfer.h"
#include "Runtime/Core/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Core/Serialize/RemapTransfer.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/Core/Transform/Transform.h"

namespace {

WindZoneList& Zones() {
    static WindZoneList s_Zones;
    return s_Zones;
}

constexpr float kPi = 3.1415927f;

float Pulse(float magnitude, float phase) {
    return magnitude * ((std::cos(phase) + std::cos(phase * 0.375f) + std::cos(phase * 0.05f)) * 0.333f) + 1.0f;
}

}  // namespace

void WindZoneList::PushBack(WindZoneListNode& node) {
    if (node.IsLinked()) Remove(node);
    node.prev = m_Head.prev;
    node.next = &m_Head;
    m_Head.prev->next = &node;
    m_Head.prev = &node;
}

void WindZoneList::Remove(WindZoneListNode& node) {
    if (!node.IsLinked()) return;
    node.prev->next = node.next;
    node.next->prev = node.prev;
    node.prev = node.next = nullptr;
}

size_t WindZoneList::size() const {
    size_t n = 0;
    for (const WindZoneListNode* p = m_Head.next; p != &m_Head; p = p->next) ++n;
    return n;
}

const WindZoneList& GetWindZones() { return Zones(); }

WindZone::WindZone(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) { m_Node.owner = this; }

WindZone::~WindZone() { WindZoneList::Remove(m_Node); }

template <class TransferFunction>
void WindZone::Transfer(TransferFunction& transfer) {
    Super::Transfer(transfer);
    if constexpr (std::is_same_v<TransferFunction, RemapTransfer>) return;  // no references of its own
    transfer.Transfer(m_Mode, "m_Mode");
    transfer.Transfer(m_Radius, "m_Radius");
    transfer.Transfer(m_WindMain, "m_WindMain");
    transfer.Transfer(m_WindTurbulence, "m_WindTurbulence");
    transfer.Transfer(m_WindPulseMagnitude, "m_WindPulseMagnitude");
    transfer.Transfer(m_WindPulseFrequency, "m_WindPulseFrequency");
}

ORVAN_DEFINE_TRANSFER(WindZone)
ORVAN_INSTANTIATE_TRANSFER(WindZone)

void WindZone::AddToManager() { Zones().PushBack(m_Node); }
void WindZone::RemoveFromManager() { WindZoneList::Remove(m_Node); }

Vector4f WindZone::ComputeWindForce(const AABB& box, float time) const {
    const Vector3f& c = box.center;
    const Vector3f& e = box.extent;
    const float phase = (c.x * 0.1f + time * kPi * m_WindPulseFrequency) + c.z * 0.1f;
    float pulse = Pulse(m_WindPulseMagnitude, phase);
    const Transform* transform = GetGameObjectPtr() ? GetGameObject().QueryTransform() : nullptr;
    const Vector3f p = transform ? transform->GetPosition() : Vector3f(0, 0, 0);
    Vector3f direction;
    if (m_Mode != kDirectional) {
        float d2 = 0.0f;
        for (int k = 0; k < 3; ++k) {
            const float outside = std::fabs(p[k] - c[k]) - e[k];
            if (outside > 0.0f) d2 += outside * outside;
        }
        const float falloff = 1.0f - d2 / (m_Radius * m_Radius);
        if (!(falloff > 0.0f)) return Vector4f(0, 0, 0, 0);
        const Vector3f towards = Vector3f(c.x, c.y + e.y * 0.5f, c.z) - p;
        const float length = Magnitude(towards);
        // A zone exactly at the target point has no direction: no push.
        direction = length > 0.0f ? towards / length : Vector3f(0, 0, 0);
        pulse *= falloff;
    } else {
        const Vector3f forward = transform ? RotateVectorByQuat(transform->GetRotation(), Vector3f(0, 0, 1))
                                           : Vector3f(0, 0, 1);
        const float length = Magnitude(forward);
        direction = length > 0.0f ? forward / length : Vector3f(0, 0, 0);
    }
    const float strength = pulse * m_WindMain;
    return Vector4f(strength * direction.x, strength * direction.y, strength * direction.z, pulse * m_WindTurbulence);
}

float GetWindTime() {
    const ITimeManager* time = GetTimeManagerInterface();
    return time ? float(time->GetTimeSinceLevelLoad()) : 0.0f;
}

Vector4f ComputeTotalWindForce(const WindZoneList& zones, const AABB& box) {
    Vector4f sum(0, 0, 0, 0);
    if (zones.empty()) return sum;
    const float time = GetWindTime();
    for (const WindZone& zone : zones) {
        const Vector4f f = zone.ComputeWindForce(box, time);
        sum = Vector4f(sum.x + f.x, sum.y + f.y, sum.z + f.z, sum.w + f.w);
    }
    return sum;
}

// The improved-noise permutation (256 entries, read through index & 255).
const unsigned char kPerlinNoisePermutation[256] = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,  69,  142,
    8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,  94,  252, 219, 203,
    117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136, 171, 168, 68,  175, 74,  165,
    71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122, 60,  211, 133, 230, 220, 105, 92,  41,
    55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161, 1,   216, 80,  73,  209, 76,  132, 187, 208, 89,
    18,  169, 200, 196, 135, 130, 116, 188, 159, 86,  164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250,
    124, 123, 5,   202, 38,  147, 118, 126, 255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,  182, 189,
    28,  42,  223, 183, 170, 213, 119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,
    129, 22,  39,  253, 19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,
    242, 193, 238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,
    181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,  222, 114,
    67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156, 180};

namespace {

int Perm(int i) { return kPerlinNoisePermutation[i & 255]; }

float Fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }
float Lerp(float t, float a, float b) { return a + t * (b - a); }

float Grad(int hash, float a, float b) {
    const int h = hash & 15;
    float u = (h & 8) == 0 ? a : b;
    float v = h < 4 ? b : ((h & 13) == 12 ? a : 0.0f);
    if (h & 1) u = -u;
    if (h & 2) v = -v;
    return u + v;
}

}  // namespace

float PerlinNoise2D(float x, float y) {
    x = std::fabs(x);
    y = std::fabs(y);
    const float ix = std::floor(x), iy = std::floor(y);
    const int X = int(std::fmod(ix, 256.0f)), Y = int(std::fmod(iy, 256.0f));
    const float fx = x - ix, fy = y - iy;
    const float u = Fade(fx), v = Fade(fy);
    const int A = Perm(X) + Y, B = Perm(X + 1) + Y;
    return Lerp(v, Lerp(u, Grad(Perm(Perm(A)), fx, fy), Grad(Perm(Perm(B)), fx - 1.0f, fy)),
                Lerp(u, Grad(Perm(Perm(A + 1)), fx, fy - 1.0f), Grad(Perm(Perm(B + 1)), fx - 1.0f, fy - 1.0f)));
}

ORVAN_DEFINE_OBJECT_PRODUCE(WindZone)
