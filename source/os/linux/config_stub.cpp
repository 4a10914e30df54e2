// Stand-in display settings until the file layer and config.ini land.
#include <cstring>

#include "source/os/linux/config.h"

DisplaySettings g_DisplaySettings = {1280, 720, 0, 0};
char g_GameTitle[256] = "Tarvenix\xC2\xAEQuelt";

void Config_Load(void) {}
void Config_Save(void) {}
