// What the command line says, in the user's language, with no display: the
// usage, a mistake in the options, the reasons a model, a snapshot or an
// export is refused, the model player's own sentences included, and that
// the window has no display to show on.
#include "nodisplayrun.h"
#include "testfolder.h"

#include <QDir>
#include <QProcessEnvironment>
#include <QTest>

namespace
{

// The viewer in language, as a user whose system asks for it runs it.
NoDisplayRun sarvellIn(const QString& language, const QStringList& arguments,
                       const QString& folder)
{
    // A copy taken before LANGUAGE is overwritten; it is what the old value is put back from.
    QProcessEnvironment saved = QProcessEnvironment::systemEnvironment();
    // runWithoutDisplay is given no language, so the viewer can learn it only from this process's
    // environment.
    qputenv("LANGUAGE", language.toLocal8Bit());
    const NoDisplayRun run =
        runWithoutDisplay(QStringLiteral(SARVELL_BINARY), arguments, folder);
    // Put back before returning, so that one row's language does not reach the code that runs
    // after it.
    qputenv("LANGUAGE", saved.value(QStringLiteral("LANGUAGE")).toLocal8Bit());
    return run;
}

} // namespace

class TestTranslatedCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void speaksTheUsersLanguage_data();
    void speaksTheUsersLanguage();
    void windowWithoutDisplaySaysSo_data();
    void windowWithoutDisplaySaysSo();
};

void TestTranslatedCommandLine::speaksTheUsersLanguage_data()
{
    // The types here must be the ones QFETCH names in the test, and each row must give its values
    // in this order.
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("arguments");
    // 0 when the viewer did what was asked, 1 when a file is refused, 2 for a mistake in the
    // options.
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("onStandardError");
    QTest::addColumn<QStringList>("said"); // parts of the first line, in order

    // "short.3ds" in the folder holds two bytes.
    const QStringList tooShort{"--snapshot", "x.png", "short.3ds"};
    // An absolute path, so the test's folder plays no part in it.
    const QStringList missing{"--snapshot", "x.png", "/nonexistent/knot.3ds"};
    // Relative to the test's folder, where no such folder is made. No model is named: it is the
    // ring that is exported.
    const QStringList noFolder{"--export", "no/such/folder/ring.stl"};
    // "empty.obj" in the folder holds nothing, which the reader refuses in
    // its library's own words; "folder.obj" is a folder.
    const QStringList unreadObj{"--snapshot", "x.png", "empty.obj"};
    const QStringList folderObj{"--snapshot", "x.png", "folder.obj"};

    QTest::newRow("de: --help")
        << "de" << QStringList{"--help"} << 0 << false
        << QStringList{"Aufruf: sarvell [Optionen] [MODELL]"};
    // 2 lies just below the lowest value allowed, 3.
    QTest::newRow("de: a value out of range")
        << "de" << QStringList{"--sides", "2"} << 2 << true
        << QStringList{"--sides erwartet eine ganze Zahl von 3 bis 99, nicht „2“."};
    QTest::newRow("de: an unknown option")
        << "de" << QStringList{"--bogus"} << 2 << true
        << QStringList{"Unbekannte Option „--bogus“."};
    // The message is given in parts because a folder's path may stand before "short.3ds", and the
    // test's folder differs from run to run.
    QTest::newRow("de: a model too short")
        << "de" << tooShort << 1 << true
        << QStringList{"Das Modell konnte nicht geöffnet werden: ", "short.3ds: ",
                       "sie ist zu kurz für eine 3DS-Datei"};
    // The last part stops at the opening bracket, so the reason that follows it is left unchecked.
    QTest::newRow("de: a model not there")
        << "de" << missing << 1 << true
        << QStringList{"Das Modell konnte nicht geöffnet werden: ", "knot.3ds: ",
                       "sie lässt sich nicht öffnen ("};
    QTest::newRow("de: an OBJ the reader refuses")
        << "de" << unreadObj << 1 << true
        << QStringList{"Das Modell konnte nicht geöffnet werden: ", "empty.obj: ",
                       "sie enthält keine Netze"};
    QTest::newRow("de: an OBJ that is a folder")
        << "de" << folderObj << 1 << true
        << QStringList{"folder.obj: ", "sie ist keine gewöhnliche Datei"};
    QTest::newRow("de: an export with no folder")
        << "de" << noFolder << 1 << true
        << QStringList{"Der Ring konnte nicht exportiert werden: no/such/folder/ring.stl: "};

    // French puts a no-break space before a colon and inside its quotation marks; a plain space in
    // the output would not match.
    QTest::newRow("fr: --help")
        << "fr" << QStringList{"--help"} << 0 << false
        << QStringList{"Usage\u00a0: sarvell [options] [MODÈLE]"};
    QTest::newRow("fr: a value out of range")
        << "fr" << QStringList{"--twist", "100"} << 2 << true
        << QStringList{"--twist attend un nombre entier de 0 à 99, et non «\u00a0100\u00a0»."};
    QTest::newRow("fr: an unknown option")
        << "fr" << QStringList{"-x"} << 2 << true
        << QStringList{"Option inconnue «\u00a0-x\u00a0»."};
    QTest::newRow("fr: a model too short")
        << "fr" << tooShort << 1 << true
        << QStringList{"Impossible d’ouvrir le modèle\u00a0: ", "short.3ds\u00a0: ",
                       "il est trop court pour être un fichier 3DS"};
    QTest::newRow("fr: an OBJ the reader refuses")
        << "fr" << unreadObj << 1 << true
        << QStringList{"Impossible d’ouvrir le modèle\u00a0: ", "empty.obj\u00a0: ",
                       "il ne contient aucun maillage"};
    QTest::newRow("fr: an export with no folder")
        << "fr" << noFolder << 1 << true
        << QStringList{"Impossible d’exporter l’anneau\u00a0: no/such/folder/ring.stl\u00a0: "};

    // English first, or a language the viewer has no texts for: English.
    QTest::newRow("en before de: an unknown option")
        << "en:de" << QStringList{"--bogus"} << 2 << true
        << QStringList{"Unknown option \"--bogus\"."};
    QTest::newRow("es: a model too short")
        << "es" << tooShort << 1 << true
        << QStringList{"Could not open model: ", "short.3ds: ", "it is too short to be a 3DS file"};
}

// Each row gets the same folder with three entries, whichever it uses, and the run is checked for
// its status, its stream and its first line. After status 2 the second line must be the usage, in
// the language named first: "en:de" expects "Usage: ".
void TestTranslatedCommandLine::speaksTheUsersLanguage()
{
    QFETCH(QString, language);
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(bool, onStandardError);
    QFETCH(QStringList, said);
    TestFolder folder;
    // A 3DS file starts with these two bytes, so it is the length that is wrong here and not the
    // kind of file.
    QVERIFY(folder.write(QStringLiteral("short.3ds"), QByteArray("MM")));
    QVERIFY(folder.write(QStringLiteral("empty.obj"), QByteArray()));
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("folder.obj")));
    // Run in the folder, which is how the bare names in the arguments find their files.
    const NoDisplayRun run = sarvellIn(language, arguments, folder.path());
    // Both streams together, so that a message sent to the wrong one still shows when the check
    // for empty text fails.
    const QString all = run.out + run.err;
    QCOMPARE(run.exitCode, status);
    const QString text = onStandardError ? run.err : run.out;
    QVERIFY2(!text.isEmpty(), qPrintable(all));
    const QString line = text.section(QLatin1Char('\n'), 0, 0);
    // Where the search for the next part begins. After "Could not open model: " is found at 0 it
    // is 22, so "short.3ds: " must come after it; other text may lie between.
    qsizetype at = 0;
    for (const QString& part : said) {
        at = line.indexOf(part, at);
        // Returns on -1, so a failed search never becomes the start of the next one.
        QVERIFY2(at >= 0, qPrintable(QStringLiteral("no \"%1\" in: %2").arg(part, line)));
        at += part.size();
    }
    // A mistake is followed by the usage in the same language.
    if (status == 2)
        QVERIFY2(run.err.section(QLatin1Char('\n'), 1, 1).startsWith(
                     language.startsWith(QLatin1String("de"))   ? QStringLiteral("Aufruf: ")
                     : language.startsWith(QLatin1String("fr")) ? QStringLiteral("Usage\u00a0: ")
                                                                : QStringLiteral("Usage: ")),
                 qPrintable(run.err));
}

// There is no column for the status, as both rows end with 1.
void TestTranslatedCommandLine::windowWithoutDisplaySaysSo_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("said"); // the last line on standard error

    QTest::newRow("de: no display set")
        << "de" << QStringList()
        << "Sarvell braucht einen Bildschirm, um sein Fenster zu zeigen, und keiner ist "
           "eingestellt (DISPLAY ist leer).";
    // The display's name has to come back in the message, between the French quotation marks.
    QTest::newRow("fr: a display that is not there")
        << "fr" << QStringList{"-display", ":9876"}
        << "Sarvell a besoin d’un affichage pour montrer sa fenêtre, et n’a pas pu ouvrir "
           "«\u00a0:9876\u00a0».";
}

// The toolkit's own remarks may come first; the viewer's sentence ends it.
void TestTranslatedCommandLine::windowWithoutDisplaySaysSo()
{
    QFETCH(QString, language);
    QFETCH(QStringList, arguments);
    QFETCH(QString, said);
    // Left empty: neither row names a file, and the run only needs a folder to start in.
    TestFolder folder;
    const NoDisplayRun run = sarvellIn(language, arguments, folder.path());
    QCOMPARE(run.exitCode, 1);
    // Without trimmed() the line break at the end would make the last section an empty string
    // instead of the viewer's sentence.
    QCOMPARE(run.err.trimmed().section(QLatin1Char('\n'), -1), said);
}

// The test itself makes no window, only the viewer it starts would, so it too can run with no
// display.
QTEST_GUILESS_MAIN(TestTranslatedCommandLine)
#include "tst_translatedcommandline.moc"
