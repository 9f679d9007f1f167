// Leaks one block on purpose, from code of ours. Built only with the sanitizers: the leak check
// must report it, so a suppression that grew to cover our own code cannot pass unnoticed.
#include <cstdio>

namespace {

[[gnu::noinline]] int* Forgotten() { return new int[16]{1}; }

}  // namespace

int main() {
  int* volatile block = Forgotten();
  std::printf("one block holding %d left unfreed\n", block[0]);
  block = nullptr;  // the last pointer to it goes
  return 0;
}
