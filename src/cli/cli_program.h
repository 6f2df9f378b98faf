#pragma once

namespace sonabrel::cli {

// sonabrel-cli from its arguments to its exit status: 0 when everything asked succeeded, 1 when a
// job or an input failed, 2 for a usage error, 128 + the signal's number when a signal ended it
// (130 after Ctrl+C).
int cli_main(int argc, char* argv[]);

}  // namespace sonabrel::cli
