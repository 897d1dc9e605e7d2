#include "support/fakeplatform.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace variorbe;
using variorbe::testing::Harness;

class AccessCodeTest : public QObject {
    Q_OBJECT

  private slots:
    void answer_data();
    void answer();
    void asksWithTheApplicationTitleAndPrompt();
    void cancelWhileShownHides();
    void revealingShowsTheLatestTexts();
    void digestComesFromTheSettingsFile();
    void defaultsWhenTheSettingsAreSilent();
};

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
    h["Frame5"].setVisible(shownBefore);
    h.platform.answers.push_back(typed);
    h.click("effet");
    QCOMPARE(h["Frame5"].visible(), shownAfter);
    QVERIFY(h.platform.errors.isEmpty()); // no message either way
}

void AccessCodeTest::asksWithTheApplicationTitleAndPrompt() {
    Harness h;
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
        QSettings store(file, QSettings::IniFormat);
        store.setValue(QStringLiteral("acces/empreinte_sha256"),
                       sha256Hex(QStringLiteral("Soleil-2024")).toUpper());
        store.setValue(QStringLiteral("credits/etablissement"), QStringLiteral("Collège des Tilleuls"));
    }
    const QSettings store(file, QSettings::IniFormat);
    Harness h(Settings::from(store));
    h.platform.answers = {QStringLiteral("TOLV"), QStringLiteral("Soleil-2024")};
    h.click("effet");
    QVERIFY(!h["Frame5"].visible()); // the built-in default no longer opens it
    h.click("effet");
    QVERIFY(h["Frame5"].visible());
    QCOMPARE(h["Label34"].caption(), QStringLiteral("Collège des Tilleuls  Janvier 2004"));
}

void AccessCodeTest::defaultsWhenTheSettingsAreSilent() {
    QTemporaryDir dir;
    const QSettings store(dir.filePath(QStringLiteral("empty.conf")), QSettings::IniFormat);
    const Settings s = Settings::from(store);
    QCOMPARE(s.codeDigest, sha256Hex(QStringLiteral("TOLV")));
    Harness h(s);
    QCOMPARE(h["Label25"].caption(),
             s.authorSciences + QStringLiteral(", Sciences de la Vie et de la Terre"));
    QCOMPARE(h["Label33"].caption(), s.authorMaths + QStringLiteral(", mathématiques"));
    QVERIFY(h["Label34"].caption().endsWith(QStringLiteral("  Janvier 2004")));
}

QTEST_GUILESS_MAIN(AccessCodeTest)
#include "tst_accesscode.moc"
