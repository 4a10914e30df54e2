// Reading back the PNG screenshots that headless runs write.
#pragma once
#include <string>
#include <vector>

#include "source/os/common/types.h"

// RGB rows top to bottom, empty when the file does not read.
std::vector<u8> TestPng_ReadRgb(const std::string& path, u32* width, u32* height);
