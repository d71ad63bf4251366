#include "foundation/util/DeviceLevel.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"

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

void DeviceLevel::CalcDeviceScore() { SetScore(ScoreForMemory(Engine::Application::systemMemorySize())); }
