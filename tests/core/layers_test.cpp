// The folders of src/core are floors: a file includes headers of its own folder and of the floors
// below it only, and folders that share a floor never include each other, so the includes between
// folders can form no loop. The windows sit on top: only the main window's own files know its
// header, and no window reads or writes an INI file but through the settings service. A slip
// fails here, named by file and line, the way a widget in the core fails to link.
#include <gtest/gtest.h>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QStringList>

namespace {

const QString kSource = QStringLiteral(SONABREL_SOURCE_DIR);

// Bottom up; folders in one entry share a floor. The same order as ARCHITECTURE.md.
const QList<QStringList>& floors() {
    static const QList<QStringList> order = {
        {"util", "platform"}, {"settings"}, {"source"},         {"codecs"},   {"draft"},   {"commands"},
        {"process"},          {"jobs"},     {"queue", "batch"}, {"download"}, {"logging"}, {"app"},
    };
    return order;
}

int floor_of(const QString& folder) {
    for (int floor = 0; floor < floors().size(); ++floor) {
        if (floors().at(floor).contains(folder)) {
            return floor;
        }
    }
    return -1;
}

struct Include {
    QString file;  // relative to src/
    int line = 0;
    QString target;  // as written, relative to src/
};

QList<Include> includes_under(const QString& folder) {
    static const QRegularExpression form(QStringLiteral("^\\s*#\\s*include\\s+\"([^\"]+)\""));
    QList<Include> found;
    QDirIterator files(QDir(kSource).filePath(folder), {QStringLiteral("*.h"), QStringLiteral("*.cpp")},
                       QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        int number = 0;
        while (!file.atEnd()) {
            ++number;
            const QRegularExpressionMatch match = form.match(QString::fromUtf8(file.readLine()));
            if (match.hasMatch()) {
                found.append({QDir(kSource).relativeFilePath(path), number, match.captured(1)});
            }
        }
    }
    return found;
}

// "core/jobs/job_run.h" -> "jobs"; a file directly in core/ has no folder.
QString core_folder(const QString& path) {
    const QStringList parts = path.split(QLatin1Char('/'));
    return parts.size() > 2 && parts.first() == QLatin1String("core") ? parts.at(1) : QString();
}

std::string where(const Include& include) {
    return (include.file + QLatin1Char(':') + QString::number(include.line) + QStringLiteral(" includes ") +
            include.target)
        .toStdString();
}

TEST(CoreFloors, EveryFolderHasAFloorAndNoFileLiesOutsideTheFolders) {
    ASSERT_TRUE(QFileInfo(kSource + QStringLiteral("/core")).isDir()) << kSource.toStdString();
    const QDir core(kSource + QStringLiteral("/core"));
    for (const QString& folder : core.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        EXPECT_GE(floor_of(folder), 0) << "src/core/" << folder.toStdString() << " is on no floor";
    }
    EXPECT_EQ(core.entryList(QDir::Files), QStringList()) << "files directly in src/core belong to no floor";
}

TEST(CoreFloors, IncludesGoDownOrStayInTheirFolder) {
    const QList<Include> includes = includes_under(QStringLiteral("core"));
    ASSERT_FALSE(includes.isEmpty());
    for (const Include& include : includes) {
        if (include.target.startsWith(QLatin1String("gui/")) ||
            include.target.startsWith(QLatin1String("app/"))) {
            ADD_FAILURE() << where(include) << ": the core knows no window";
            continue;
        }
        const QString from = core_folder(include.file);
        const QString to = core_folder(include.target);
        if (!include.target.startsWith(QLatin1String("core/")) || from == to) {
            continue;
        }
        const int from_floor = floor_of(from);
        const int to_floor = floor_of(to);
        EXPECT_GE(to_floor, 0) << where(include) << ": a folder on no floor";
        EXPECT_LT(to_floor, from_floor)
            << where(include)
            << (to_floor == from_floor ? ": folders of one floor include each other"
                                       : ": an include upwards");
    }
}

TEST(WindowFloors, OnlyTheMainWindowsOwnFilesIncludeItsHeader) {
    for (const Include& include : includes_under(QStringLiteral("gui"))) {
        if (include.target == QLatin1String("gui/shell/main_window.h")) {
            EXPECT_TRUE(QFileInfo(include.file).fileName().startsWith(QLatin1String("main_window")))
                << where(include) << ": windows reach the main window through Shell";
        }
    }
}

TEST(WindowFloors, NoWindowReadsOrWritesAnIniFileItself) {
    static const QRegularExpression direct(QStringLiteral("\\b(read_ini|update_ini|write_ini_value)\\s*\\("));
    for (const Include& include : includes_under(QStringLiteral("gui"))) {
        EXPECT_NE(include.target, QStringLiteral("core/settings/ini_file.h"))
            << where(include) << ": config.ini and profiles.ini go through the settings service";
    }
    QDirIterator files(QDir(kSource).filePath(QStringLiteral("gui")),
                       {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        EXPECT_FALSE(direct.match(text).hasMatch())
            << file.fileName().toStdString()
            << ": config.ini and profiles.ini go through the settings service";
    }
}

}  // namespace
