// The viewer's window started in the user's language, as the environment
// names it: each run is the window as the viewer builds it, in a process of
// its own, since a process reads its locale once.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "windowtexts.h"

namespace
{

// The window's texts with the language set by environment, which replaces
// the test's own LANGUAGE and LC_ and LANG settings; empty when the window
// did not run to the end, with the reason in problem.
QJsonObject textsUnder(const QStringList& environment, QString* problem)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString& name : env.keys())
        if (name == QLatin1String("LANG") || name == QLatin1String("LANGUAGE") ||
            name.startsWith(QLatin1String("LC_")))
            env.remove(name);
    for (const QString& setting : environment)
        env.insert(setting.section(QLatin1Char('='), 0, 0), setting.section(QLatin1Char('='), 1));
    // Remembered settings of the user's are no business of this test.
    QTemporaryDir config;
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());

    QProcess window;
    window.setProcessEnvironment(env);
    window.start(QStringLiteral(SARVELL_TRANSLATED_WINDOW), {});
    const bool finished = window.waitForFinished(120000);
    const QByteArray output = window.readAllStandardOutput();
    const QString errors = QString::fromLocal8Bit(window.readAllStandardError());
    if (!finished || window.exitStatus() != QProcess::NormalExit || window.exitCode() != 0) {
        *problem =
            QStringLiteral("the window ended with %1: %2").arg(window.exitCode()).arg(errors);
        return {};
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(output, &error);
    if (!document.isObject())
        *problem = QStringLiteral("no texts: ") + error.errorString();
    return document.object();
}

QString fileMenuTitle(const QJsonObject& texts)
{
    return texts[QStringLiteral("menus")][0][QStringLiteral("entries")][0][QStringLiteral("text")]
        .toString();
}

// What the window has of the viewer's own texts, without what the helper
// program adds.
QJsonObject ownTexts(QJsonObject texts)
{
    texts.remove(QStringLiteral("language"));
    texts.remove(QStringLiteral("qtCancel"));
    return texts;
}

} // namespace

class TestTranslatedWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void language_data();
    void language();

private:
    QJsonObject english;
};

void TestTranslatedWindow::initTestCase()
{
    QString problem;
    english = textsUnder({QStringLiteral("LANG=C")}, &problem);
    QVERIFY2(!english.isEmpty(), qPrintable(problem));
    QCOMPARE(english[QStringLiteral("language")].toString(), QString());
    QCOMPARE(fileMenuTitle(english), QStringLiteral("&File"));
    QCOMPARE(english[QStringLiteral("qtCancel")].toString(), QStringLiteral("Cancel"));
    QVERIFY(english.contains(QStringLiteral("help")));
}

void TestTranslatedWindow::language_data()
{
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QString>("language"); // what was installed; empty: English
    QTest::addColumn<QString>("fileMenu");
    QTest::addColumn<QString>("qtCancel"); // Qt's own translation, for its buttons
    QTest::addColumn<QStringList>("sameWords");

    const QStringList german{"&Datei", "Abbrechen"};
    const QStringList french{"&Fichier", "Annuler"};
    const QStringList englishTitles{"&File", "Cancel"};
    // What the languages spell as English does: French says Index, German
    // Stichwortverzeichnis; both write millimetres mm, German says Format.
    const QStringList germanAsEnglish{"Format:", " mm"};
    const QStringList frenchAsEnglish{"Index", "Index...", " mm", "Animation"};
    struct Row {
        const char* name;
        QStringList environment;
        const char* language;
        QStringList titles;
        QStringList sameWords;
    };
    const Row rows[] = {
        {"LANG German", {"LANG=de_DE.UTF-8"}, "de_DE", german, germanAsEnglish},
        {"LANGUAGE German over LANG French",
         {"LANG=fr_FR.UTF-8", "LANGUAGE=de"},
         "de",
         german,
         germanAsEnglish},
        {"LANG French", {"LANG=fr_FR.UTF-8"}, "fr_FR", french, frenchAsEnglish},
        {"LC_ALL French over LANG German",
         {"LANG=de_DE.UTF-8", "LC_ALL=fr_FR.UTF-8"},
         "fr_FR",
         french,
         frenchAsEnglish},
        {"LC_MESSAGES French over LANG German",
         {"LANG=de_DE.UTF-8", "LC_MESSAGES=fr_FR.UTF-8"},
         "fr_FR",
         french,
         frenchAsEnglish},
        {"Canadian French", {"LANG=fr_CA.UTF-8"}, "fr_CA", french, frenchAsEnglish},
        {"untranslated Spanish, then French",
         {"LANG=es_ES.UTF-8", "LANGUAGE=es:fr"},
         "fr",
         french,
         frenchAsEnglish},
        {"English before German", {"LANG=de_DE.UTF-8", "LANGUAGE=en_GB:de"}, "", englishTitles, {}},
        {"C", {"LANG=C"}, "", englishTitles, {}},
        {"nothing set", {}, "", englishTitles, {}},
        {"untranslated Japanese", {"LANG=ja_JP.UTF-8"}, "", englishTitles, {}},
    };
    for (const Row& row : rows)
        QTest::newRow(row.name) << row.environment << QString::fromLatin1(row.language)
                                << row.titles[0] << row.titles[1] << row.sameWords;
}

void TestTranslatedWindow::language()
{
    QFETCH(QStringList, environment);
    QFETCH(QString, language);
    QFETCH(QString, fileMenu);
    QFETCH(QString, qtCancel);
    QFETCH(QStringList, sameWords);

    QString problem;
    const QJsonObject texts = textsUnder(environment, &problem);
    QVERIFY2(!texts.isEmpty(), qPrintable(problem));
    QCOMPARE(texts[QStringLiteral("language")].toString(), language);
    QCOMPARE(fileMenuTitle(texts), fileMenu);
    QCOMPARE(texts[QStringLiteral("qtCancel")].toString(), qtCancel);
    if (language.isEmpty()) {
        QCOMPARE(QJsonDocument(ownTexts(texts)).toJson(),
                 QJsonDocument(ownTexts(english)).toJson());
        return;
    }
    const QStringList problems = translationProblems(english, texts, sameWords);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

QTEST_GUILESS_MAIN(TestTranslatedWindow)
#include "tst_translatedwindow.moc"
