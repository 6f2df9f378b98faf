/*
 * Checks how config.ini and profiles.ini are created, completed, repaired and changed on disk. The
 * tests work in a temporary workspace of their own: they put a file into a chosen state, call
 * create_config_params, prepare_workspace or write_ini_value, and then look at the raw bytes or at
 * the document parsed from them. Raw bytes are compared where layout or an untouched file matters,
 * parsed values where only the content does. The locking tests also start SONABREL_INI_WRITER as a
 * second process, because a lock between processes cannot be tried from one alone.
 */
#include "core/settings/config_params.h"
#include "core/settings/ini_file.h"
#include "core/settings/ini_schema.h"
#include "core/settings/tool_paths.h"
#include "gui/shell/start_up.h"
#include "scripted_dialogs.h"

#include <sys/stat.h>

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

using namespace sonabrel;

namespace {

// GoogleTest builds a new fixture object for each test, so no test sees the files of another, and
// the temporary folder goes away with the object.
class ConfigFiles : public ::testing::Test {
protected:
    // The check is here and not in a constructor because ASSERT_TRUE returns from the function it
    // stands in, and a failure in SetUp keeps the test body from running.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        workspace.create_folders();
    }

    // Puts the bytes on disk as they are, past the INI writer, so that damaged content can be set
    // up. Earlier content is cut off, and the parent folder must exist. A failed ASSERT_TRUE
    // leaves only this helper; the calling test goes on.
    void write(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // A file that cannot be opened gives an empty array, the same as an empty file. A test that
    // has to tell the two apart must check for existence itself.
    QByteArray read(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Takes a path relative to the workspace and makes its parent folders first, since write()
    // creates none.
    void touch_executable(const QString& relative) {
        QDir().mkpath(QFileInfo(workspace.path(relative)).path());
        write(workspace.path(relative), "#!/bin/true\n");
    }

    // dir must stay declared before workspace: members are initialized in declaration order, and
    // workspace takes its root from dir.path().
    QTemporaryDir dir;
    Workspace workspace{dir.path()};
};

}  // namespace

// The text of config.ini is compared literally, so order, spacing and blank lines count. A new
// section or key in the schema has to be added here too. For profiles.ini the section and key
// counts stand in for the full text.
TEST_F(ConfigFiles, FreshStartWritesEverySectionAndKeyInOrder) {
    EXPECT_TRUE(create_config_params(workspace).isEmpty());
    const QByteArray config = read(workspace.config_ini());
    EXPECT_TRUE(
        config.startsWith("[batch_path]\npath = file input directory\n\n[output_path]\n"
                          "path = file input directory\n\n[ffmpeg_path]\npath = \n\n"));
    EXPECT_TRUE(config.contains("[qaac_path]\npath = \nqt_path = \n\n[debug_option]\noption = \n\n"));
    // One job at a time unless the user asks for more.
    EXPECT_TRUE(config.contains("[job_manager]\nsimultaneous_jobs = 1\n\n[save_window_locations]\n"));
    EXPECT_TRUE(
        config.contains("[save_window_locations]\nsonabrel = yes\nsonabrel position = \n"
                        "window location settings = yes\nwindow location settings position = \n"));
    // The windows' section ends the sections the program has always had; what was added later comes
    // after them all: tag keeping, the folders the file dialogs remember (empty), the look.
    EXPECT_TRUE(
        config.endsWith("audio window - view streams = yes\naudio window - view streams - position = \n\n"
                        "[output]\nkeep_tags = no\n\n"
                        "[dialog_folders]\nopen_file = \nbatch_files = \nsave_file = \n\n"
                        "[appearance]\nlook = sonabrel\n\n"));

    const IniDocument profiles = read_ini(workspace.profiles_ini());
    EXPECT_EQ(profiles.sections().size(), 11);
    EXPECT_EQ(profiles.sections().first(), "FFMPEG AAC - SETTINGS");
    EXPECT_EQ(profiles.sections().last(), "Auto Encode");
    EXPECT_EQ(profiles.keys("FFMPEG E-AC3 - SETTINGS").size(), 24);
    EXPECT_EQ(profiles.keys("FFMPEG QAAC - SETTINGS").size(), 20);
    EXPECT_EQ(profiles.value_or("FDK-AAC - SETTINGS", "fdk_aac_afterburner"), "-a1");
    EXPECT_EQ(profiles.value_or("FFMPEG DTS - SETTINGS", "dts_channel"), "2 (Stereo)");
    EXPECT_EQ(profiles.keys("Auto Encode"), (QStringList{"codec", "command"}));
}

// The hand-written keys "SONABREL" and "Path" differ in case from the schema's. They must be found
// as "sonabrel" and "path" and keep their values "no" and "/opt/ff/ffmpeg", not be taken as
// missing and hidden by defaults.
TEST_F(ConfigFiles, PartialFileGetsOnlyTheMissingKeysAndKeepsTheRest) {
    write(workspace.config_ini(),
          "[save_window_locations]\nSONABREL = no\nsonabrel position = \n\n[mine]\nanything = 42\n\n"
          "[ffmpeg_path]\nPath = \"/opt/ff/ffmpeg\"\n\n");
    write(workspace.profiles_ini(), "[FFMPEG AC3 - SETTINGS]\nac3_bitrate = 640k\n\n");
    create_config_params(workspace);

    const IniDocument config = read_ini(workspace.config_ini());
    // The user's section stays first although a fresh file starts with batch_path: missing
    // sections are added around what is there, without sorting the file into schema order.
    EXPECT_EQ(config.sections().first(), "save_window_locations");
    EXPECT_EQ(config.value_or(kSaveWindowLocations, "sonabrel"), "no");
    EXPECT_EQ(config.value(kSaveWindowLocations, "sonabrel position"), QString(""));
    EXPECT_EQ(config.value_or("mine", "anything"), "42");
    EXPECT_EQ(config.value_or("ffmpeg_path", "path"), "\"/opt/ff/ffmpeg\"");
    EXPECT_EQ(config.value_or("batch_path", "path"), "file input directory");
    // A section that is only partly there is completed as well: this key was not among the two
    // written above.
    EXPECT_TRUE(config.has_key(kSaveWindowLocations, "audio window - view streams - position"));

    const IniDocument profiles = read_ini(workspace.profiles_ini());
    EXPECT_EQ(profiles.value_or("FFMPEG AC3 - SETTINGS", "ac3_bitrate"), "640k");
    // ac3_bitrate keeps its place at the head of its section, and defaults such as ac3_channel
    // come after it.
    EXPECT_EQ(profiles.keys("FFMPEG AC3 - SETTINGS").first(), "ac3_bitrate");
    EXPECT_EQ(profiles.value_or("FFMPEG AC3 - SETTINGS", "ac3_channel"), "Original");
}

TEST_F(ConfigFiles, FileOfAnEarlierVersionGetsTheNewSectionsAppendedAndKeepsEveryByteBefore) {
    EXPECT_TRUE(create_config_params(workspace).isEmpty());
    const QByteArray added =
        "[dialog_folders]\nopen_file = \nbatch_files = \nsave_file = \n\n[appearance]\nlook = sonabrel\n\n";
    QByteArray earlier = read(workspace.config_ini());
    // This guards the chop below. If the schema gains a later section, the test stops here instead
    // of cutting unrelated bytes from the end.
    ASSERT_TRUE(earlier.endsWith(added));
    earlier.chop(added.size());
    write(workspace.config_ini(), earlier);
    EXPECT_TRUE(create_config_params(workspace).isEmpty());
    // Comparing with earlier + added shows two things at once: the old bytes are a prefix of the
    // new file, and nothing but the two sections follows them.
    EXPECT_EQ(read(workspace.config_ini()), earlier + added);
}

// One damaged config.ini and the single value that must survive in it. name becomes part of the
// test's name, so it may hold only letters, digits and underscores. content is a QByteArray
// because a case may contain zero bytes.
struct DamagedCase {
    const char* name;
    QByteArray content;
    const char* section;
    const char* key;
    const char* expected;
};

class DamagedConfig : public ConfigFiles, public ::testing::WithParamInterface<DamagedCase> {};

// Two promises are checked for every case: the readable value is kept, and the file left behind is
// normal. Reading the result and serializing it again must give identical bytes, so the next start
// has nothing to tidy up.
TEST_P(DamagedConfig, StartsKeepsWhatItCanReadAndWritesAWellFormedFile) {
    write(workspace.config_ini(), GetParam().content);
    EXPECT_TRUE(create_config_params(workspace).isEmpty());
    const QByteArray written = read(workspace.config_ini());
    const IniDocument config = IniDocument::parse(written);
    EXPECT_EQ(config.value_or(GetParam().section, GetParam().key), GetParam().expected);
    // Well-formed: it reads back to the same text, and holds every key of the schema.
    EXPECT_EQ(config.serialize(), written);
    // The schema itself is walked, so keys added to it later are covered without a change here.
    for (const SchemaSection& section : config_schema()) {
        for (const SchemaKey& key : section.keys) {
            EXPECT_TRUE(config.has_key(section.name, key.key)) << qPrintable(section.name + "/" + key.key);
        }
    }
    EXPECT_FALSE(written.contains('\r'));
    EXPECT_FALSE(written.contains('\0'));
}

// The binary case gives its length, 46, because the text starts with a zero byte and a plain char
// pointer would end there; the number must follow any edit of the literal. In the duplicates case
// option is set to Debug, Default and x, the last in a repeated section, and the first one, Debug,
// wins. In the unclosed_section case "[output_path" still counts as a header, so the path below it
// is found.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedConfig,
    ::testing::Values(
        DamagedCase{"binary",
                    QByteArray::fromRawData(
                        "\x00\x01\xff\xfe\n[ffmpeg_path]\npath = \"/x/ff\"\n\x7f\x00garbage=\x01\n", 46),
                    "ffmpeg_path", "path", "\"/x/ff\""},
        DamagedCase{"unclosed_section", "[output_path\npath = /media/out\n", "output_path", "path",
                    "/media/out"},
        DamagedCase{"key_without_equals", "[debug_option]\nthis line has none\noption = Debug\n",
                    "debug_option", "option", "Debug"},
        DamagedCase{"duplicates",
                    "[debug_option]\noption = Debug\noption = Default\n[debug_option]\noption = x\n",
                    "debug_option", "option", "Debug"},
        DamagedCase{"bom_and_crlf", "\xEF\xBB\xBF[batch_path]\r\npath = /b\r\n\r\n", "batch_path", "path",
                    "/b"},
        DamagedCase{"key_before_section", "stray = 1\n[batch_path]\npath = /c\n", "batch_path", "path",
                    "/c"}),
    [](const ::testing::TestParamInfo<DamagedCase>& info) { return std::string(info.param.name); });

// A plain file where the Runtime folder belongs makes both writes fail whatever rights the user
// has, so the test also holds when run as root. Two messages in this order show that the failure
// on config.ini does not stop the attempt on profiles.ini.
TEST_F(ConfigFiles, UnwritableRuntimeGivesTheMessagesAndKeepsGoing) {
    QDir(workspace.path("Runtime")).removeRecursively();
    write(workspace.path("Runtime"), "not a folder");
    EXPECT_EQ(create_config_params(workspace),
              (QStringList{"Could Not Write to config.ini file, delete and try again",
                           "Could Not Write to profiles.ini file, delete and try again"}));
}

TEST_F(ConfigFiles, WriterRefusesLineBreaksKeepsPercentAndChangesOnlyItsKeys) {
    create_config_params(workspace);
    const QByteArray before = read(workspace.config_ini());
    // Written out as it is, this value would turn into three lines, and the next read would find a
    // section "evil" with a key x that nobody stored.
    const Status refused =
        write_ini_value(workspace.config_ini(), "output_path", "path", "/a\n[evil]\nx = 1");
    EXPECT_FALSE(refused.ok());
    EXPECT_EQ(read(workspace.config_ini()), before);

    // The percent sign must come back single, neither doubled nor taken as the start of a
    // placeholder.
    ASSERT_TRUE(write_ini_value(workspace.profiles_ini(), "FFMPEG AC3 - SETTINGS", "custom_command_line",
                                "-metadata comment=100% loud")
                    .ok());
    EXPECT_EQ(read_ini(workspace.profiles_ini()).value_or("FFMPEG AC3 - SETTINGS", "custom_command_line"),
              "-metadata comment=100% loud");

    // Two writers of different keys never undo each other: each reads the file afresh.
    ASSERT_TRUE(write_ini_value(workspace.config_ini(), "debug_option", "option", "Debug").ok());
    ASSERT_TRUE(
        write_ini_value(workspace.config_ini(), kSaveWindowLocations, "sonabrel position", "1x2+3+4").ok());
    const IniDocument config = read_ini(workspace.config_ini());
    EXPECT_EQ(config.value_or("debug_option", "option"), "Debug");
    EXPECT_EQ(config.value_or(kSaveWindowLocations, "sonabrel position"), "1x2+3+4");
}

// Start-up sets many values the files already hold; those writes must not replace the file (each
// replacement syncs it to disk, which costs a loaded machine tens of milliseconds).
TEST_F(ConfigFiles, WritingWhatTheFileHoldsLeavesTheFileAsItIs) {
    // No file exists yet, so the first write creates it. The two writes bring it to the state that
    // the repeated writes below must leave alone.
    const QString path = workspace.config_ini();
    ASSERT_TRUE(write_ini_value(path, "ffmpeg_path", "path", "\"/usr/bin/ffmpeg\"").ok());
    ASSERT_TRUE(write_ini_value(path, "debug_option", "option", "Default").ok());
    // The inode number shows whether the file was replaced, which equal content could not: a new
    // file put in its place has a number of its own. A failed stat gives 0.
    const auto inode = [&path] {
        struct stat info {};
        return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : ino_t(0);
    };
    const ino_t before = inode();
    // Without this check, two failed stats would compare equal as 0 and the test would pass with
    // no file there.
    ASSERT_NE(before, ino_t(0));
    EXPECT_TRUE(write_ini_value(path, "debug_option", "option", "Default").ok());
    EXPECT_TRUE(write_ini_value(path, "ffmpeg_path", "path", "\"/usr/bin/ffmpeg\"").ok());
    EXPECT_EQ(inode(), before);
    EXPECT_FALSE(QFile::exists(path + ".lock"));

    // A real change still replaces it, and a damaged file is still repaired with its original kept.
    EXPECT_TRUE(write_ini_value(path, "debug_option", "option", "Debug").ok());
    EXPECT_NE(inode(), before);
    EXPECT_EQ(read_ini(path).value_or("debug_option", "option"), QStringLiteral("Debug"));
    // The value asked for is already Debug, so the garbage line is the only reason to write. A
    // shortcut that compared the value alone would skip the repair and leave no .damaged copy.
    write(path, QByteArray("[debug_option]\noption = Debug\n\x01garbage line\n"));
    EXPECT_TRUE(write_ini_value(path, "debug_option", "option", "Debug").ok());
    EXPECT_TRUE(QFile::exists(path + ".damaged"));
}

TEST_F(ConfigFiles, EncoderPathFixUps) {
    create_config_params(workspace);
    SettingsService settings(workspace);
    // Writes straight to the file, past the settings object. The ASSERT_TRUE inside returns from
    // the lambda only, not from the test.
    const auto store_fdkaac = [&](const QString& path) {
        ASSERT_TRUE(write_ini_value(workspace.config_ini(), "fdkaac_path", "path", path).ok());
    };
    // Nothing bundled: an empty path stays empty, a vanished one is emptied.
    store_fdkaac("\"/gone/fdkaac\"");
    ASSERT_TRUE(fix_fdkaac_path(settings).ok());
    ASSERT_TRUE(fix_qaac_path(settings).ok());
    IniDocument config = read_ini(workspace.config_ini());
    EXPECT_EQ(config.value_or("fdkaac_path", "path"), "");
    EXPECT_EQ(config.value_or("qaac_path", "qt_path"), "");

    // Bundled encoders are taken, quoted, with the QuickTime folder beside qaac.
    touch_executable(bundled_fdkaac());
    touch_executable(bundled_qaac());
    // The same vanished path as before is stored again. This time a bundled encoder exists, so the
    // result is its path and not an empty value.
    store_fdkaac("\"/gone/fdkaac\"");
    ASSERT_TRUE(fix_fdkaac_path(settings).ok());
    ASSERT_TRUE(fix_qaac_path(settings).ok());
    config = read_ini(workspace.config_ini());
    EXPECT_EQ(config.value_or("fdkaac_path", "path"), "\"Apps/fdkaac/fdkaac\"");
    EXPECT_EQ(config.value_or("qaac_path", "path"), "\"Apps/qaac/qaac64\"");
    EXPECT_EQ(config.value_or("qaac_path", "qt_path"), "\"Apps/qaac/QTfiles64\"");
    // The program goes by the repaired paths at once.
    EXPECT_EQ(settings.value(keys::fdkaac_path), "\"Apps/fdkaac/fdkaac\"");
    EXPECT_EQ(settings.value(keys::qaac_qt_path), "\"Apps/qaac/QTfiles64\"");

    // A stored path that exists is left alone.
    touch_executable("elsewhere/fdkaac");
    const QString mine = quote_path(workspace.path("elsewhere/fdkaac"));
    store_fdkaac(mine);
    ASSERT_TRUE(fix_fdkaac_path(settings).ok());
    EXPECT_EQ(read_ini(workspace.config_ini()).value_or("fdkaac_path", "path"), mine);
}

TEST_F(ConfigFiles, ValuesTheReaderKeepsAreStoredAndOthersRefusedWithTheFileUnchanged) {
    create_config_params(workspace);
    // The literal is split after \x01 because the b would otherwise be read as a further hex
    // digit, giving the one character 0x1B. The last three bytes are U+FFFD, the character
    // decoders put in for broken input; here it is real text and must not be mistaken for damage.
    const QString odd = QString::fromUtf8("/music/a\x01" "b/\xEF\xBF\xBD");
    ASSERT_TRUE(write_ini_value(workspace.config_ini(), "output_path", "path", odd).ok());
    EXPECT_EQ(read_ini(workspace.config_ini()).value("output_path", "path"), odd);

    const QByteArray before = read(workspace.config_ini());
    const Status nul = write_ini_value(workspace.config_ini(), "batch_path", "path", QString("/a") + QChar(0));
    EXPECT_EQ(nul.error(), "The value of \"path\" holds a NUL character and cannot be stored in config.ini");
    // 0xDC00 is the second half of a surrogate pair. Alone it has no UTF-8 form, so it could not
    // be read back as it was given.
    const Status surrogate =
        write_ini_value(workspace.config_ini(), "batch_path", "path", QString("/a") + QChar(0xDC00));
    EXPECT_EQ(surrogate.error(),
              "The value of \"path\" holds text that is not valid Unicode and cannot be stored in config.ini");
    // One comparison covers both refusals, as neither may have touched the file.
    EXPECT_EQ(read(workspace.config_ini()), before);
}

TEST_F(ConfigFiles, AFileThatIsThereButCannotBeReadIsNotReplaced) {
    // A folder in the file's place exists but cannot be read as a file. It must not be treated
    // like a missing config.ini, which the writer simply creates.
    QDir().mkpath(workspace.config_ini());
    const Status status = write_ini_value(workspace.config_ini(), "debug_option", "option", "Debug");
    EXPECT_FALSE(status.ok());
    EXPECT_TRUE(status.error().startsWith("config.ini cannot be read")) << qPrintable(status.error());
    EXPECT_TRUE(QFileInfo(workspace.config_ini()).isDir());
}

// Two copies of the program each store 300 keys one write at a time: none is lost.
TEST_F(ConfigFiles, TwoProcessesWritingThreeHundredKeysEachKeepAllSixHundred) {
    QProcess first;
    QProcess second;
    // Both processes are started before either is waited for, so that their writes overlap. Each
    // write reads the file, changes one key and stores the whole again; without the lock, one
    // process could put back a state that lacks the other's newest key.
    first.start(SONABREL_INI_WRITER, {"write", workspace.config_ini(), "first ", "300"});
    second.start(SONABREL_INI_WRITER, {"write", workspace.config_ini(), "second ", "300"});
    ASSERT_TRUE(first.waitForFinished(300000));
    ASSERT_TRUE(second.waitForFinished(300000));
    EXPECT_EQ(first.exitCode(), 0) << first.readAllStandardError().toStdString();
    EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();

    const IniDocument config = read_ini(workspace.config_ini());
    // The prefixes "first " and "second " keep the key names apart, so 2 x 300 writes must leave
    // 600 keys. A smaller number means that an update was lost.
    EXPECT_EQ(config.keys("shared").size(), 600);
    for (int i = 0; i < 300; ++i) {
        EXPECT_EQ(config.value("shared", "first " + QString::number(i)), QString::number(i));
        EXPECT_EQ(config.value("shared", "second " + QString::number(i)), QString::number(i));
    }
    EXPECT_FALSE(QFileInfo::exists(workspace.config_ini() + ".lock"));
}

// A copy that holds the lock is waited for a bounded time, then the write is refused; the lock of
// a copy that died is taken over.
TEST_F(ConfigFiles, ALockHeldByALiveCopyIsWaitedForAndALockOfADeadCopyTakenOver) {
    create_config_params(workspace);
    const QByteArray before = read(workspace.config_ini());
    QProcess holder;
    holder.start(SONABREL_INI_WRITER, {"hold", workspace.config_ini()});
    // The helper prints "locked" only once it has the lock. Going on before that line arrives
    // would let the write below slip in first and succeed.
    ASSERT_TRUE(holder.waitForReadyRead(60000));
    ASSERT_EQ(holder.readLine(), "locked\n");

    // This call blocks until the writer's waiting time is over, so the test takes at least that
    // long.
    const Status refused = write_ini_value(workspace.config_ini(), "debug_option", "option", "Debug");
    EXPECT_EQ(refused.error(),
              "config.ini is being changed by another copy of the program; it was left unchanged, try again");
    EXPECT_EQ(read(workspace.config_ini()), before);

    // kill() ends the helper without running its destructors, so the lock file stays behind. The
    // check two lines down makes sure of it; otherwise the last write would meet no lock and prove
    // nothing about taking one over.
    holder.kill();
    ASSERT_TRUE(holder.waitForFinished(60000));
    ASSERT_TRUE(QFileInfo::exists(workspace.config_ini() + ".lock"));
    EXPECT_TRUE(write_ini_value(workspace.config_ini(), "debug_option", "option", "Debug").ok());
    EXPECT_EQ(read_ini(workspace.config_ini()).value_or("debug_option", "option"), "Debug");
}

// A damaged file is repaired at start-up without losing the user's values that can still be read;
// the user is told once, and the damaged original is kept beside it byte for byte.
TEST_F(ConfigFiles, DamagedFileAtStartUpIsRepairedOnceAndItsOriginalKept) {
    const QByteArray damaged("[output_path\0]\npath = /my/out\n[ffmpeg_path]\npath = \"/opt/ffmpeg\"\n"
                             "garbage \xFF\xFE\n",
                             76);
    write(workspace.config_ini(), damaged);
    StartUp start = prepare_workspace(workspace);
    // What the program reads once start-up is done.
    EXPECT_EQ(SettingsService(workspace).value(keys::output_path), "/my/out");
    EXPECT_EQ(SettingsService(workspace).value(keys::ffmpeg_path), "\"/opt/ffmpeg\"");
    EXPECT_EQ(read(workspace.config_ini() + ".damaged"), damaged);

    test::ScriptedDialogs dialogs;
    show_start_up_messages(start, dialogs);
    // An assertion and not an expectation, as calls[0] below would be out of range on an empty
    // list.
    ASSERT_EQ(dialogs.calls.size(), 1);
    EXPECT_EQ(dialogs.calls[0].kind, "warn");
    EXPECT_EQ(dialogs.calls[0].title, "Warning");
    EXPECT_EQ(dialogs.calls[0].text,
              "The settings file " + QDir::toNativeSeparators(workspace.config_ini()) +
                  " was damaged and has been repaired: 2 of its lines could not be read and were left out "
                  "(the first is line 1).\n\nThe damaged original is kept as " +
                  QDir::toNativeSeparators(workspace.config_ini() + ".damaged"));

    // Repaired, the file is not reported again; a later damage keeps its own copy.
    EXPECT_TRUE(prepare_workspace(workspace).repairs.isEmpty());
    // Now both files are damaged, which makes two repairs. config.ini already has a .damaged copy
    // from the first round, so its new original goes to .damaged-2 and the older copy is not
    // overwritten; profiles.ini has none yet and gets the plain name.
    write(workspace.profiles_ini(), "[Auto Encode]\ncodec = AC3\nbroken line\n");
    write(workspace.config_ini(), damaged);
    start = prepare_workspace(workspace);
    EXPECT_EQ(start.repairs.size(), 2);
    EXPECT_EQ(read(workspace.config_ini() + ".damaged-2"), damaged);
    EXPECT_EQ(read(workspace.profiles_ini() + ".damaged"), "[Auto Encode]\ncodec = AC3\nbroken line\n");
    // Only the third line of profiles.ini was unreadable, so the codec on the line before it must
    // outlive the repair.
    EXPECT_EQ(SettingsService(workspace).value(keys::auto_encode_codec), "AC3");
}
