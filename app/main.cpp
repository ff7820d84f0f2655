#include <cstdio>

int main() {
  std::puts("halvick: the game loop is not built yet");
  return 0;
}
