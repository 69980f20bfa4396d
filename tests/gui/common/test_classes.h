// The test classes of one test program: each test file registers its
// QtTest class with a static RegisterTest<T>, and the program's main runs
// them all in turn.
#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <vector>

using TestFactory = std::function<std::unique_ptr<QObject>()>;
std::vector<TestFactory>& TestClasses();

template <class T>
struct RegisterTest {
  RegisterTest() {
    TestClasses().push_back([] { return std::make_unique<T>(); });
  }
};

// Runs every registered test class; 0 when all of them passed.
int RunRegisteredTests(int argc, char** argv);
