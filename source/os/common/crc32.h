// CRC-32, most significant bit first, polynomial 0x04C11DB7, initial value 0,
// no final inversion. Used for the profile's check word and resource names.
#pragma once
#include "source/os/common/types.h"

u32 Crc32_Compute(const void* data, u32 length);
