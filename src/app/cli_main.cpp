/*
 * Passes the command line to cli_main, whose result becomes the exit status.
 */
#include "cli/cli_program.h"

int main(int argc, char* argv[]) {
    return sonabrel::cli::cli_main(argc, argv);
}
