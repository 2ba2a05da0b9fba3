// The view options' table against the command line that reads it: each
// value of each row is taken, for the window and --snapshot alike, and
// every row's mistakes are refused; the usage lists every row.
#include "commandline.h"
#include "viewoptions.h"

#include <QRegularExpression>
#include <QTest>

namespace
{

// A few values each row takes, as the command line spells them; none for
// a flag, which takes no value.
QStringList sampleValues(const ViewOptionRow& row)
{
    switch (row.kind) {
    case OptionKind::flag:
        return {QString()};
    case OptionKind::choice:
    case OptionKind::commands:
        return choiceNames(row);
    case OptionKind::colour:
        return {"#336699", "red", "#000000"};
    case OptionKind::seconds:
        return {"0", "1.5", "86400"};
    }
    return {};
}

QStringList spelled(const ViewOptionRow& row, const QString& value)
{
    const QString option = QStringLiteral("--") + QLatin1String(row.name);
    return value.isEmpty() ? QStringList{option} : QStringList{option, value};
}

// The value a row reads value as, in the text it writes: a colour's name
// comes back as #rrggbb, a flag given as on.
QString readBack(const ViewOptionRow& row, const QString& value)
{
    ViewOptions options;
    if (!row.read(value.isEmpty() ? QStringLiteral("true") : value, &options))
        return QStringLiteral("(refused)");
    return row.text(options);
}

QString collapsed(QString text)
{
    return text.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
}

} // namespace

class TestViewOptions : public QObject
{
    Q_OBJECT

private slots:
    void everyValueIsTaken_data();
    void everyValueIsTaken();
    void mistakesAreRefused_data();
    void mistakesAreRefused();
    void notForExport_data();
    void notForExport();
    void startValuesAreTheDefaults();
    void usageListsEveryRow();
};

// Every value of every row, for the window and for --snapshot: the row
// reads it, the others stay at their start, and the window is told which
// were given.
void TestViewOptions::everyValueIsTaken_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    for (const ViewOptionRow& row : viewOptionRows())
        for (const QString& value : sampleValues(row)) {
            const QStringList given = spelled(row, value);
            QTest::newRow(qPrintable(QStringLiteral("window: ") + given.join(' ')))
                << given << QString::fromLatin1(row.name) << value;
            QTest::newRow(qPrintable(QStringLiteral("snapshot: ") + given.join(' ')))
                << (QStringList{"--snapshot", "a.png"} + given + QStringList{"cube.3ds"})
                << QString::fromLatin1(row.name) << value;
        }
}

void TestViewOptions::everyValueIsTaken()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, name);
    QFETCH(QString, value);
    const CommandLine line = parseCommandLine(QStringList{"sarvell"} + arguments);
    QVERIFY2(line.problem.isEmpty(), qPrintable(line.problem));
    QCOMPARE(line.action,
             arguments.contains("--snapshot") ? CommandLine::snapshot : CommandLine::run);
    QCOMPARE(line.viewOptionsGiven, QStringList{name});
    for (const ViewOptionRow& row : viewOptionRows()) {
        const QString expected =
            name == QLatin1String(row.name) ? readBack(row, value) : startValue(row);
        QCOMPARE(row.text(line.view), expected);
    }
}

void TestViewOptions::mistakesAreRefused_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("problem"); // a part of the one-line reason
    // Every row that takes a value refuses one it has no use for, saying
    // what it takes.
    for (const ViewOptionRow& row : viewOptionRows())
        if (row.valueName)
            QTest::newRow(row.name) << spelled(row, "bogus") << optionProblem(row, "bogus");
    QTest::newRow("a choice's name in capitals")
        << QStringList{"--draw", "Wireframe"}
        << "--draw takes shaded, wireframe, shaded-edges or points, not \"Wireframe\".";
    QTest::newRow("a colour short of a digit")
        << QStringList{"--background", "#12345"}
        << "--background takes a colour's name or #rrggbb, not \"#12345\".";
    QTest::newRow("a time before the start")
        << QStringList{"--time", "-1"} << "--time takes seconds from 0 to 86400, not \"-1\".";
    QTest::newRow("a time past a day") << QStringList{"--time", "86400.5"} << "not \"86400.5\"";
    QTest::newRow("no number at all") << QStringList{"--time", "nan"} << "not \"nan\"";
    QTest::newRow("infinity") << QStringList{"--time", "inf"} << "not \"inf\"";
    QTest::newRow("a value left out") << QStringList{"--draw"} << "Missing value after '--draw'.";
    QTest::newRow("a value to a flag") << QStringList{"--grid=yes"} << "--grid";
    QTest::newRow("given twice") << QStringList{"--axes", "--axes"}
                                 << "--axes is given more than once: give it once.";
    QTest::newRow("a choice given twice") << QStringList{"--view", "top", "--view=front"}
                                          << "--view is given more than once: give it once.";
}

void TestViewOptions::mistakesAreRefused()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, problem);
    const CommandLine line = parseCommandLine(QStringList{"sarvell"} + arguments);
    QCOMPARE(line.action, CommandLine::error);
    QVERIFY2(line.problem.contains(problem), qPrintable(line.problem));
    QVERIFY(!line.problem.contains('\n'));
}

// --export writes the ring alone: no view option means anything to it.
void TestViewOptions::notForExport_data()
{
    QTest::addColumn<QStringList>("given");
    QTest::addColumn<QString>("name");
    for (const ViewOptionRow& row : viewOptionRows())
        QTest::newRow(row.name) << spelled(row, sampleValues(row).constFirst())
                                << QString::fromLatin1(row.name);
}

void TestViewOptions::notForExport()
{
    QFETCH(QStringList, given);
    QFETCH(QString, name);
    const CommandLine line =
        parseCommandLine(QStringList{"sarvell", "--export", "ring.stl"} + given);
    QCOMPARE(line.action, CommandLine::error);
    QCOMPARE(line.problem,
             QStringLiteral("--%1 is for the window and --snapshot, not --export.").arg(name));
}

// Nothing given: every row at its start value, which reads back into the
// same, and the start is what a view shows before any option.
void TestViewOptions::startValuesAreTheDefaults()
{
    const CommandLine line = parseCommandLine({"sarvell"});
    QVERIFY(line.viewOptionsGiven.isEmpty());
    QVERIFY(line.view.style == ViewStyle{});
    QVERIFY(!line.view.orthographic && !line.view.view && line.view.seconds == 0.0);
    for (const ViewOptionRow& row : viewOptionRows()) {
        ViewOptions options;
        if (!startValue(row).isEmpty())
            QVERIFY(row.read(startValue(row), &options));
        QVERIFY(options.style == ViewStyle{});
        QCOMPARE(row.text(options), startValue(row));
    }
    QCOMPARE(startValue(*viewOptionNamed("draw")), QStringLiteral("shaded"));
    QCOMPARE(startValue(*viewOptionNamed("background")), QStringLiteral("#00ffff"));
    QVERIFY(!viewOptionNamed("bogus"));
}

// Each row's spelling and help, its values filled in, in the usage, in lines
// of at most 79 characters.
void TestViewOptions::usageListsEveryRow()
{
    const QString usage = usageText();
    for (const ViewOptionRow& row : viewOptionRows()) {
        QVERIFY2(usage.contains(QStringLiteral("  ") + optionSpelling(row)),
                 qPrintable(optionSpelling(row)));
        QVERIFY2(collapsed(usage).contains(collapsed(optionHelp(row))),
                 qPrintable(optionHelp(row)));
    }
    QVERIFY(optionHelp(*viewOptionNamed("view"))
                .contains("front, back, left, right, top, bottom "
                          "or iso"));
    for (const QString& line : usage.split('\n'))
        QVERIFY2(line.size() <= 79, qPrintable(line));
}

QTEST_GUILESS_MAIN(TestViewOptions)
#include "tst_viewoptions.moc"
