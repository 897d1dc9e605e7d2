// SPDX-License-Identifier: GPL-3.0-or-later
// The "Enquêtes" menu and the investigation under the 700 000-year panel: where the menu stands and
// when it reads its files, what each step sets up, the answers kept behind the access code, what
// screen readers are told, and the worksheets.
#include "support/windowharness.h"

#include "investigations/catalogue.h"
#include "paleo/icemodeldialog.h"
#include "paleo/investigationmenu.h"
#include "paleo/investigationpane.h"
#include "paleo/paleochart.h"
#include "paleo/paleopanel.h"
#include "paleo/periodogramdialog.h"
#include "paleo/stripchoice.h"
#include "ui/accessibility.h"
#include "ui/scrollbar.h"

#include <QAccessible>
#include <QClipboard>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace variorbe;
using science::Quantity;
using variorbe::testing::WindowHarness;

namespace {

// A window with one investigation already open. Both pointers stay null when the panel, or its
// pane, was not made. The harness owns the widgets, so the pointers are good only as long as this
// object lives.
struct Opened {
    WindowHarness h;
    paleo::PaleoPanel* panel = nullptr;
    paleo::InvestigationPane* pane = nullptr;

    // The index counts from zero, in the menu's order: 2 is "Le dernier cycle glaciaire". The menu
    // fills itself when it is about to show, so the signal is raised by hand before choose().
    explicit Opened(int investigation) {
        emit h.investigations->menu()->aboutToShow();
        h.investigations->choose(investigation);
        panel = h.paleo->panel();
        pane = panel != nullptr ? panel->investigation() : nullptr;
        // Lets the pending show and layout events run, so that isVisible() and the geometries read
        // afterwards are settled.
        QCoreApplication::processEvents();
    }
    // The reply is queued before the click, since the click is what asks for it. The same call
    // serves for a right code and a wrong one: "TOLV" shows the answers, "tolv" takes them away.
    void typeCode(const QString& code) {
        h.platform.answers.push_back(code);
        h.click(QStringLiteral("effet"));
    }
};

// Every text a pupil or a screen reader can reach under `root`: the accessible tree's names,
// descriptions and values, and the widgets' own texts.
QStringList reachableTexts(QWidget* root) {
    QStringList out;
    // A depth-first walk with its own stack. An object without an accessible interface gives a
    // null pointer, here or as a child, and the loop drops it.
    std::vector<QAccessibleInterface*> todo{QAccessible::queryAccessibleInterface(root)};
    while (!todo.empty()) {
        QAccessibleInterface* a = todo.back();
        todo.pop_back();
        if (a == nullptr) {
            continue;
        }
        out << a->text(QAccessible::Name) << a->text(QAccessible::Description) << a->text(QAccessible::Value);
        for (int i = 0; i < a->childCount(); ++i) {
            todo.push_back(a->child(i));
        }
    }
    // findChildren() also returns hidden widgets. An answer written into a label that is merely
    // not shown therefore counts as reachable: the label has to be empty of it, not just
    // invisible.
    for (QLabel* l : root->findChildren<QLabel*>()) {
        out << l->text() << l->toolTip();
    }
    for (QLineEdit* e : root->findChildren<QLineEdit*>()) {
        out << e->text();
    }
    return out;
}

// The dash makes pdftotext write to its standard output. If the tool does not start, the result is
// an empty text, so worksheets() looks for the tool first and skips when there is none.
QString pdfText(const QString& path) {
    QProcess p;
    p.start(QStandardPaths::findExecutable(QStringLiteral("pdftotext")), {path, QStringLiteral("-")});
    p.waitForFinished(60000);
    // Lines wrap where the page ends them: compared as one run of words.
    return QString::fromUtf8(p.readAllStandardOutput()).simplified();
}

// section() takes both ends as included, so a count of 8 reads the words 0 to 7; a shorter text
// comes back whole. An empty text gives an empty string, which contains() finds in anything: the
// checks that a secret is absent need steps that have an explanation.
QString firstWords(const QString& text, int count) {
    return text.simplified().section(QLatin1Char(' '), 0, count - 1);
}

// At namespace scope because the listener in spokenWhenTheStepChanges() is a lambda without
// captures, which can reach only static storage.
QStringList said;

} // namespace

class InvestigationPaneTest : public QObject {
    Q_OBJECT
  private slots:
    // Qt Test runs initTestCase() once, before the others, then the slots in the order written
    // here. Windows are made anew in each test, but the environment variables belong to the whole
    // process.
    void initTestCase();
    void menuAfterThePanelReadOnFirstOpen();
    void brokenFileIsAGreyedEntry();
    void eachStepSetsUpThePanel();
    void answersOnlyAfterTheCode();
    void spokenWhenTheStepChanges();
    void worksheets();
};

void InvestigationPaneTest::initTestCase() {
    // Only the shipped investigations, whatever the machine holds.
    const QString empty = QDir::temp().filePath(QStringLiteral("variorbe-no-data"));
    // Both variables are set, since QStandardPaths looks through the user's directory and the
    // system's. This has to come before the first window, and the directory is only named, not
    // created.
    qputenv("XDG_DATA_HOME", empty.toUtf8());
    qputenv("XDG_DATA_DIRS", empty.toUtf8());
}

void InvestigationPaneTest::menuAfterThePanelReadOnFirstOpen() {
    WindowHarness h;
    QStringList titles;
    for (QAction* a : h.window->menuBar()->actions()) {
        titles << a->text();
    }
    const qsizetype at = titles.indexOf(QStringLiteral("E&nquêtes"));
    // A title that is not found gives -1, so asking for more than 0 also keeps titles[at - 1]
    // within the list.
    QVERIFY2(at > 0, qPrintable(titles.join(QLatin1Char('|'))));
    QCOMPARE(titles[at - 1], QStringLiteral("&700 000 ans"));
    QCOMPARE(titles[at + 1], QStringLiteral("Solutions"));
    // Its own access key among the titles.
    for (const QString& t : titles) {
        const qsizetype amp = t.indexOf(QLatin1Char('&'));
        // A title passes if it is the menu itself, has no access key, or has another letter after
        // its ampersand. "&700 000 ans" has its ampersand at 0 and a 7 after it, so it passes; a
        // second "&n" or "&N" would not.
        QVERIFY(t == titles[at] || amp < 0 || t[amp + 1].toLower() != QLatin1Char('n'));
    }
    // Nothing is read at start-up, nor when the panel is shown.
    h.click(QStringLiteral("ans"));
    QVERIFY(!h.investigations->loaded());
    QVERIFY(h.investigations->menu()->actions().isEmpty());
    emit h.investigations->menu()->aboutToShow();
    QVERIFY(h.investigations->loaded());
    QStringList items;
    for (QAction* a : h.investigations->menu()->actions()) {
        items << a->text();
    }
    // The shipped investigations and nothing else, which is why initTestCase() empties the data
    // paths. The entry at index 2 is the one most of the other tests open.
    QCOMPARE(items.size(), 6);
    QCOMPARE(items[2], QStringLiteral("Le dernier cycle glaciaire"));
}

void InvestigationPaneTest::brokenFileIsAGreyedEntry() {
    QTemporaryDir home;
    QVERIFY(QDir(home.path()).mkpath(QStringLiteral("Variorbe/enquetes")));
    QFile f(home.filePath(QStringLiteral("Variorbe/enquetes/septieme.txt")));
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The third row asks for a curve that does not exist, hence "ligne 3" and « co3 » in the
    // messages expected below. The two rows before it are well formed, so the reader gets that
    // far.
    f.write("enquête : La septième\nétape : Une\ncourbes : co3\n");
    f.close();
    // Set after the file is closed, and so written out, and before the window is made, so that the
    // window sees this directory from its start.
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    WindowHarness h;
    emit h.investigations->menu()->aboutToShow();
    const QList<QAction*> actions = h.investigations->menu()->actions();
    // The unreadable file comes after the shipped entries. It is kept as a disabled entry with its
    // reason, so a teacher sees that the file was found and where it goes wrong.
    QAction* greyed = actions.back();
    QVERIFY(!greyed->isEnabled());
    QCOMPARE(greyed->text(), QStringLiteral("septieme.txt : illisible, ligne 3 : courbe inconnue « co3 »"));
    // What a screen reader reads of the entry.
    QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(h.investigations->menu());
    QCOMPARE(menu->child(menu->childCount() - 1)->text(QAccessible::Name), greyed->text());
    QCOMPARE(greyed->toolTip(),
             QStringLiteral("Enquête « septieme.txt » laissée de côté, ligne 3 : courbe "
                            "inconnue « co3 » (courbes possibles : excentricite, obliquite, "
                            "precession, insolation, temperature, co2, niveau-de-la-mer, "
                            "d18o, glace-imbrie, glace-ganopolski)."));
    // Separators are actions too, and enabled, so they are left out of the count. The six shipped
    // investigations can still be chosen beside the broken one.
    QCOMPARE(std::count_if(actions.begin(), actions.end(),
                           [](QAction* a) { return a->isEnabled() && !a->isSeparator(); }),
             6);
    // The temporary directory goes away with this function, and the tests after it count on the
    // shipped investigations alone.
    qputenv("XDG_DATA_HOME", QDir::temp().filePath(QStringLiteral("variorbe-no-data")).toUtf8());
}

void InvestigationPaneTest::eachStepSetsUpThePanel() {
    Opened o(2); // "Le dernier cycle glaciaire"
    QVERIFY(o.pane != nullptr && o.pane->isVisible());
    QVERIFY(o.h.widget(QStringLiteral("Frame21"))->isVisible());
    science::Timeline& t = *o.panel->timeline();
    const auto heading = o.pane->findChild<QLabel*>(QStringLiteral("heading"));
    QVERIFY(heading->text().contains(QStringLiteral("Étape 1 sur 5")));
    // Ages are in years before today. This step places both cursors, A at 125 000 and B at 21 000,
    // and chooses three strips in place of the panel's own selection.
    QCOMPARE(t.cursor(), 125000);
    QCOMPARE(t.cursorB(), std::optional(21000));
    QCOMPARE(o.panel->chart()->stripQuantities(),
             (std::vector{Quantity::Temperature, Quantity::Co2, Quantity::SeaLevel}));
    // The chart keeps room above the pane.
    QVERIFY(o.panel->chart()->geometry().bottom() < o.pane->geometry().top());
    // The pupil moves things; the step's situation comes back on demand.
    o.panel->chart()->setCursorAge(300000);
    o.panel->stripChoice()->setShown(Quantity::Obliquity, true);
    // Cursor A and the added obliquity strip are both undone by this button, without leaving the
    // step.
    o.pane->button(QStringLiteral("situation"))->click();
    QCOMPARE(t.cursor(), 125000);
    QVERIFY(!o.panel->stripChoice()->isShown(Quantity::Obliquity));
    o.pane->button(QStringLiteral("next"))->click();
    QVERIFY(heading->text().contains(QStringLiteral("Étape 2 sur 5")));
    // goTo() counts from zero, so this is step 4. It has no second cursor, and the B left by an
    // earlier step has to go.
    o.pane->goTo(3);
    QVERIFY(!t.cursorB());

    // Latitude, periodogram, models' parameters.
    o.h.investigations->choose(1);
    o.pane->goTo(5);
    QCOMPARE(t.latitude(), 0);
    QCOMPARE(o.panel->latitudeBar()->modelValue(), 0);
    QVERIFY(o.panel->periodogram() != nullptr && o.panel->periodogram()->isVisible());
    QCOMPARE(o.panel->periodogram()->quantity(), Quantity::Insolation);
    // Opening this one brings the latitude from 0 to 65 and hides the periodogram that the
    // previous step had opened. The dialog is hidden and not destroyed, since it is asked for its
    // visibility just below.
    o.h.investigations->choose(5);
    QCOMPARE(t.latitude(), 65);
    QVERIFY(!o.panel->periodogram()->isVisible());
    QVERIFY(o.panel->iceModels() != nullptr && o.panel->iceModels()->isVisible());
    QCOMPARE(o.panel->iceModels()->model(), Quantity::ImbrieIce);
    // The step sets vc to 1.0 in the timeline and in the dialog's box alike, and passes from
    // Imbrie's model to Ganopolski's. Going back to the first step must bring 1.4 back: a
    // parameter does not outlive the step that set it.
    o.pane->goTo(4);
    QCOMPARE(t.ganopolski().vc, 1.0);
    QCOMPARE(o.panel->iceModels()->parameter(QStringLiteral("vc"))->value(), 1.0);
    QCOMPARE(o.panel->iceModels()->model(), Quantity::GanopolskiIce);
    o.pane->goTo(0);
    QCOMPARE(t.ganopolski().vc, 1.4);
    o.pane->button(QStringLiteral("close"))->click();
    QVERIFY(!o.pane->isVisible());
}

void InvestigationPaneTest::answersOnlyAfterTheCode() {
    Opened o(2);
    const investigations::Catalogue& c = o.h.investigations->catalogue();
    // The secrets come from every investigation in the catalogue, not only the one that is open.
    // The first eight words of an explanation are enough to recognise it.
    QStringList secrets{QStringLiteral("Réponse attendue")};
    for (const investigations::Investigation& i : c.investigations) {
        for (const investigations::Step& s : i.steps) {
            secrets << firstWords(s.explanation, 8);
        }
    }
    // Whatever the clipboard held before would otherwise be searched along with the window's
    // texts.
    QGuiApplication::clipboard()->clear();
    for (int step = 0; step < 5; ++step) {
        o.pane->goTo(step);
        // An answer is typed and copied at each step, because the verdict on it and the clipboard
        // are two more ways for the solution to get out.
        QTest::keyClicks(o.pane->answerField(), QStringLiteral("3"));
        o.pane->answerField()->selectAll();
        o.pane->answerField()->copy();
        const QString reachable =
            reachableTexts(o.h.window.get()).join(QLatin1Char('\n')) + QGuiApplication::clipboard()->text();
        for (const QString& secret : secrets) {
            QVERIFY2(!reachable.contains(secret), qPrintable(secret));
        }
    }
    QVERIFY(!o.pane->solution()->isVisible());

    o.typeCode(QStringLiteral("TOLV"));
    o.pane->goTo(0);
    QVERIFY(o.pane->solution()->isVisible());
    QVERIFY2(o.pane->solution()->text().startsWith(
                 QStringLiteral("Réponse attendue : −12,0\u00a0°C (marge : 1\u00a0°C)\n")),
             qPrintable(o.pane->solution()->text()));
    o.pane->answerField()->clear();
    // The expected value is −12,0 with a margin of 1. The answer −11,2 is 0,8 away and so inside;
    // −10.5, further down, is 1,5 away and outside. A plain hyphen serves as minus sign, and both
    // the comma and the point are read as decimal marks.
    QTest::keyClicks(o.pane->answerField(), QStringLiteral("-11,2"));
    QVERIFY(o.pane->solution()->text().endsWith(QStringLiteral("Votre réponse est dans la marge.")));
    o.pane->answerField()->clear();
    QTest::keyClicks(o.pane->answerField(), QStringLiteral("-10.5"));
    QVERIFY(o.pane->solution()->text().endsWith(QStringLiteral("Votre réponse n'est pas dans la marge.")));
    // A choice step shows the expected sentence.
    o.h.investigations->choose(3);
    QVERIFY(o.pane->choiceField()->isVisible());
    QCOMPARE(o.pane->choiceField()->accessibleName(),
             o.h.investigations->catalogue().investigations[3].steps[0].question);
    QVERIFY(o.pane->solution()->text().startsWith(
        QStringLiteral("Réponse attendue : 1. montent et descendent ensemble.")));
    // A wrong code hides the answers again.
    o.typeCode(QStringLiteral("tolv"));
    QVERIFY(!o.pane->solution()->isVisible());
    QVERIFY(!reachableTexts(o.h.window.get())
                 .join(QLatin1Char('\n'))
                 .contains(QStringLiteral("Réponse attendue")));
}

void InvestigationPaneTest::spokenWhenTheStepChanges() {
    said.clear();
    // Only the pane's own description changes are kept. The text is read while the event is being
    // raised, as a screen reader would do, so what is stored is what would be heard at that
    // moment.
    ui::setAnnouncementListener([](QAccessibleEvent& e) {
        if (e.type() == QAccessible::DescriptionChanged &&
            e.object()->objectName() == QLatin1String("investigation")) {
            said << QAccessible::queryAccessibleInterface(e.object())->text(QAccessible::Description);
        }
    });
    Opened o(2);
    const investigations::Step& second = o.h.investigations->catalogue().investigations[2].steps[1];
    // Opening the first step may already have spoken, so the checks look at the last sentence
    // only.
    o.pane->button(QStringLiteral("next"))->click();
    QVERIFY(!said.isEmpty());
    QCOMPARE(said.last(), QStringLiteral("Étape 2 sur 5 : Moins de CO₂. ") + second.question);
    // The answer field is named by its question.
    QCOMPARE(QAccessible::queryAccessibleInterface(o.pane->answerField())->text(QAccessible::Name),
             second.question);
    // The step stays the same here: showing the answer is enough to change the description, and so
    // to have it spoken.
    o.typeCode(QStringLiteral("TOLV"));
    QVERIFY(said.last().contains(QStringLiteral("Réponse attendue : −87,1\u00a0ppmv")));
    o.pane->button(QStringLiteral("next"))->click();
    QVERIFY(said.last().startsWith(QStringLiteral("Étape 3 sur 5")));
    QVERIFY(said.last().contains(QStringLiteral("Réponse attendue : −108,9\u00a0m")));
    ui::setAnnouncementListener(nullptr);
}

void InvestigationPaneTest::worksheets() {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
        QSKIP("pdftotext (poppler-utils, scripts/install-deps.sh --test) reads the PDF back");
    }
    Opened o(2);
    QTemporaryDir dir;
    QString suggested;
    const QString pupil = dir.filePath(QStringLiteral("eleve.pdf"));
    // Takes the place of the question about where to save, so no dialog waits for a user. It keeps
    // the suggested name, which is built from the kind of sheet and the investigation's title.
    o.panel->askWorksheetPath = [&](const QString& s) {
        suggested = s;
        return pupil;
    };
    o.pane->button(QStringLiteral("pdf"))->click();
    QVERIFY(suggested.endsWith(QStringLiteral("fiche-eleve-le-dernier-cycle-glaciaire.pdf")));
    QVERIFY(o.h.platform.errors.isEmpty());
    const investigations::Investigation& inv = o.h.investigations->catalogue().investigations[2];
    const QString pupilText = pdfText(pupil);
    QVERIFY(pupilText.contains(inv.title));
    // The PDF's text has its line breaks and spaces reduced to single spaces, so each question is
    // reduced in the same way before it is looked for.
    for (const investigations::Step& s : inv.steps) {
        QVERIFY2(pupilText.contains(s.question.simplified()), qPrintable(s.question));
        QVERIFY(!pupilText.contains(firstWords(s.explanation, 8)));
    }
    QVERIFY(!pupilText.contains(QStringLiteral("Réponse attendue")));

    o.typeCode(QStringLiteral("TOLV"));
    const QString teacher = dir.filePath(QStringLiteral("professeur.pdf"));
    o.panel->askWorksheetPath = [&](const QString& s) {
        suggested = s;
        return teacher;
    };
    // The same button as before: it is the code, given in between, that turns the pupil's sheet
    // into the teacher's.
    o.pane->button(QStringLiteral("pdf"))->click();
    QVERIFY(suggested.endsWith(QStringLiteral("fiche-professeur-le-dernier-cycle-glaciaire.pdf")));
    const QString teacherText = pdfText(teacher);
    // One expected answer for each step. The cast gives both sides the same type, which QCOMPARE
    // requires.
    QCOMPARE(teacherText.count(QStringLiteral("Réponse attendue")), qsizetype(inv.steps.size()));
    QVERIFY(teacherText.contains(QStringLiteral("−12,0")));
    for (const investigations::Step& s : inv.steps) {
        QVERIFY2(teacherText.contains(s.explanation.simplified()), qPrintable(s.explanation));
    }
    // A target the writer refuses keeps the old file and says why.
    o.panel->askWorksheetPath = [](const QString&) { return QStringLiteral("/dev/null"); };
    o.pane->button(QStringLiteral("pdf"))->click();
    // Exactly one error also shows that writing the teacher's sheet raised none.
    QCOMPARE(o.h.platform.errors.size(), 1);
    QVERIFY(o.h.platform.errors.front().contains(QStringLiteral("/dev/null")));
}

// Supplies main() with the application object. The class is declared in a source file and carries
// Q_OBJECT, so the code moc makes for it is included just after.
QTEST_MAIN(InvestigationPaneTest)
#include "tst_investigationpane.moc"
