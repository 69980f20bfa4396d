// The main frame's tests: the registration of the test classes of this
// binary; the running application comes from the shared GUI test fixture.
#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <vector>

#include "common/app_fixture.h"

using FrameTestFactory = std::function<std::unique_ptr<QObject>()>;
std::vector<FrameTestFactory>& FrameTestClasses();

template <class T>
struct RegisterFrameTest {
  RegisterFrameTest() {
    FrameTestClasses().push_back([] { return std::make_unique<T>(); });
  }
};

