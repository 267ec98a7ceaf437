#ifndef ALLOCATIONFAULT_H
#define ALLOCATIONFAULT_H

// Memory that runs out, made to order: this test program's own operator new
// refuses (std::bad_alloc) every allocation of at least min_bytes after the
// first skip of them, until disarmed. Allocations of the system's libraries
// (Wine's OpenGL among them) are not affected.

#include <cstddef>

void Arm_Allocation_Fault(std::size_t min_bytes, int skip);
void Disarm_Allocation_Fault();
// How many allocations were refused since the last arming.
int Refused_Allocations();

#endif
