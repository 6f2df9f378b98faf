/*
 * Resolves a program name to an executable file and checks the stages of a parsed command against
 * a list of permitted programs. The check sends both sides through the same lookup and working
 * folder and compares canonical paths, so a link and its target count as one file. Failures come
 * back as messages.
 */
#include "core/process/program_lookup.h"


#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace sonabrel {

// Its messages go into the job's text and log, which stay in English whatever the language.

namespace {

bool has_folder(const QString& program) {
    return program.contains(QLatin1Char('/')) || program.contains(QDir::separator());
}

// canonicalFilePath() is empty for a file that does not exist; without the fallback, two different
// missing files would compare as equal.
QString canonical(const QString& path) {
    const QString resolved = QFileInfo(path).canonicalFilePath();
    return resolved.isEmpty() ? path : resolved;
}

}  // namespace

ProgramLookup find_program(const QString& program, const QString& working_directory) {
    if (program.isEmpty()) {
        return ProgramLookup{QString(), QStringLiteral("No program was given.")};
    }
    QString path;
    if (has_folder(program)) {
        const QString base = working_directory.isEmpty() ? QDir::currentPath() : working_directory;
        // With the base /work/a, "../bin/x" becomes /work/bin/x; an absolute program ignores the
        // base.
        path = QDir::cleanPath(QDir(base).absoluteFilePath(program));
    } else {
        path = QStandardPaths::findExecutable(program);
    }
    const QFileInfo file(path);
    if (path.isEmpty() || !file.exists()) {
        return ProgramLookup{QString(), QStringLiteral("The program \"%1\" was not found.").arg(program)};
    }
    // Folders usually carry the execute permission too, so isExecutable() alone would accept them.
    if (!file.isFile() || !file.isExecutable()) {
        return ProgramLookup{QString(), QStringLiteral("The program \"%1\" cannot be run.").arg(program)};
    }
    return ProgramLookup{path, QString()};
}

Status check_programs(const ParsedCommand& command, const QStringList& allowed,
                      const QString& working_directory) {
    QStringList allowed_files;
    for (const QString& stored : allowed) {
        const QString program = QString(stored).remove(QLatin1Char('"')).trimmed();
        // An empty entry kept in the list would match a stage whose program is empty.
        if (program.isEmpty()) {
            continue;
        }
        const ProgramLookup found = find_program(program, working_directory);
        // A tool that is not found is kept by its text, and an unresolved stage is compared by its
        // text in the same way.
        allowed_files.append(found.ok() ? canonical(found.path) : program);
    }
    for (const CommandStage& stage : command.stages) {
        const ProgramLookup found = find_program(stage.program, working_directory);
        const QString file = found.ok() ? canonical(found.path) : stage.program;
        if (!allowed_files.contains(file)) {
            return Status::failure(
                QStringLiteral("The command would run \"%1\", which is not one of the configured tools.")
                    .arg(stage.program));
        }
    }
    return Status::success();
}

}  // namespace sonabrel
