#ifndef QLASSERT_H
#define QLASSERT_H

#include <cstddef>

// Checks stay active in every build: a broken precondition ends the process
// with exit code 1 instead of letting it run on with bad state.
[[noreturn]] void Assert_Report(const char* condition, const char* source_file, int line);

#define QL_ASSERT(condition) ((condition) ? (void)0 : Assert_Report(#condition, __FILE__, __LINE__))

#endif
