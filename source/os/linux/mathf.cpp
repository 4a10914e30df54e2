// Float math wrappers: computed in extended precision, rounded to float.
#include <cmath>

#include "source/os/linux/platform.h"

float Platform_Sinf(float x) { return static_cast<float>(std::sin(static_cast<long double>(x))); }
float Platform_Cosf(float x) { return static_cast<float>(std::cos(static_cast<long double>(x))); }
float Platform_Fabsf(float x) { return std::fabs(x); }
float Platform_Atan2f(float y, float x) {
  return static_cast<float>(std::atan2(static_cast<long double>(y), static_cast<long double>(x)));
}
