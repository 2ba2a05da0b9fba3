// Which translation the viewer takes for a user's list of languages.
#include "translator.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestTranslationChoice : public QObject
{
    Q_OBJECT

private slots:
    void choice_data();
    void choice();
};

void TestTranslationChoice::choice_data()
{
    QTest::addColumn<QStringList>("languages"); // as QLocale::uiLanguages() lists them
    QTest::addColumn<bool>("regionalFile");     // a sarvell_fr_CA.qm beside sarvell_fr.qm
    // The entry of the list that was matched, with underscores for hyphens, and not the language
    // of the file found for it.
    QTest::addColumn<QString>("language");      // empty: English
    QTest::addColumn<QString>("file");

    QTest::newRow("German") << QStringList{"de-DE", "de"} << false << "de_DE"
                            << "sarvell_de.qm";
    QTest::newRow("German alone") << QStringList{"de"} << false << "de"
                                  << "sarvell_de.qm";
    // No sarvell_fr_BE.qm exists, so the region is dropped to find the file, yet the language
    // stays fr_BE.
    QTest::newRow("a region without its own file") << QStringList{"fr-BE"} << false << "fr_BE"
                                                   << "sarvell_fr.qm";
    QTest::newRow("a region with its own file") << QStringList{"fr-CA"} << true << "fr_CA"
                                                << "sarvell_fr_CA.qm";
    // The Canadian file must not serve Switzerland: fr-CH goes to the general French one.
    QTest::newRow("another region beside it") << QStringList{"fr-CH"} << true << "fr_CH"
                                              << "sarvell_fr.qm";
    // Both the region and the script have to be dropped before a file is found: de_Latn_AT ends at
    // sarvell_de.qm.
    QTest::newRow("script and region") << QStringList{"de-Latn-AT"} << false << "de_Latn_AT"
                                       << "sarvell_de.qm";
    QTest::newRow("first untranslated, then French")
        << QStringList{"es-ES", "pt", "fr"} << false << "fr"
        << "sarvell_fr.qm";
    QTest::newRow("the first translated wins") << QStringList{"fr-FR", "de-DE"} << false << "fr_FR"
                                               << "sarvell_fr.qm";
    // English needs no file and ends the search, so German further down the list is not taken.
    QTest::newRow("English before German")
        << QStringList{"en-GB", "de-DE"} << false << QString() << QString();
    QTest::newRow("English after German") << QStringList{"de-DE", "en-US"} << false << "de_DE"
                                          << "sarvell_de.qm";
    QTest::newRow("C") << QStringList{"C"} << false << QString() << QString();
    QTest::newRow("none translated")
        << QStringList{"ja-JP", "ja"} << false << QString() << QString();
    QTest::newRow("no languages") << QStringList{} << false << QString() << QString();
    // "eo" has no file and is passed over. Were it taken for English, the search would end there
    // and "de" would never be reached.
    QTest::newRow("Esperanto is not English") << QStringList{"eo", "de"} << false << "de"
                                              << "sarvell_de.qm";
}

void TestTranslationChoice::choice()
{
    QFETCH(QStringList, languages);
    QFETCH(bool, regionalFile);
    QFETCH(QString, language);
    QFETCH(QString, file);

    // The build's compiled translations, with a regional one added.
    QTemporaryDir folder;
    // Copied to a folder of the test's own, so the regional file can be added for some rows
    // without changing the build's folder or the other rows.
    for (const char* name : {"sarvell_de.qm", "sarvell_fr.qm"})
        QVERIFY(QFile::copy(QStringLiteral(SARVELL_QM_DIR "/") + QLatin1String(name),
                            folder.filePath(QLatin1String(name))));
    // A copy of the general French file under the regional name is enough, because the checks
    // compare file names and not texts.
    if (regionalFile)
        QVERIFY(QFile::copy(folder.filePath("sarvell_fr.qm"), folder.filePath("sarvell_fr_CA.qm")));

    const std::optional<Translation> chosen = chooseTranslation(languages, folder.path());
    // An empty language in the row stands for no translation at all; the return below then keeps
    // the empty optional from being read.
    QCOMPARE(chosen.has_value(), !language.isEmpty());
    if (!chosen)
        return;
    QCOMPARE(chosen->language, language);
    // The choice carries the full path in the folder it was given, not the bare name listed in the
    // row.
    QCOMPARE(chosen->file, folder.filePath(file));
}

QTEST_GUILESS_MAIN(TestTranslationChoice)
#include "tst_translationchoice.moc"
