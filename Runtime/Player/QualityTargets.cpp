#include "Runtime/Player/QualityTargets.h"

namespace {
QualityTargets* s_Installed = nullptr;
}  // namespace

StoredQualityTargets& GetStoredQualityTargets() {
    static StoredQualityTargets targets;
    return targets;
}

QualityTargets& GetQualityTargets() { return s_Installed ? *s_Installed : GetStoredQualityTargets(); }

void SetQualityTargets(QualityTargets* targets) { s_Installed = targets; }
