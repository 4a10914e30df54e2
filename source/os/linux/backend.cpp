// Backend selection and dispatch. Until a backend is opened (unit tests,
// tools) the device queries read the headless raw state, so device code can
// be driven without a window.
#include <cstdlib>
#include <cstring>

#include "source/os/linux/backend_ops.h"

static const BackendOps* s_BackendOps = nullptr;

static u32 Backend_WantHeadless(void) {
  const char* value = getenv("QUELT_HEADLESS");
  return value && value[0] && strcmp(value, "0") != 0 ? 1u : 0u;
}

i32 Backend_Open(char* error, u32 errorSize) {
  Backend_Close();
  const BackendOps* ops = Backend_WantHeadless() ? &g_BackendHeadless : &g_BackendDesktop;
  if (ops->open(error, errorSize) != 0) return -1;
  s_BackendOps = ops;
  return 0;
}

void Backend_Close(void) {
  if (s_BackendOps) s_BackendOps->close();
  s_BackendOps = nullptr;
}

u32 Backend_IsOpen(void) { return s_BackendOps ? 1u : 0u; }

const BackendOps* Backend_Ops(void) { return s_BackendOps ? s_BackendOps : &g_BackendHeadless; }

u32 Backend_IsHeadless(void) { return Backend_Ops() == &g_BackendHeadless ? 1u : 0u; }
u32 Backend_IsVirtualKeyDown(u32 virtualKey) { return Backend_Ops()->isVirtualKeyDown(virtualKey); }
u32 Backend_GetCursorPos(i32* x, i32* y) { return Backend_Ops()->getCursorPos(x, y); }
void Backend_SetCursorPos(i32 x, i32 y) { Backend_Ops()->setCursorPos(x, y); }
u32 Backend_GetMouseButtons(void) { return Backend_Ops()->getMouseButtons(); }
i32 Backend_GetPadState(u32 port, BackendPadState* out) { return Backend_Ops()->getPadState(port, out); }
u32 Backend_MessageBox(const char* caption, const char* text, u32 buttons) {
  return Backend_Ops()->messageBox(caption, text, buttons);
}
