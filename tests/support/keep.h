// What the game makes once and never frees (shader programs, render targets,
// a music stream that outlives its manager at exit) is kept reachable here
// for the life of a test program, as the game keeps it, so the leak check at
// exit counts only what really was lost.
#pragma once

void Test_KeepForever(const void* object);

template <typename T>
T* Test_Keep(T* object) {
  Test_KeepForever(object);
  return object;
}
