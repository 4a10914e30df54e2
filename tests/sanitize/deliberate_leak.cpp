// A program that leaks on purpose: the sanitizer build's leak check must
// report it and fail the run.
#include <cstdlib>

static void* volatile g_Lost = nullptr;

int main() {
  g_Lost = std::malloc(64);
  g_Lost = nullptr;
  return 0;
}
