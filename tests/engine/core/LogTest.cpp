/*
 * Checks that a LogCapture collects messages from several threads at once, with their markup
 * unchanged, and filters them by level.
 */
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using namespace Engine;

TEST(Log, CaptureSeesEveryThreadAndKeepsColourTags) {
    Debug::SetConsoleEnabled(false);
    LogCapture capture;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([] {
            for (int i = 0; i < 100; ++i) Debug::LogWarning("<color=red>busy</color>");
        });
    for (auto& th : threads) th.join();
    Debug::LogError("failed");
    // 4 threads with 100 warnings each; joining them first makes the count final.
    EXPECT_EQ(capture.Count(LogLevel::Warning), 400u);
    EXPECT_TRUE(capture.Contains("<color=red>busy</color>"));
    EXPECT_TRUE(capture.Contains("failed", LogLevel::Error));
    // "busy" was logged as a warning, so asking for errors must miss it.
    EXPECT_FALSE(capture.Contains("busy", LogLevel::Error));
    Debug::SetConsoleEnabled(true);
}
