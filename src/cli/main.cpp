#include <cstdio>

int main() {
  std::puts("quillstack-cli");
  return 0;
}
