#pragma once
#include <cstdint>

struct dtSamplerSettings {
    float velocityBias = 0.7f;
    float desiredVelocityWeight = 0.2f;
    float currentVelocityWeight = 0.1f;
    float sideWeight = 0.8f;
    float impactTimeWeight = 1.0f;
    float horizonTime = 2.0f;
    uint8_t divisions = 7;
    uint8_t rings = 3;
    uint8_t depth = 3;
};

// Picks a velocity near the desired one that avoids moving discs and wall segments.
class dtVelocitySampler {
public:
    static constexpr int kMaxDiscs = 8;
    static constexpr int kMaxWalls = 8;

    void clearObstacles() { m_DiscCount = m_WallCount = 0; }
    void addDisc(const float* position, const float* velocity, const float* desiredVelocity, float radius, float weight);
    void addWall(const float* start, const float* end);
    // Returns the number of candidates scored.
    int chooseVelocity(const float* position, float radius, float speedLimit, const float* velocity, const float* desiredVelocity,
                       float* outVelocity, const dtSamplerSettings& settings);

    int discCount() const { return m_DiscCount; }
    int wallCount() const { return m_WallCount; }
    // The penalty of one candidate, with the obstacles prepared for that member.
    float scoreCandidate(const float* candidate, const float* position, float radius, const float* velocity, const float* desiredVelocity,
                         float speedLimit);
    void prepare(const float* position, const float* desiredVelocity, float speedLimit, const dtSamplerSettings& settings);

private:
    struct Disc {
        float position[3];
        float velocity[3];
        float radius;
        float weight;
        float desiredVelocity[3];
        float direction[3];
        float sideNormal[3];
    };
    struct Wall {
        float start[3];
        float end[3];
        uint8_t touching;
    };

    dtSamplerSettings m_Settings;
    float m_InverseHorizon = 0;
    float m_InverseMaxSpeed = 0;
    Disc m_Discs[kMaxDiscs];
    Wall m_Walls[kMaxWalls];
    int32_t m_DiscCount = 0;
    int32_t m_WallCount = 0;
};
