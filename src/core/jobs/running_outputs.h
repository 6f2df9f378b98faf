#pragma once

#include <QList>
#include <QString>

namespace sonabrel {

// A job's output is marked as running while its tools write it: a small file in the workspace's
// Runtime/running folder names the output and the process that runs the job. A job that ends in
// any ordinary way (verdict, cancel, error) removes its mark. A mark left behind means the program
// was ended under the job (killed, logged out, its display lost): the output there is partial, and
// the next start renames it to "<output>.partial", so that it never passes for a finished file.

// The folder of the marks.
QString running_outputs_folder(const QString& workspace_root);

// Marks `output` as being written by this process from construction until release() or
// destruction.
class RunningOutputMark {
public:
    RunningOutputMark(const QString& folder, const QString& output);
    ~RunningOutputMark();
    RunningOutputMark(const RunningOutputMark&) = delete;
    RunningOutputMark& operator=(const RunningOutputMark&) = delete;

    // The job has ended; the output is what the job made of it.
    void release();

private:
    QString mark;
};

// One output whose job was interrupted.
struct InterruptedOutput {
    QString output;   // the path the job wrote
    QString kept_as;  // where its partial content is now; empty when there was none
};

// Settles the marks of jobs whose process has ended (another run of the program that was killed)
// and, with `own_jobs`, those of this process too (it is ending under its jobs now). Marks of
// other copies of the program still running are left alone.
QList<InterruptedOutput> settle_interrupted_outputs(const QString& folder, bool own_jobs);

// What the user is told about them at start-up; empty when there were none.
QString interrupted_outputs_message(const QList<InterruptedOutput>& outputs);

}  // namespace sonabrel
