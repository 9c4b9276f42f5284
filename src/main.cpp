/*
 * Hands the command line to startProgram and returns its exit code.
 */
#include "program/ProgramStart.h"

int main(int argc, char* argv[]) {
    return crosmel::startProgram(argc, argv);
}
