// The command line: a model file to open, the usage, the version, and the
// one-line reasons for what it does not take.
#include "commandline.h"

#include <QTest>

Q_DECLARE_METATYPE(CommandLine::Action)

class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void parses_data();
    void parses();
    void helpAndVersionNeedNoDisplay_data();
    void helpAndVersionNeedNoDisplay();
    void texts();
};

void TestCommandLine::parses_data()
{
    QTest::addColumn<QStringList>("arguments"); // after the program's name
    QTest::addColumn<CommandLine::Action>("action");
    QTest::addColumn<QString>("modelFile");
    QTest::addColumn<QString>("problem"); // a part of it
    QTest::newRow("nothing") << QStringList() << CommandLine::run << QString() << QString();
    QTest::newRow("a model") << QStringList{"cube.3ds"} << CommandLine::run << "cube.3ds"
                             << QString();
    QTest::newRow("a model with a space")
        << QStringList{"/tmp/my car.3DS"} << CommandLine::run << "/tmp/my car.3DS" << QString();
    QTest::newRow("a model named like an option, after --")
        << QStringList{"--", "-odd.3ds"} << CommandLine::run << "-odd.3ds" << QString();
    QTest::newRow("-h") << QStringList{"-h"} << CommandLine::help << QString() << QString();
    QTest::newRow("--help") << QStringList{"--help"} << CommandLine::help << QString() << QString();
    QTest::newRow("-v") << QStringList{"-v"} << CommandLine::version << QString() << QString();
    QTest::newRow("--version") << QStringList{"--version"} << CommandLine::version << QString()
                               << QString();
    QTest::newRow("help wins over a model")
        << QStringList{"cube.3ds", "--help"} << CommandLine::help << QString() << QString();
    QTest::newRow("unknown option")
        << QStringList{"--bogus"} << CommandLine::error << QString() << "Unknown option 'bogus'";
    QTest::newRow("two models") << QStringList{"a.3ds", "b.3ds"} << CommandLine::error << QString()
                                << "One model file at most, not 2.";
}

void TestCommandLine::parses()
{
    QFETCH(QStringList, arguments);
    QFETCH(CommandLine::Action, action);
    QFETCH(QString, modelFile);
    QFETCH(QString, problem);
    const CommandLine line = parseCommandLine(QStringList{"sarvell"} + arguments);
    QCOMPARE(line.action, action);
    QCOMPARE(line.modelFile, modelFile);
    QVERIFY2(line.problem.contains(problem), qPrintable(line.problem));
    QCOMPARE(line.problem.isEmpty(), problem.isEmpty());
    QVERIFY(!line.problem.contains('\n'));
}

void TestCommandLine::helpAndVersionNeedNoDisplay_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("early");
    QTest::newRow("nothing") << QStringList() << false;
    QTest::newRow("a model") << QStringList{"cube.3ds"} << false;
    QTest::newRow("--help") << QStringList{"--help"} << true;
    QTest::newRow("-v with Qt's options") << QStringList{"-platform", "xcb", "-v"} << true;
    QTest::newRow("a model called --help is not the option") << QStringList{"./--help"} << false;
}

void TestCommandLine::helpAndVersionNeedNoDisplay()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, early);
    QCOMPARE(asksForHelpOrVersion(QStringList{"sarvell"} + arguments), early);
}

void TestCommandLine::texts()
{
    QVERIFY(usageText().startsWith("Usage: sarvell [options] [model.3ds]\n"));
    for (const char* option : {"-h, --help", "-v, --version", "model.3ds"})
        QVERIFY2(usageText().contains(QLatin1String(option)), option);
    QVERIFY(versionText().startsWith("Sarvell "));
    QVERIFY(versionText().endsWith('\n'));
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
