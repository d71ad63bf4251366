#pragma once
// The device performance score that race components read to choose detail.
#include <cstdint>

class DeviceLevel {
public:
    static int Score() { return _score; }
    // Above 50: full detail (shader limit 100000, model detail 0); else shader limit 500, model
    // detail 1. Logs "Set Device Performance Score: <value>".
    static void SetScore(int value);
    // From the device's memory: up to 512 MB 10, up to 1024 MB 50, else 90.
    static void CalcDeviceScore();
    static int ScoreForMemory(std::int64_t memoryMegabytes);

    // The detail settings last applied (what the renderer takes once it exists).
    static int ShaderMaximumLOD() { return _shaderMaximumLOD; }
    static int ModelMaximumLODLevel() { return _modelMaximumLODLevel; }

private:
    static inline int _score = 0;
    static inline int _shaderMaximumLOD = 100000;
    static inline int _modelMaximumLODLevel = 0;
};
