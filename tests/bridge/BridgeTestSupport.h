#pragma once
// What the tests of the Java-facing services share: a world with the service fresh at both
// ends of a test, the table of operations that must each make their one Java call, and a
// reader of the log lines a test caused.
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/NativeBridge.h"
#include "engine/testing/World.h"

// The service is reset at the end too, so no test leaves callbacks or state for the next.
template <typename Service>
class ServiceWorld : public engine::testing::World {
protected:
    void SetUp() override {
        World::SetUp();
        Service::resetForTests();
    }
    void TearDown() override {
        Service::resetForTests();
        World::TearDown();
    }
};

// One row: what is done to the service, and the one Java call that must come of it.
template <typename Service>
struct JavaOperation {
    const char* label;
    std::function<void(Service*)> run;
    const char* method;
    const char* signature;
    std::vector<std::string> args;
};

// Every row, run on its own, makes exactly its call on `className`; `alsoCheck`, when given,
// looks at that call further. Wrap in ASSERT_NO_FATAL_FAILURE to stop the test at a bad row.
template <typename Table, typename Service>
void expectEachMakesItsJavaCall(const Table& table, Service* service, const char* className,
                                const std::function<void(const engine::NativeBridge::Call&)>& alsoCheck = {}) {
    for (const auto& op : table) {
        SCOPED_TRACE(op.label);
        engine::NativeBridge::clearCallLog();
        op.run(service);
        const auto log = engine::NativeBridge::getCallLog();
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0].className, className);
        EXPECT_EQ(log[0].methodName, op.method);
        EXPECT_EQ(log[0].signature, op.signature);
        EXPECT_EQ(log[0].args, op.args);
        if (alsoCheck) alsoCheck(log[0]);
    }
}

// The texts of lines[from...] that hold `fragment`: what a test logged since it took the count.
inline std::vector<std::string> logTextsSince(const std::vector<engine::testing::World::LogLine>& lines,
                                              std::size_t from, const std::string& fragment) {
    std::vector<std::string> out;
    for (std::size_t i = from; i < lines.size(); ++i) {
        if (lines[i].text.find(fragment) != std::string::npos) out.push_back(lines[i].text);
    }
    return out;
}
