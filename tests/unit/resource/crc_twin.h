// Names that collide on purpose: the resource hash has no inversion, so four
// bytes B fed to a CRC register s leave shift32(s ^ B), and a prefix can be
// followed by the four bytes that steer the register onto any CRC.
#pragma once
#include <string>

// A name "<prefix><letter><four bytes>" with the same CRC-32 as name, that
// normalises to itself and holds no zero byte or '/', or "" if none is found.
std::string CrcTwin_Make(const std::string& name, const std::string& prefix);
