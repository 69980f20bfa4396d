/*
 * Keeps the one list that each RegisterAppTest object appends its test-class factory to; the
 * function-local static is built on first call.
 */
#include "app_tests.h"

std::vector<AppTestFactory>& AppTestClasses() {
  static std::vector<AppTestFactory> classes;
  return classes;
}
