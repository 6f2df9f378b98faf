#include "core/source/media_file.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <fcntl.h>
#include <unistd.h>

using namespace sonabrel;

// Why a path cannot be read, in the program's words; a readable regular file opens.
TEST(MediaFile, SaysWhyAPathCannotBeOpened) {
    QTemporaryDir dir;
    const QString film = dir.filePath(QStringLiteral("film.mkv"));
    QFile(film).open(QIODevice::WriteOnly);
    QDir(dir.path()).mkdir(QStringLiteral("folder.mkv"));

    QFile file;
    EXPECT_EQ(open_media_file(film, file), std::nullopt);
    QFile other;
    EXPECT_EQ(open_media_file(dir.filePath(QStringLiteral("gone.mkv")), other), QStringLiteral("The file does not exist"));
    EXPECT_EQ(open_media_file(dir.filePath(QStringLiteral("folder.mkv")), other), QStringLiteral("It is a folder"));
    EXPECT_EQ(open_media_file(QStringLiteral("/dev/null"), other), QStringLiteral("It is not a regular file"));
}

// A file whose name is not UTF-8 (Latin-1 "é" from an old disk) reaches the program as text with a
// replacement character, which names nothing on disk: it is refused with that reason, not with
// "The file does not exist".
TEST(MediaFile, NameThatIsNotUtf8IsRefusedWithTheReason) {
    QTemporaryDir dir;
    const QByteArray raw = QFile::encodeName(dir.path()) + "/caf\xe9.mkv";
    const int fd = ::open(raw.constData(), O_CREAT | O_WRONLY, 0644);
    ASSERT_GE(fd, 0);
    ::close(fd);

    // The name as the command line or a drop hands it over.
    const QString handed = QFile::decodeName(raw);
    ASSERT_TRUE(handed.contains(QChar(QChar::ReplacementCharacter)));
    QFile file;
    const std::optional<QString> reason = open_media_file(handed, file);
    ::unlink(raw.constData());  // Qt cannot remove it by its name either
    ASSERT_TRUE(reason.has_value());
    EXPECT_TRUE(reason->startsWith(QStringLiteral("The file name is not valid UTF-8 text"))) << reason->toStdString();
}
