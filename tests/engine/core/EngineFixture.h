#pragma once
// A fresh engine per test: no objects, fixed-step clock, quiet console.
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Debug::SetConsoleEnabled(false);
        Engine::Runtime::Reset();
        Trace().clear();
    }
    void TearDown() override {
        Engine::Runtime::Reset();
        Engine::Debug::SetConsoleEnabled(true);
    }

public:
    // What the test components did, in order.
    static std::vector<std::string>& Trace() {
        static std::vector<std::string> t;
        return t;
    }
    static void Note(std::string s) { Trace().push_back(std::move(s)); }
};
