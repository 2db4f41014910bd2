// The Windows test program: real windows of the program, under Wine.
#include "program/toolkit_settings.h"
#include "support.h"

int main(int argc, char** argv) {
    tolvane::ConfigureToolkit();
    return testing_support::RunTestProgram(argc, argv);
}
