/* Sanitizer builds only: shared objects opened at run time (the GL driver
 * that EGL loads, OpenAL's backends) are never unloaded, so that the leak
 * report at exit can still name the library behind each frame. Linked into
 * every program of those builds and exported, so it stands in for the C
 * library's dlclose for every caller. */
int dlclose(void* handle) {
  (void)handle;
  return 0;
}
