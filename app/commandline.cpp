#include "commandline.h"

#include "ringexport.h"
#include "snapshot.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QRegularExpression>

#include <cmath>

#include "sarvellversion.h"

namespace
{

// The texts' translation context, named so that lupdate finds the tr() calls
// of these free functions as well.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(CommandLine)
};

// A whole number in range given to option, or a reason.
bool readWholeNumber(const QString& option, const QString& value, ParameterRange<int> range,
                     int* number, QString* problem)
{
    bool ok = false;
    const int n = value.toInt(&ok);
    if (ok && range.holds(n)) {
        *number = n;
        return true;
    }
    *problem = Text::tr("--%1 takes a whole number from %2 to %3, not \"%4\".")
                   .arg(option)
                   .arg(range.lowest)
                   .arg(range.highest)
                   .arg(value);
    return false;
}

bool readSize(const QString& value, double* size, QString* problem)
{
    bool ok = false;
    const double mm = value.toDouble(&ok);
    if (ok && std::isfinite(mm) && ringLimits::exportWidth.holds(mm)) {
        *size = mm;
        return true;
    }
    *problem = Text::tr("--export-size takes millimetres from %1 to %2, not \"%3\".")
                   .arg(ringLimits::exportWidth.lowest)
                   .arg(ringLimits::exportWidth.highest)
                   .arg(value);
    return false;
}

// "WxH" with each side from 1 to largestSnapshotSide, or a reason.
bool readPictureSize(const QString& value, QSize* size, QString* problem)
{
    static const QRegularExpression shape(QStringLiteral("^([0-9]{1,5})x([0-9]{1,5})$"));
    const QRegularExpressionMatch match = shape.match(value);
    if (match.hasMatch()) {
        const int w = match.captured(1).toInt();
        const int h = match.captured(2).toInt();
        if (w >= 1 && h >= 1 && w <= largestSnapshotSide && h <= largestSnapshotSide) {
            *size = QSize(w, h);
            return true;
        }
    }
    *problem = Text::tr("--size takes WIDTHxHEIGHT in pixels, each 1 to %1, not \"%2\".")
                   .arg(largestSnapshotSide)
                   .arg(value);
    return false;
}

// The first option given more than once, under either of its names; the
// parser itself would keep the last value and drop the others unsaid.
QString repeatedOption(const QStringList& given)
{
    QStringList seen;
    for (const QString& name : given) {
        const QString option = name == QLatin1String("h")   ? QStringLiteral("help")
                               : name == QLatin1String("v") ? QStringLiteral("version")
                                                            : name;
        if (seen.contains(option))
            return option;
        seen << option;
    }
    return {};
}

bool readFormatName(const QString& value, SolidFormat* format, QString* problem)
{
    if (const std::optional<SolidFormat> named = exportFormatNamed(value)) {
        *format = *named;
        return true;
    }
    *problem = Text::tr("--export-format takes %1, not \"%2\".")
                   .arg(alternatives(exportFormatNames()), value);
    return false;
}

// The argument as the user typed it that gave the option called name, which
// the parser did not know: "--bogus" for "bogus", and "-xy" for its x (the
// letters after one dash are options of their own).
QString typedOption(const QStringList& arguments, const QString& name)
{
    const QStringList options = arguments.mid(1, arguments.indexOf(QLatin1String("--")) - 1);
    for (const QString& argument : options) {
        const QString typed = argument.section(QLatin1Char('='), 0, 0);
        if (typed == QLatin1String("--") + name)
            return typed;
    }
    for (const QString& argument : options) {
        const QString typed = argument.section(QLatin1Char('='), 0, 0);
        if (typed.startsWith(QLatin1Char('-')) && !typed.startsWith(QLatin1String("--")) &&
            typed.mid(1).contains(name))
            return typed;
    }
    return QLatin1Char('-') + name;
}

// What went wrong when the parser gave up, in the user's words.
QString parseProblem(const QCommandLineParser& parser, const QStringList& arguments)
{
    const QStringList unknown = parser.unknownOptionNames();
    if (unknown.isEmpty())
        return parser.errorText();
    return Text::tr("Unknown option \"%1\".").arg(typedOption(arguments, unknown.first()));
}

} // namespace

CommandLine parseCommandLine(const QStringList& arguments)
{
    QCommandLineParser parser;
    const QCommandLineOption helpOption(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption versionOption(
        QStringList{QStringLiteral("v"), QStringLiteral("version")});
    const QCommandLineOption sidesOption(QStringLiteral("sides"), QString(), QStringLiteral("n"));
    const QCommandLineOption twistOption(QStringLiteral("twist"), QString(), QStringLiteral("n"));
    const QCommandLineOption exportOption(QStringLiteral("export"), QString(),
                                          QStringLiteral("file"));
    const QCommandLineOption sizeOption(QStringLiteral("export-size"), QString(),
                                        QStringLiteral("mm"));
    const QCommandLineOption stepsOption(QStringLiteral("export-steps"), QString(),
                                         QStringLiteral("n"));
    const QCommandLineOption snapshotOption(QStringLiteral("snapshot"), QString(),
                                            QStringLiteral("file"));
    const QCommandLineOption formatOption(QStringLiteral("export-format"), QString(),
                                          QStringLiteral("format"));
    const QCommandLineOption pictureSizeOption(QStringLiteral("size"), QString(),
                                               QStringLiteral("wxh"));
    const QCommandLineOption frameModelOption(QStringLiteral("frame-model"));
    const QCommandLineOption hideRingOption(QStringLiteral("hide-ring"));
    parser.addOption(helpOption);
    parser.addOption(versionOption);
    for (const QCommandLineOption* option : {&sidesOption, &twistOption, &exportOption, &sizeOption,
                                             &stepsOption, &formatOption, &snapshotOption,
                                             &pictureSizeOption, &frameModelOption, &hideRingOption})
        parser.addOption(*option);
    parser.addPositionalArgument(QStringLiteral("model"), QString());

    CommandLine line;
    if (!parser.parse(arguments)) {
        line.action = CommandLine::error;
        line.problem = parseProblem(parser, arguments);
        return line;
    }
    const QString repeated = repeatedOption(parser.optionNames());
    if (!repeated.isEmpty()) {
        line.action = CommandLine::error;
        line.problem = Text::tr("--%1 is given more than once: give it once.").arg(repeated);
        return line;
    }
    if (parser.isSet(helpOption)) {
        line.action = CommandLine::help;
        return line;
    }
    if (parser.isSet(versionOption)) {
        line.action = CommandLine::version;
        return line;
    }
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1) {
        line.action = CommandLine::error;
        line.problem = Text::tr("One model file at most, not %1.").arg(files.size());
        return line;
    }
    if (!files.isEmpty())
        line.modelFile = files.first();
    line.frameModel = parser.isSet(frameModelOption);
    line.hideRing = parser.isSet(hideRingOption);

    auto fail = [&line](const QString& problem) {
        line.action = CommandLine::error;
        line.problem = problem;
        return line;
    };
    QString problem;
    if (parser.isSet(sidesOption) &&
        !readWholeNumber(QStringLiteral("sides"), parser.value(sidesOption), ringLimits::sides,
                         &line.sides, &problem))
        return fail(problem);
    if (parser.isSet(twistOption) &&
        !readWholeNumber(QStringLiteral("twist"), parser.value(twistOption), ringLimits::twist,
                         &line.twist, &problem))
        return fail(problem);
    if (parser.isSet(exportOption) && parser.isSet(snapshotOption))
        return fail(Text::tr("--export and --snapshot are two different runs: give one."));
    if (!parser.isSet(snapshotOption) && parser.isSet(pictureSizeOption))
        return fail(Text::tr("--size is for --snapshot."));
    if (parser.isSet(snapshotOption)) {
        line.snapshotFile = parser.value(snapshotOption);
        line.snapshotFormat = snapshotFormatForPath(line.snapshotFile);
        if (line.snapshotFormat.isEmpty())
            return fail(Text::tr("--snapshot writes .png, .jpg, .jpeg or .bmp files, not \"%1\".")
                            .arg(line.snapshotFile));
        if (parser.isSet(pictureSizeOption) &&
            !readPictureSize(parser.value(pictureSizeOption), &line.snapshotSize, &problem))
            return fail(problem);
    }
    if (!parser.isSet(exportOption)) {
        for (const QCommandLineOption* option : {&sizeOption, &stepsOption, &formatOption})
            if (parser.isSet(*option))
                return fail(Text::tr("--%1 is for --export.").arg(option->names().first()));
        if (parser.isSet(snapshotOption))
            line.action = CommandLine::snapshot;
        return line;
    }

    line.exportFile = parser.value(exportOption);
    const std::optional<SolidFormat> bySuffix = solidFormatForPath(line.exportFile);
    if (!bySuffix)
        return fail(Text::tr("--export writes %1 files, not \"%2\".")
                        .arg(alternatives(exportSuffixes()), line.exportFile));
    line.exportFormat = *bySuffix;
    if (parser.isSet(formatOption)) {
        if (!readFormatName(parser.value(formatOption), &line.exportFormat, &problem))
            return fail(problem);
        if (withSolidFormatSuffix(line.exportFile, line.exportFormat) != line.exportFile)
            return fail(Text::tr("--export-format %1 writes .%2 files, not \"%3\".")
                            .arg(parser.value(formatOption),
                                 solidFormatSuffix(line.exportFormat), line.exportFile));
    }
    if (!line.modelFile.isEmpty())
        return fail(Text::tr("--export writes the ring alone and takes no model file."));
    for (const QCommandLineOption* option : {&frameModelOption, &hideRingOption})
        if (parser.isSet(*option))
            return fail(Text::tr("--%1 is for the window and --snapshot, not --export.")
                            .arg(option->names().first()));
    if (parser.isSet(sizeOption) && !readSize(parser.value(sizeOption), &line.exportSize, &problem))
        return fail(problem);
    if (parser.isSet(stepsOption) &&
        !readWholeNumber(QStringLiteral("export-steps"), parser.value(stepsOption),
                         ringLimits::exportSteps, &line.exportSteps, &problem))
        return fail(problem);
    line.action = CommandLine::exportRing;
    return line;
}

QStringList withoutToolkitOptions(const QStringList& arguments)
{
    // QGuiApplication's and QApplication's own, as their documentation lists
    // them; the X11 ones take values too.
    static const QStringList withValue{"platform",      "platformpluginpath",
                                       "platformtheme", "plugin",
                                       "qmljsdebugger", "qwindowgeometry",
                                       "qwindowtitle",  "qwindowicon",
                                       "session",       "display",
                                       "name",          "title",
                                       "visual",        "geometry",
                                       "style",         "stylesheet",
                                       "dialogs"};
    static const QStringList alone{"reverse", "nograb", "dograb", "sync", "widgetcount"};
    QStringList rest;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (i == 0 || !argument.startsWith(QLatin1Char('-')) || argument == QLatin1String("--")) {
            rest << argument;
            if (argument == QLatin1String("--") && i > 0) {
                rest += arguments.mid(i + 1);
                break;
            }
            continue;
        }
        QString name = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
        const bool valueGiven = name.contains(QLatin1Char('='));
        name = name.section(QLatin1Char('='), 0, 0);
        if (withValue.contains(name)) {
            if (!valueGiven)
                ++i; // its value
            continue;
        }
        if (alone.contains(name))
            continue;
        rest << argument;
    }
    return rest;
}

QString usageText()
{
    const QSize start = CommandLine{}.snapshotSize;
    return Text::tr("Usage: sarvell [options] [model.3ds]\n"
                    "       sarvell --snapshot FILE [--size WxH] [--sides N] [--twist N]\n"
                    "               [--frame-model] [--hide-ring] [model.3ds]\n"
                    "       sarvell --export FILE [--sides N] [--twist N] [--export-size MM]\n"
                    "               [--export-steps N] [--export-format FORMAT]\n"
                    "A viewer of a twisted ring with an animated 3DS model inside it.\n"
                    "\n"
                    "Arguments:\n"
                    "  model.3ds           a model to play in the ring, fitted into its hole: 3DS,\n"
                    "                      OBJ, STL, PLY, glTF (.gltf, .glb), COLLADA (.dae) or\n"
                    "                      FBX, by its suffix\n"
                    "\n"
                    "Options:\n"
                    "  -h, --help          show this text and end\n"
                    "  -v, --version       show the version and end\n"
                    "  --sides N           the ring's profile has N sides, %1 to %2 (%3)\n"
                    "  --twist N           it turns by N sides round the ring, %4 to %5 (%6)\n"
                    "  --frame-model       move the camera so that the model fills the view\n"
                    "  --hide-ring         show the model alone, without the ring\n"
                    "\n"
                    "Snapshot and export, with no window and no display needed:\n"
                    "  --snapshot FILE     draw the window's first frame to FILE and end;\n"
                    "                      .png, .jpg or .bmp\n"
                    "  --size WxH          its size in pixels, each side 1 to %7 (%8x%9)\n"
                    "  --export FILE       write the ring as a closed solid to FILE and end;\n"
                    "                      %10 (binary STL and PLY); it lies\n"
                    "                      flat, its axis along z, on z = 0\n"
                    "  --export-size MM    the width it stands on in millimetres, %11 to %12 (%13)\n"
                    "  --export-steps N    steps of the sweep round the ring, %14 to %15 (%16)\n"
                    "  --export-format F   %17 (by FILE's suffix; .stl\n"
                    "                      is binary unless ascii-stl is given)\n")
        .arg(ringLimits::sides.lowest)
        .arg(ringLimits::sides.highest)
        .arg(ringLimits::sides.start)
        .arg(ringLimits::twist.lowest)
        .arg(ringLimits::twist.highest)
        .arg(ringLimits::twist.start)
        .arg(largestSnapshotSide)
        .arg(start.width())
        .arg(start.height())
        .arg(alternatives(exportSuffixes()))
        .arg(ringLimits::exportWidth.lowest)
        .arg(ringLimits::exportWidth.highest)
        .arg(ringLimits::exportWidth.start)
        .arg(ringLimits::exportSteps.lowest)
        .arg(ringLimits::exportSteps.highest)
        .arg(ringLimits::exportSteps.start)
        .arg(alternatives(exportFormatNames()));
}

QString versionText()
{
    return QStringLiteral("Sarvell %1\n").arg(QStringLiteral(SARVELL_VERSION));
}
