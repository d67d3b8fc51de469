#pragma once
#include "Runtime/Audio/AudioBehaviour.h"
#include "Runtime/Core/Math/Vector3f.h"

// The scene's ears (class 81): hands the kit's listener its position,
// velocity and orientation, and puts the filters of its game object on
// everything that takes listener effects. The one enabled last is the
// sources' reference point.
class AudioListener : public AudioBehaviour {
    ORVAN_DECLARE_OBJECT_CLASS(AudioListener, AudioBehaviour)
    ORVAN_DECLARE_TRANSFER

public:
    AudioListener(MemoryLabel label, ObjectCreationMode mode) : AudioBehaviour(label, mode) {}
    ~AudioListener() override;

    void Update() override;
    void FixedUpdate() override;
    void AddToManager() override;
    void RemoveFromManager() override;

    void UpdateListenerAttributes();
    void ApplyFilters();
    void Cleanup();
    const Vector3f& GetLastPosition() const { return m_LastPosition; }
    int GetVelocityUpdateMode() const { return m_VelocityUpdateMode; }

    static void InitializeClass();
    static void CleanupClass() {}

private:
    Vector3f m_LastPosition{0, 0, 0};
    int m_VelocityUpdateMode = 0;
};
