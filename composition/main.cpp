// SPDX-License-Identifier: GPL-3.0-or-later
#include "program.h"

// Passes the process arguments to runProgram and returns its status as the exit code.
int main(int argc, char* argv[]) {
    return variorbe::runProgram(argc, argv);
}
