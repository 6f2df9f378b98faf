#pragma once

class QProcess;

namespace sonabrel {

// Makes the process that `process` starts end with this program however it ends (killed, crashed,
// its display gone): the child asks the kernel for SIGKILL when its parent dies (Linux's
// parent-death signal, which survives the exec of the tool and of an encoder script that execs its
// own program). A child whose parent is already gone by then ends at once. The child also starts a
// session of its own, so that its work is scheduled apart from the program's window. Call before
// start().
void end_with_this_program(QProcess& process);

// The same for this process itself: `signal_number` arrives when the parent dies (the terminal
// that shows a Debug job, for the program's terminal-only mode).
void end_with_parent(int signal_number);

}  // namespace sonabrel
