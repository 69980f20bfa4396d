// The test classes of this binary, each registered by its file.
#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <vector>

using AppTestFactory = std::function<std::unique_ptr<QObject>()>;
std::vector<AppTestFactory>& AppTestClasses();

template <class T>
struct RegisterAppTest {
  RegisterAppTest() { AppTestClasses().push_back([] { return std::make_unique<T>(); }); }
};
