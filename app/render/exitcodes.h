#ifndef EXITCODES_H
#define EXITCODES_H

// The exit codes of the command-line programs, listed in their usage texts.
const int EXIT_DONE = 0;
const int EXIT_FAILED = 1;
const int EXIT_USAGE = 2;

#endif
