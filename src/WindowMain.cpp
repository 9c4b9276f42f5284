/*
 * Hands the command line to runProgram and returns its result.
 */
#include "app/StartUp.h"

int main(int argc, char* argv[]) {
    return crosmel::runProgram(argc, argv);
}
