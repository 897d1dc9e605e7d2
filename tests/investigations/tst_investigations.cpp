// SPDX-License-Identifier: GPL-3.0-or-later
// The investigation files: the six shipped ones and what the panel measures at their steps, files
// that cannot be read, and the folders they are looked for in.
#include "investigations/catalogue.h"
#include "investigations/measure.h"
#include "science/paleodata.h"

#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

using namespace variorbe;
using namespace variorbe::investigations;

namespace {

// Checks how investigation files are read and whether their numeric answers agree with what the
// program measures. The real texts go the full way: loadCatalogue or parseInvestigation gives
// steps, applySituation puts a step's settings on a timeline, and measure must land within the
// margin written in the file. The broken files are mostly made by changing one thing in kGood, a
// valid file of eight lines, so the line numbers expected for them are counted from this text. The
// slots share no members, but folders() changes the environment of the whole process.
const char* const kGood = "enquête : Une enquête\n"
                          "introduction : Pour commencer.\n"
                          "étape : Première\n"
                          "courbes : temperature, co2\n"
                          "question : Combien ?\n"
                          "réponse : nombre\n"
                          "attendu : 12,5\n"
                          "marge : 1\n";

// Writes the bytes as they are, without text mode, so a wrong encoding reaches the reader
// unchanged. The file is closed when f goes out of scope, so the content is complete on disk
// before the catalogue is loaded.
void write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

} // namespace

class InvestigationsTest : public QObject {
    Q_OBJECT
  private slots:
    void shippedInvestigations();
    void expectedAnswersMatchThePanel();
    void brokenFiles_data();
    void brokenFiles();
    void textAndSettings();
    void numbersAsPupilsType_data();
    void numbersAsPupilsType();
    void folders();
    void readmeExample();
};

// Loads only the folder built into the program as a Qt resource, so files installed on the machine
// cannot change the result.
void InvestigationsTest::shippedInvestigations() {
    const Catalogue c = loadCatalogue({QStringLiteral(":/enquetes")});
    // front() may not be called on an empty container, so the message is built only when there is
    // an error to show.
    QVERIFY2(c.errors.empty(), c.errors.empty() ? "" : qPrintable(c.errors.front().message()));
    QStringList titles;
    for (const Investigation& i : c.investigations) {
        titles << i.title;
        QVERIFY2(i.steps.size() >= 3 && i.steps.size() <= 6, qPrintable(i.title));
        QVERIFY(!i.introduction.isEmpty());
        for (const Step& s : i.steps) {
            QVERIFY2(!s.explanation.isEmpty(), qPrintable(s.title));
            // Every number a pupil measures is checked against the panel below.
            QCOMPARE(s.measure.has_value(), s.answer == AnswerKind::Number);
        }
    }
    // The list is compared in order, so a new, renamed or moved investigation must be entered here
    // at the same place.
    QCOMPARE(titles,
             QStringList(
                 {QStringLiteral("Les rythmes de l'orbite"), QStringLiteral("Pourquoi l'été de 65° N change"),
                  QStringLiteral("Le dernier cycle glaciaire"), QStringLiteral("Le CO₂ et la température"),
                  QStringLiteral("Le rythme de 100\u202F000 ans"),
                  QStringLiteral("Tester la théorie avec un modèle")}));
}

// The expected values were computed outside the program from the data files; the program's
// science, at each step's situation, must find them within the step's margin.
void InvestigationsTest::expectedAnswersMatchThePanel() {
    // The data is dereferenced for each step below, so a failed or partial load has to stop the
    // test here.
    const science::PaleoLoad& load = science::bundledPaleoData();
    QVERIFY(load.data && load.missing.empty());
    const Catalogue c = loadCatalogue({QStringLiteral(":/enquetes")});
    int checked = 0;
    for (const Investigation& i : c.investigations) {
        for (std::size_t n = 0; n < i.steps.size(); ++n) {
            const Step& s = i.steps[n];
            if (!s.measure) {
                continue;
            }
            // A new timeline for each step keeps the settings of one step from reaching the next,
            // so each answer depends on its own situation alone.
            science::Timeline timeline(*load.data);
            applySituation(s.situation, timeline);
            const std::optional<double> got = measure(*s.measure, s.situation, timeline);
            // Steps are counted from 1 in the message, while n starts at 0. The text is also built
            // when nothing was measured, hence the "none".
            const QString where = QStringLiteral("%1, étape %2 (%3): expected %4 ± %5, panel %6")
                                      .arg(i.file)
                                      .arg(n + 1)
                                      .arg(s.title)
                                      .arg(s.expected)
                                      .arg(s.margin)
                                      .arg(got ? QString::number(*got) : QStringLiteral("none"));
            // An empty result means that nothing could be measured in this situation. It must fail
            // before the next line dereferences it.
            QVERIFY2(got.has_value(), qPrintable(where));
            // The margin is inclusive: 12.5 ± 1 accepts 11.5 to 13.5. The added 1e-9 keeps
            // rounding in the subtraction from refusing a value that lies just on the limit.
            QVERIFY2(std::abs(*got - s.expected) <= s.margin + 1e-9, qPrintable(where));
            ++checked;
        }
    }
    // Steps without a measure are skipped silently, so this count shows that none was lost on the
    // way. It has to change whenever a numeric step is added to or removed from the shipped files.
    QCOMPARE(checked, 27);
}

void InvestigationsTest::brokenFiles_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("reason");
    QByteArray latin1(kGood);
    latin1.replace("réponse", "r\xe9ponse");
    QTest::newRow("bad encoding") << latin1 << 6 << QStringLiteral("le texte n'est pas en UTF-8");
    QTest::newRow("unknown curve") << QByteArray(kGood).replace("co2", "co3") << 4
                                   << QStringLiteral("courbe inconnue « co3 »");
    QTest::newRow("value out of range")
        << QByteArray(kGood).replace("courbes", "latitude : 91\ncourbes") << 4
        << QStringLiteral("latitude = 91 hors des valeurs permises (de −90 à 90)");
    QTest::newRow("cursor out of range")
        << QByteArray(kGood).replace("courbes", "curseur B : 900 000\ncourbes") << 4
        << QStringLiteral("hors des valeurs permises");
    QTest::newRow("missing question") << QByteArray(kGood).replace("question : Combien ?\n", "") << 3
                                      << QStringLiteral("étape « Première » sans question");
    QTest::newRow("choice without its answer")
        << QByteArray(kGood).replace("réponse : nombre", "réponse : choix\nchoix : un\nchoix : deux") << 9
        << QStringLiteral("attendu = 12,5 hors des valeurs permises (de 1 à 6)");
    QTest::newRow("unknown key") << QByteArray(kGood).replace("marge", "commande") << 8
                                 << QStringLiteral("clé inconnue « commande »");
    QTest::newRow("empty file") << QByteArray() << 0 << QStringLiteral("fichier vide");
    // The padding follows the last line break and starts with "#", which makes it one long comment
    // line. Only the size, 10 << 20 = 10,485,760 bytes, sets this file apart from a good one.
    QTest::newRow("10 MB file") << QByteArray(kGood).leftJustified(10 << 20, '#') << 0
                                << QStringLiteral("fichier trop grand");
}

// A file that cannot be read is left out with one French line naming it, its line and its fault;
// the others stay.
void InvestigationsTest::brokenFiles() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, line);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    // By name the broken file stands between two good ones, which shows that reading goes on after
    // a fault.
    write(dir.filePath(QStringLiteral("a-bonne.txt")), kGood);
    write(dir.filePath(QStringLiteral("b-cassee.txt")), bytes);
    write(dir.filePath(QStringLiteral("c-bonne.txt")), kGood);
    const Catalogue c = loadCatalogue({dir.path()});
    // Both good files have the same content and title and both are kept, so equal titles are not
    // merged.
    QCOMPARE(c.investigations.size(), std::size_t(2));
    QCOMPARE(c.errors.size(), std::size_t(1));
    const FileError& e = c.errors.front();
    QCOMPARE(e.file, QStringLiteral("b-cassee.txt"));
    QCOMPARE(e.line, line);
    // Only a part of the reason is compared, which lets a row such as the cursor's leave out the
    // exact limits.
    QVERIFY2(e.reason.contains(reason), qPrintable(e.reason));
    const QString message = e.message();
    QVERIFY(message.startsWith(QStringLiteral("Enquête « b-cassee.txt » laissée de côté")));
    QVERIFY(!message.contains(QLatin1Char('\n')));
    if (line > 0) {
        QVERIFY(message.contains(QStringLiteral(", ligne %1 : ").arg(line)));
    }
}

// Continuation lines, comments, a step's settings, the three kinds of answers.
void InvestigationsTest::textAndSettings() {
    // The numbers are written as a French text may have them: U+202F or a space between thousands,
    // a true minus sign U+2212 and a decimal comma.
    const QByteArray text = "# un commentaire\n"
                            "enquête : Essai\n"
                            "introduction : Deux\n"
                            "  lignes.\n"
                            "étape : Un\n"
                            "courbes : co2, obliquite\n"
                            "curseur A : 125\u202f000\n"
                            "curseur B : −20 000\n"
                            "latitude : −30\n"
                            "jour : équinoxe de septembre\n"
                            "modèle : glace-ganopolski\n"
                            "v_c : 1,2\n"
                            "périodogramme : insolation\n"
                            "question : Laquelle ?\n"
                            "réponse : choix\n"
                            "choix : la première\n"
                            "choix : la seconde\n"
                            "attendu : 2\n"
                            "étape : Deux\n"
                            "question : Pourquoi ?\n"
                            "réponse : texte\n"
                            "attendu : Parce que.\n";
    const Parsed p = parseInvestigation(QStringLiteral("essai.txt"), text);
    QVERIFY2(p.investigation, qPrintable(p.error.message()));
    const Investigation& i = *p.investigation;
    // The line break and the indent of the continuation line become a single space.
    QCOMPARE(i.introduction, QStringLiteral("Deux lignes."));
    QCOMPARE(i.steps.size(), std::size_t(2));
    const Situation& s = i.steps[0].situation;
    // The file names co2 before obliquite, yet obliquity comes first here: the curves do not keep
    // the order in which they were written. The extra parentheses keep the macro from splitting
    // its arguments at the comma inside the braces.
    QCOMPARE(s.curves, (std::vector{science::Quantity::Obliquity, science::Quantity::Co2}));
    QCOMPARE(s.cursorA, 125000);
    QCOMPARE(s.cursorB, std::optional(-20000));
    QCOMPARE(s.latitude, -30);
    QCOMPARE(s.day, science::SeasonDay::SeptemberEquinox);
    QCOMPARE(s.model, std::optional(science::Quantity::GanopolskiIce));
    QCOMPARE(s.ganopolski.vc, 1.2);
    QCOMPARE(s.periodogram, std::optional(science::Quantity::Insolation));
    // Choices are numbered from 1, so 2 is "la seconde".
    QCOMPARE(i.steps[0].expectedChoice, 2);
    // What a step does not say is the panel's first setting.
    const Situation& d = i.steps[1].situation;
    // The first step set all of these, so empty values here also show that nothing is carried from
    // one step to the next. The same holds for the latitude, 65 and not −30.
    QVERIFY(d.curves.empty() && !d.cursorB && !d.model && !d.periodogram);
    QCOMPARE(d.latitude, 65);
    QCOMPARE(i.steps[1].answer, AnswerKind::Text);
    QCOMPARE(i.steps[1].expectedText, QStringLiteral("Parce que."));
}

void InvestigationsTest::numbersAsPupilsType_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("ok");
    QTest::newRow("comma") << QStringLiteral("0,81") << 0.81 << true;
    QTest::newRow("point") << QStringLiteral("0.81") << 0.81 << true;
    QTest::newRow("thousands") << QStringLiteral("41 000") << 41000.0 << true;
    QTest::newRow("narrow thousands") << QStringLiteral("41\u202f000") << 41000.0 << true;
    QTest::newRow("true minus") << QStringLiteral("−12,5") << -12.5 << true;
    // In the rows that must fail the value is only a filler, since the test compares it only when
    // ok is true.
    QTest::newRow("words") << QStringLiteral("douze") << 0.0 << false;
    // An empty entry must give no number at all, so that it is not taken for an answer of 0.
    QTest::newRow("empty") << QString() << 0.0 << false;
}

void InvestigationsTest::numbersAsPupilsType() {
    QFETCH(QString, typed);
    QFETCH(double, value);
    QFETCH(bool, ok);
    const std::optional<double> v = parseNumber(typed);
    QCOMPARE(v.has_value(), ok);
    if (ok) {
        QCOMPARE(*v, value);
    }
}

void InvestigationsTest::folders() {
    qputenv("XDG_DATA_HOME", "/home/eleve/donnees");
    // The relative entry in the middle must be dropped, while the absolute ones around it keep
    // their order after the built-in folder and the user's own.
    qputenv("XDG_DATA_DIRS", "/opt/ecole/share:relative/share:/usr/share");
    QCOMPARE(investigationFolders(), QStringList({QStringLiteral(":/enquetes"),
                                                  QStringLiteral("/home/eleve/donnees/Variorbe/enquetes"),
                                                  QStringLiteral("/opt/ecole/share/Variorbe/enquetes"),
                                                  QStringLiteral("/usr/share/Variorbe/enquetes")}));
    // Without the variable the usual default applies, which includes /usr/local/share. The second
    // call finds the change, so the environment is read again at each call.
    qunsetenv("XDG_DATA_DIRS");
    QVERIFY(investigationFolders().contains(QStringLiteral("/usr/local/share/Variorbe/enquetes")));
}

// The example the README gives a teacher reads, and its expected number is the panel's.
void InvestigationsTest::readmeExample() {
    QFile readme(QStringLiteral(README_PATH));
    QVERIFY(readme.open(QIODevice::ReadOnly));
    const QByteArray text = readme.readAll();
    // The fence is searched together with the start of the example's first comment, so another
    // text block in the README is not taken by mistake. Changing that comment means changing this
    // search.
    const qsizetype start = text.indexOf("```text\n# Une septi");
    QVERIFY(start > 0);
    // Skips the opening fence, 8 bytes, but keeps the comment line, which the parser accepts.
    // Offsets are in bytes throughout, as the text is a QByteArray.
    const qsizetype from = start + qsizetype(qstrlen("```text\n"));
    const Parsed p = parseInvestigation(QStringLiteral("7-interglaciaires.txt"),
                                        text.mid(from, text.indexOf("```", from) - from));
    QVERIFY2(p.investigation, qPrintable(p.error.message()));
    // The first step of the example must be one with a numeric answer, since its measure is
    // dereferenced below.
    const Step& s = p.investigation->steps.front();
    science::Timeline timeline(*science::bundledPaleoData().data);
    applySituation(s.situation, timeline);
    const std::optional<double> got = measure(*s.measure, s.situation, timeline);
    QVERIFY(got && std::abs(*got - s.expected) <= s.margin);
}

QTEST_GUILESS_MAIN(InvestigationsTest)
#include "tst_investigations.moc"
