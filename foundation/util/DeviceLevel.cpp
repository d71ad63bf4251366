#include "foundation/util/DeviceLevel.h"

#include <unistd.h>

#include <string>

#include "engine/core/Log.h"

void DeviceLevel::SetScore(int value) {
    _score = value;
    // These go to the renderer's global shader limit and model detail level once it exists.
    if (value > 50) {
        _shaderMaximumLOD = 100000;
        _modelMaximumLODLevel = 0;
    } else {
        _shaderMaximumLOD = 500;
        _modelMaximumLODLevel = 1;
    }
    Engine::Debug::Log("Set Device Performance Score: " + std::to_string(value));
}

int DeviceLevel::ScoreForMemory(std::int64_t memoryMegabytes) {
    if (memoryMegabytes <= 512) return 10;
    if (memoryMegabytes <= 1024) return 50;
    return 90;
}

void DeviceLevel::CalcDeviceScore() {
    // The engine's application facts will give the memory size; until then ask the system.
    long pages = sysconf(_SC_PHYS_PAGES);
    long pageSize = sysconf(_SC_PAGESIZE);
    std::int64_t megabytes = pages > 0 && pageSize > 0 ? static_cast<std::int64_t>(pages) * pageSize / (1024 * 1024) : 0;
    SetScore(ScoreForMemory(megabytes));
}
