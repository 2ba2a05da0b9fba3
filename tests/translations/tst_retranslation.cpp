// The open window follows a translation installed and removed while it
// runs, and keeps what must stay English.
#include "elidedlabel.h"
#include "mainform.h"
#include "modalcloser.h"
#include "testfiles.h"
#include "testfolder.h"
#include "windowtexts.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QTranslator>

namespace
{

// QJsonObject keeps its keys sorted, so two objects with the same texts give the same bytes and
// can be compared as a whole.
QByteArray json(const QJsonObject& texts)
{
    return QJsonDocument(texts).toJson();
}

} // namespace

class TestRetranslation : public QObject
{
    Q_OBJECT

private slots:
    void languageChangesAndBack_data();
    void languageChangesAndBack();
    void savedSnapshotStaysEnglish();
    void modelMessagesFollowTheLanguage();
};

void TestRetranslation::languageChangesAndBack_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("fileMenu");
    QTest::addColumn<QString>("sideNum");
    QTest::addColumn<QStringList>("sameWords");
    QTest::newRow("German") << "sarvell_de.qm"
                            << "&Datei"
                            << "Seiten" << QStringList();
    // Index and Animation are French words too, so translationProblems must be told not to report
    // them as left in English.
    QTest::newRow("French") << "sarvell_fr.qm"
                            << "&Fichier"
                            << "Côtés" << QStringList{"Index", "Index...", "Animation"};
}

void TestRetranslation::languageChangesAndBack()
{
    QFETCH(QString, file);
    QFETCH(QString, fileMenu);
    QFETCH(QString, sideNum);
    QFETCH(QStringList, sameWords);

    MainForm window;
    window.show();
    // From here on the test relies on the event loop, which also brings the window its language
    // changes.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The help window has to be open before the English texts are taken, or "help" is missing from
    // them and the page comparison below has nothing to compare.
    window.helpContentsAction->trigger();
    const QJsonObject english = windowTexts(window);
    QCOMPARE(window.fileMenu->menuAction()->text(), QStringLiteral("&File"));
    QVERIFY(english.contains(QStringLiteral("help")));

    // Declared after the window, so it is destroyed first when a failed check leaves the function
    // early.
    QTranslator translator;
    QVERIFY(translator.load(QStringLiteral(SARVELL_QM_DIR "/") + file));
    QVERIFY(QCoreApplication::installTranslator(&translator));
    // The window may change its texts only once events are handled, so this waits. The label after
    // it is compared at once: both must change in the same step.
    QTRY_COMPARE(window.fileMenu->menuAction()->text(), fileMenu);
    QCOMPARE(window.textLabel1->text(), sideNum);
    // The problems are worked out anew at each try, and again for the message, which gives one
    // problem a line.
    QTRY_VERIFY2(
        translationProblems(english, windowTexts(window), sameWords).isEmpty(),
        qPrintable(
            translationProblems(english, windowTexts(window), sameWords).join(QLatin1Char('\n'))));
    // The open help page is the translated one, not only its title.
    QVERIFY(windowTexts(window)[QStringLiteral("help")][QStringLiteral("page")] !=
            english[QStringLiteral("help")][QStringLiteral("page")]);

    QVERIFY(QCoreApplication::removeTranslator(&translator));
    // The whole set of texts is compared, so a single entry or shortcut that stayed German fails
    // here.
    QTRY_COMPARE(json(windowTexts(window)), json(english));
}

// The confirmation of File -> Save is the one text the window never
// translates.
void TestRetranslation::savedSnapshotStaysEnglish()
{
    WorkingFolder folder;
    MainForm window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTranslator german;
    QVERIFY(german.load(QStringLiteral(SARVELL_QM_DIR "/sarvell_de.qm")));
    QVERIFY(QCoreApplication::installTranslator(&german));
    QTRY_COMPARE(window.fileMenu->menuAction()->text(), QStringLiteral("&Datei"));
    QCOMPARE(window.fileSaveAction->text(), QStringLiteral("&Speichern"));

    // Made before the trigger, which runs the whole save before it returns, message included;
    // closer.seen must hold that message by then.
    ModalCloser closer;
    window.fileSaveAction->trigger();
    QVERIFY(QFile::exists(folder.filePath(QStringLiteral("SarvellSnapshot.png"))));
    // A failed QCOMPARE returns, so the reads of seen[0] below are not reached with an empty list.
    QCOMPARE(closer.seen.size(), 1);
    QCOMPARE(closer.seen[0].title, QStringLiteral("Sarvell"));
    QCOMPARE(closer.seen[0].text, QStringLiteral("Saved snapshot"));
    QCoreApplication::removeTranslator(&german);
}

// What the status bar says of the model open is said again in the language
// installed.
void TestRetranslation::modelMessagesFollowTheLanguage()
{
    TestFolder folder;
    // The model is copied without its texture, which is what brings up the message about
    // Texture.png.
    QVERIFY(folder.copy(QDir(sourceDir()).filePath("data/knot3.3DS"), "k.3ds"));
    MainForm window;
    // Opened before a translator is installed, so the message is first made in English and has to
    // be made again later.
    QVERIFY(window.openModel(folder.filePath("k.3ds")));
    const QString english = QStringLiteral("1 texture image not found beside k.3ds: Texture.png");
    QCOMPARE(window.modelMessageLabel->wholeText(), english);

    QTranslator translator;
    QVERIFY(translator.load(QStringLiteral(SARVELL_QM_DIR "/sarvell_de.qm")));
    QVERIFY(QCoreApplication::installTranslator(&translator));
    // The window is never shown in this test: the message must follow the language in a hidden
    // window too.
    QTRY_COMPARE(window.modelMessageLabel->wholeText(),
                 QStringLiteral("1 Texturbild neben k.3ds nicht gefunden: Texture.png"));
    QVERIFY(QCoreApplication::removeTranslator(&translator));
    QTRY_COMPARE(window.modelMessageLabel->wholeText(), english);
}

// Widgets need a QApplication, which QTEST_MAIN makes when the widgets module is in use.
QTEST_MAIN(TestRetranslation)
#include "tst_retranslation.moc"
