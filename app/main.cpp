#include <cstdio>

int main() {
  std::puts("deltacroc: no game scene is registered yet");
  return 2;
}
