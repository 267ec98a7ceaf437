/*
 * Hands the command line to Run_Skyloom and returns its exit status.
 */
#include "commands.h"

int main(int argc, char** argv)
{
  return Run_Skyloom(argc, argv);
}
