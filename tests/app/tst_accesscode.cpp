// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/asnobody.h"
#include "support/childprocess.h"
#include "support/fakeplatform.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace variorbe;
using variorbe::testing::ChildResult;
using variorbe::testing::Harness;
using variorbe::testing::runAsNobody;
using variorbe::testing::runInChild;

namespace {

// The school's file, and for AbsentUserFifo the user's file, as a row makes them.
enum class System {
    // Neither this row kind nor AbsentUserFifo creates the school's file, so these rows can also
    // run without root.
    Absent,
    Readable,
    Unreadable,
    Fifo,
    GroupWritable,
    OthersWritable,
    OwnedByNobody,
    AbsentUserFifo
};

// The suffix goes straight after the 64 hexadecimal digits. With "  -" the value looks like the
// output of sha256sum reading its standard input.
QString digestLine(const QString& code, const QString& suffix = QString()) {
    return QStringLiteral("[acces]\nempreinte_sha256=") + sha256Hex(code) + suffix + QLatin1Char('\n');
}

// Creates the parent folders first, because QFile does not. The file is flushed and closed when f
// goes out of scope, so its content is on disk when this returns.
bool write(const QString& path, const QString& content) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(content.toUtf8()) >= 0;
}

// Settings carried over a pipe from a process of another user.
QByteArray flattened(const Settings& s) {
    // One line each for the digest, the school and the warnings, which are joined by tabs. It
    // relies on no field holding a line end and no warning holding a tab. Other settings, such as
    // the authors, do not cross the pipe.
    return QStringList{s.codeDigest, s.school, s.warnings.join(QLatin1Char('\t'))}.join('\n').toUtf8();
}

// Starts from the defaults so that the fields left out by flattened() have usable values. Empty
// parts are skipped so that an empty third line means no warning, not a single empty one.
Settings unflattened(const QByteArray& bytes) {
    const QStringList parts = QString::fromUtf8(bytes).split(QLatin1Char('\n'));
    Settings s = Settings::defaults();
    s.codeDigest = parts.value(0);
    s.school = parts.value(1);
    s.warnings = parts.value(2).split(QLatin1Char('\t'), Qt::SkipEmptyParts);
    return s;
}

} // namespace

class AccessCodeTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void answer_data();
    void answer();
    void asksWithTheApplicationTitleAndPrompt();
    void cancelWhileShownHides();
    void revealingShowsTheLatestTexts();
    void digestComesFromTheSettingsFile();
    void defaultsWhenTheSettingsAreSilent();
    void settingsRules_data();
    void settingsRules();

  private:
    // Shared by all the tests and kept for the life of the test object, as the XDG variables point
    // into it. settingsRules must therefore clear both files before each row.
    QTemporaryDir home_; // the user's own and XDG_CONFIG_DIRS folders
    QString userFile_;
    QString xdgDirsFile_;
};

void AccessCodeTest::initTestCase() {
    // QSettings reads the XDG variables once, at its first use in the process.
    QVERIFY(home_.isValid());
    // Set before any test makes a QSettings object; one made earlier would fix the real folders of
    // whoever runs the tests.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home_.filePath(QStringLiteral("config"))));
    qputenv("XDG_CONFIG_DIRS", QFile::encodeName(home_.filePath(QStringLiteral("xdg"))));
    userFile_ = home_.filePath(QStringLiteral("config/Variorbe/Variorbe.conf"));
    xdgDirsFile_ = home_.filePath(QStringLiteral("xdg/Variorbe/Variorbe.conf"));
}

// The comparison is exact, in case and in spaces. A wrong or empty answer does more than refuse:
// it also hides a strip that was already showing.
void AccessCodeTest::answer_data() {
    QTest::addColumn<bool>("shownBefore");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("shownAfter");
    QTest::newRow("exact code") << false << "TOLV" << true;
    QTest::newRow("exact code while shown") << true << "TOLV" << true;
    QTest::newRow("lower case") << false << "tolv" << false;
    QTest::newRow("lower case hides a shown strip") << true << "tolv" << false;
    QTest::newRow("space before") << true << " TOLV" << false;
    QTest::newRow("space after") << true << "TOLV " << false;
    QTest::newRow("empty") << true << "" << false;
    QTest::newRow("longer") << false << "TOLVX" << false;
}

void AccessCodeTest::answer() {
    QFETCH(bool, shownBefore);
    QFETCH(QString, typed);
    QFETCH(bool, shownAfter);
    Harness h;
    // Sets the starting state directly, without going through the code prompt, so each row depends
    // only on its own answer.
    h["Frame5"].setVisible(shownBefore);
    h.platform.answers.push_back(typed);
    h.click("effet");
    QCOMPARE(h["Frame5"].visible(), shownAfter);
    QVERIFY(h.platform.errors.isEmpty()); // no message either way
}

void AccessCodeTest::asksWithTheApplicationTitleAndPrompt() {
    Harness h;
    // No answer is queued, so the question counts as cancelled, but it is still recorded as the
    // title and the prompt joined by a bar.
    h.click("effet");
    QCOMPARE(h.platform.prompts,
             QStringList{"Variorbe|Taper le code pour permettre d'afficher l'effet des modifications des "
                         "paramètres orbitaux des différents menus"});
}

void AccessCodeTest::cancelWhileShownHides() {
    Harness h;
    h.platform.answers.push_back(QStringLiteral("TOLV"));
    h.click("effet");
    QVERIFY(h["Frame5"].visible());
    h.click("effet"); // no scripted answer: cancelled
    QVERIFY(!h["Frame5"].visible());
}

void AccessCodeTest::revealingShowsTheLatestTexts() {
    Harness h;
    // These clicks set the texts while the strip is hidden. Revealing it later only makes it
    // visible, so the texts from before the code was given must already be there.
    h.click("ob");
    h.click("foyer");
    h.platform.answers.push_back(QStringLiteral("TOLV"));
    h.click("effet");
    QVERIFY(h["Frame5"].visible());
    QCOMPARE(h["Frame5"].caption(), QStringLiteral("Effet des variations d'obliquité"));
    QVERIFY(h["Label1"].caption().startsWith(QStringLiteral("Modification du plan de l'orbite")));
    h.click("influence"); // empties both lines, keeps the caption
    QVERIFY(h["Frame5"].visible());
    QCOMPARE(h["Label1"].caption(), QString());
    QCOMPARE(h["Frame5"].caption(), QStringLiteral("Effet des variations d'obliquité"));
}

void AccessCodeTest::digestComesFromTheSettingsFile() {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Variorbe.conf"));
    {
        // The inner block matters: QSettings writes its changes at the latest in its destructor,
        // so the file is complete before the second store reads it.
        QSettings store(file, QSettings::IniFormat);
        // Stored in capitals to show that the case of the digits does not matter, unlike the case
        // of the code itself.
        store.setValue(QStringLiteral("acces/empreinte_sha256"),
                       sha256Hex(QStringLiteral("Soleil-2024")).toUpper());
        store.setValue(QStringLiteral("credits/etablissement"), QStringLiteral("Collège des Tilleuls"));
    }
    const QSettings store(file, QSettings::IniFormat);
    Harness h(Settings::from(store));
    // The answers are used up in order, one for each click on "effet".
    h.platform.answers = {QStringLiteral("TOLV"), QStringLiteral("Soleil-2024")};
    h.click("effet");
    QVERIFY(!h["Frame5"].visible()); // the built-in default no longer opens it
    h.click("effet");
    QVERIFY(h["Frame5"].visible());
    QCOMPARE(h["Label34"].caption(), QStringLiteral("Collège des Tilleuls  Janvier 2004"));
}

void AccessCodeTest::defaultsWhenTheSettingsAreSilent() {
    QTemporaryDir dir;
    // The file does not exist. QSettings then holds no keys, and each value has to come from the
    // defaults.
    const QSettings store(dir.filePath(QStringLiteral("empty.conf")), QSettings::IniFormat);
    const Settings s = Settings::from(store);
    QCOMPARE(s.codeDigest, sha256Hex(QStringLiteral("TOLV")));
    Harness h(s);
    // The credits are put together from the setting and a fixed ending, so they are compared with
    // the values in s and no author's name is repeated here.
    QCOMPARE(h["Label25"].caption(),
             s.authorSciences + QStringLiteral(", Sciences de la Vie et de la Terre"));
    QCOMPARE(h["Label33"].caption(), s.authorMaths + QStringLiteral(", mathématiques"));
    QVERIFY(h["Label34"].caption().endsWith(QStringLiteral("  Janvier 2004")));
}

// Where the code and the credits come from: the school's file at its fixed path
// wins, whatever a pupil writes in their own file or points the XDG variables at.
void AccessCodeTest::settingsRules_data() {
    // The enum travels as an int and is compared after a cast in settingsRules.
    QTest::addColumn<int>("system");
    QTest::addColumn<QString>("systemContent");
    QTest::addColumn<QString>("userContent");    // empty: no file
    QTest::addColumn<QString>("xdgDirsContent"); // empty: no file
    QTest::addColumn<QStringList>("opening");
    QTest::addColumn<QStringList>("refused");
    QTest::addColumn<QString>("school");
    QTest::addColumn<QString>("warning"); // empty: none

    // The school expected whenever no accepted file names one.
    const QString neutral = Settings::defaults().school;
    const QStringList none;
    const QString tolv = QStringLiteral("TOLV");
    const QString sun = QStringLiteral("Soleil-2024");
    const QString moon = QStringLiteral("Lune");
    // Sets both a digest and a school name, so if this file is used where it should not be, the
    // code, the credits or both give it away.
    const QString moonFile = digestLine(moon) + QStringLiteral("[credits]\netablissement=Chez moi\n");

    QTest::newRow("no system file: the user's own file")
        << int(System::Absent) << QString() << moonFile << QString() << QStringList{moon} << QStringList{tolv}
        << "Chez moi" << QString();
    QTest::newRow("system file wins over the user's")
        << int(System::Readable) << digestLine(sun) + QStringLiteral("[credits]\netablissement=Collège\n")
        << moonFile << QString() << QStringList{sun} << QStringList{moon, tolv} << "Collège" << QString();
    // The two files are not merged key by key. Once a school's file exists, a digest missing from
    // it comes from the built-in default and not from the user's file.
    QTest::newRow("system file without a digest: the user's is not used")
        << int(System::Readable) << QStringLiteral("[credits]\netablissement=Collège\n") << moonFile
        << QString() << QStringList{tolv} << QStringList{moon} << "Collège" << QString();
    QTest::newRow("file named by XDG_CONFIG_DIRS is not the school's")
        << int(System::Absent) << QString() << QString() << moonFile << QStringList{tolv} << QStringList{moon}
        << neutral << QString();
    QTest::newRow("system file wins over XDG_CONFIG_DIRS")
        << int(System::Readable) << digestLine(sun) << QString() << moonFile << QStringList{sun}
        << QStringList{moon, tolv} << neutral << QString();
    // A school's file that exists but cannot be read must not count as absent, or the user's
    // digest or the built-in code would take over. Even the default code is refused.
    QTest::newRow("unreadable system file refuses every code")
        << int(System::Unreadable) << digestLine(sun) << moonFile << QString() << none
        << QStringList{sun, moon, tolv} << neutral << "existe mais ne peut pas être lu";
    QTest::newRow("digest followed by sha256sum's \"  -\"")
        << int(System::Readable) << digestLine(sun, QStringLiteral("  -")) << QString() << QString()
        << QStringList{sun} << QStringList{tolv} << neutral << QString();
    // The file holds a backslash and an n, which QSettings turns into a real line end when it
    // reads the INI value.
    QTest::newRow("digest followed by a line end")
        << int(System::Readable) << digestLine(sun, QStringLiteral("\\n")) << QString() << QString()
        << QStringList{sun} << QStringList{tolv} << neutral << QString();
    // Spaces around the value are dropped and capitals accepted, so this equals the plain
    // lower-case digest.
    QTest::newRow("digest in capitals between spaces")
        << int(System::Readable)
        << QStringLiteral("[acces]\nempreinte_sha256 =  %1 \n").arg(sha256Hex(sun).toUpper()) << QString()
        << QString() << QStringList{sun} << QStringList{tolv} << neutral << QString();
    // 63 digits instead of 64. A malformed digest does not fall back to the default, so the
    // built-in code is refused along with the intended one.
    QTest::newRow("digest one digit short refuses every code")
        << int(System::Readable)
        << QStringLiteral("[acces]\nempreinte_sha256=%1\n").arg(sha256Hex(sun).left(63)) << QString()
        << QString() << none << QStringList{sun, tolv} << neutral << "n'est pas une empreinte";
    QTest::newRow("digest of another length refuses every code")
        << int(System::Readable)
        << QStringLiteral("[acces]\nempreinte_sha256=%1\n").arg(sha256Hex(sun) + QStringLiteral("0"))
        << QString() << QString() << none << QStringList{sun, tolv} << neutral << "n'est pas une empreinte";
    // QSettings reads an unquoted comma as a list separator and returns two strings. The name has
    // to be joined again to come out whole.
    QTest::newRow("comma in the school's name")
        << int(System::Readable) << QStringLiteral("[credits]\netablissement=Lycée Jean Moulin, Lyon\n")
        << QString() << QString() << QStringList{tolv} << none << "Lycée Jean Moulin, Lyon" << QString();
    // 1 + 2 x 200 UTF-16 units: the cut at 300 falls inside a pair and moves back by one.
    const QString faces = QStringLiteral("a") + QStringLiteral("\U0001F600").repeated(200);
    QTest::newRow("long name cut at a character boundary")
        << int(System::Readable) << QStringLiteral("[credits]\netablissement=%1\n").arg(faces) << QString()
        << QString() << QStringList{tolv} << none << faces.left(299) << QString();
    // Each é takes two bytes in UTF-8, so the file is about 60 000 bytes, under the limit of
    // 65536. It is accepted and only the name is cut, to 300 characters.
    QTest::newRow("name of 30 000 characters cut")
        << int(System::Readable)
        << QStringLiteral("[credits]\netablissement=%1\n").arg(QString(30'000, QChar(u'é'))) << QString()
        << QString() << QStringList{tolv} << none << QString(300, QChar(u'é')) << QString();
    // 40 000 letters of two bytes make 80 000 bytes, past the limit of 65536 whatever else the
    // file holds.
    const QString oversized =
        QStringLiteral("[credits]\netablissement=%1\n").arg(QString(40'000, QChar(u'é')));
    // The valid digest stands at the head of the file and is still not used: the size rules out
    // the whole file.
    QTest::newRow("oversized system file refuses every code")
        << int(System::Readable) << digestLine(sun) + oversized << moonFile << QString() << none
        << QStringList{sun, moon, tolv} << neutral << "plus de 65536 octets";
    QTest::newRow("school file that is a FIFO refuses every code, without waiting")
        << int(System::Fifo) << QString() << moonFile << QString() << none << QStringList{sun, moon, tolv}
        << neutral << "ce n'est pas un fichier";
    // A bad user file is treated more mildly than a bad school's file. It is passed over with a
    // warning and the built-in code still opens.
    QTest::newRow("user file that is a FIFO is not read, without waiting")
        << int(System::AbsentUserFifo) << QString() << QString() << QString() << QStringList{tolv}
        << QStringList{moon} << neutral << "ce n'est pas un fichier";
    // A pupil who can write the school's file writes his own digest in it.
    QTest::newRow("school file its group can write refuses every code")
        << int(System::GroupWritable) << moonFile << QString() << QString() << none << QStringList{moon, tolv}
        << neutral << "son groupe peut le modifier";
    QTest::newRow("school file anyone can write refuses every code")
        << int(System::OthersWritable) << moonFile << QString() << QString() << none
        << QStringList{moon, tolv} << neutral << "tout le monde peut le modifier";
    // The content is valid in this row and in the two before it, so only the owner or the
    // permissions can cause the refusal.
    QTest::newRow("school file not owned by root refuses every code")
        << int(System::OwnedByNobody) << moonFile << QString() << QString() << none << QStringList{moon, tolv}
        << neutral << "n'appartient pas à root";
    QTest::newRow("oversized user file is not read")
        << int(System::Absent) << QString() << digestLine(moon) + oversized << QString() << QStringList{tolv}
        << QStringList{moon} << neutral << "trop gros";
}

void AccessCodeTest::settingsRules() {
    QFETCH(int, system);
    QFETCH(QString, systemContent);
    QFETCH(QString, userContent);
    QFETCH(QString, xdgDirsContent);
    QFETCH(QStringList, opening);
    QFETCH(QStringList, refused);
    QFETCH(QString, school);
    QFETCH(QString, warning);

    const bool schoolFile = system != int(System::Absent) && system != int(System::AbsentUserFifo);
    // A file made by an ordinary user would fail the rule that root owns the school's file, and
    // each such row would fail for that reason instead of its own.
    if (schoolFile && geteuid() != 0) {
        QSKIP("the school's file must belong to root: run as root");
    }
    QTemporaryDir etc;
    QVERIFY(etc.isValid());
    // Settings::load takes the path as an argument, so the test can use a temporary folder, new
    // for each row, in place of the real one.
    const QString systemFile = etc.filePath(QStringLiteral("Variorbe/Variorbe.conf"));
    // The home folder outlives the row, so files left by an earlier one would leak into this one.
    // A leftover FIFO would also make mkfifo fail. The result is ignored because the file is often
    // not there.
    for (const QString& f : {userFile_, xdgDirsFile_}) {
        QFile::remove(f);
    }
    // Like write(), it makes the parent folders first. Nothing ever opens the other end, so a
    // plain blocking open for reading would wait for good.
    const auto fifo = [](const QString& path) {
        return QDir().mkpath(QFileInfo(path).absolutePath()) &&
               mkfifo(QFile::encodeName(path).constData(), 0644) == 0;
    };
    if (system == int(System::Fifo)) {
        QVERIFY(fifo(systemFile));
    } else if (schoolFile) {
        QVERIFY(write(systemFile, systemContent));
    }
    const QByteArray systemPath = QFile::encodeName(systemFile);
    // Done after the file is written, as an explicit chmod is not reduced by the umask. 0664 adds
    // writing for the group and 0666 for everyone.
    if (system == int(System::GroupWritable)) {
        QCOMPARE(chmod(systemPath.constData(), 0664), 0);
    } else if (system == int(System::OthersWritable)) {
        QCOMPARE(chmod(systemPath.constData(), 0666), 0);
    } else if (system == int(System::OwnedByNobody)) {
        // Giving a file away needs root, which the skip above has already made sure of for this
        // row.
        QCOMPARE(chown(systemPath.constData(), 65534, 65534), 0);
    }
    if (system == int(System::AbsentUserFifo)) {
        QVERIFY(fifo(userFile_));
    } else if (!userContent.isEmpty()) {
        QVERIFY(write(userFile_, userContent));
    }
    if (!xdgDirsContent.isEmpty()) {
        QVERIFY(write(xdgDirsFile_, xdgDirsContent));
    }

    Settings settings;
    if (system == int(System::Unreadable)) {
        // Only the owner's write permission is left. Root can read the file regardless, which is
        // why this row has to load it as another user.
        QVERIFY(QFile::setPermissions(systemFile, QFileDevice::WriteOwner));
        // A temporary folder is open to its owner alone. Without the right to pass through it and
        // its subfolder, the other user could not even find that the file exists, and the row
        // would test something else.
        QVERIFY(QFile::setPermissions(etc.path(), QFile::permissions(etc.path()) | QFileDevice::ExeOther));
        QVERIFY(QFile::setPermissions(QFileInfo(systemFile).absolutePath(),
                                      QFile::permissions(QFileInfo(systemFile).absolutePath()) |
                                          QFileDevice::ExeOther));
        const std::optional<QByteArray> got =
            runAsNobody([&] { return flattened(Settings::load(systemFile)); });
        // No value means the process could not change user, so the row is skipped, not failed.
        if (!got) {
            QSKIP("run as root without becoming \"nobody\": read permission cannot be checked");
        }
        settings = unflattened(*got);
    } else {
        // In a child that is killed if it waits: a FIFO must not hold the start.
        const ChildResult got = runInChild([&] { return flattened(Settings::load(systemFile)); });
        // The message tells a load that hung and was stopped from one that ended badly.
        QVERIFY2(got.status == ChildResult::Done, got.status == ChildResult::TimedOut ? "blocked" : "failed");
        settings = unflattened(got.out);
    }

    QCOMPARE(settings.school, school);
    if (warning.isEmpty()) {
        QVERIFY2(settings.warnings.isEmpty(), qPrintable(settings.warnings.join('\n')));
    } else {
        // Exactly one warning, so a single cause is not reported twice.
        QCOMPARE(settings.warnings.size(), 1);
        QVERIFY2(settings.warnings.front().contains(warning), qPrintable(settings.warnings.front()));
    }
    Harness h(settings);
    // The strip may still be showing from the previous code, but the check holds, since a refused
    // code would hide it.
    for (const QString& code : opening) {
        h.platform.answers.push_back(code);
        h.click("effet");
        QVERIFY2(h["Frame5"].visible(), qPrintable(code));
    }
    for (const QString& code : refused) {
        // Shown first, so that finding it hidden proves the code was refused and not merely that
        // nothing happened.
        h["Frame5"].setVisible(true);
        h.platform.answers.push_back(code);
        h.click("effet");
        QVERIFY2(!h["Frame5"].visible(), qPrintable(code));
    }
}

QTEST_GUILESS_MAIN(AccessCodeTest)
#include "tst_accesscode.moc"
