#ifndef REGISTRYNUMERIC_H
#define REGISTRYNUMERIC_H

#include <cstdint>

// Shared load and write of the three numeric value classes: each keeps a
// 32-bit pattern in a REG_DWORD.
uint32_t Load_Registry_Dword(const char* registry_location, const char* key_name,
                             uint32_t initial_bits);
void Write_Registry_Dword(const char* registry_location, const char* key_name, uint32_t bits);

#endif
