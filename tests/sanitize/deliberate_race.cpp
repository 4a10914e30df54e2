// A program with a data race on purpose: the thread-sanitizer build must
// report it and fail the run.
#include <thread>

static int g_Counter = 0;

int main() {
  std::thread a([] {
    for (int i = 0; i < 10000; ++i) ++g_Counter;
  });
  std::thread b([] {
    for (int i = 0; i < 10000; ++i) ++g_Counter;
  });
  a.join();
  b.join();
  return g_Counter < 0;
}
