/*
 * Turns main's arguments into one CommandLine that either names the run asked for, with its
 * values, or carries a one-line reason to refuse it. The bytes are checked first, the toolkit's
 * options are set aside, and the rest is judged in three steps: the arguments against the declared
 * options, then the options against each other, then their values. Each step returns an empty
 * string to let the next one run, and the first reason found ends the work. The later steps lean
 * on the earlier ones, so their order matters. The usage and version texts are also built here,
 * from the same limits the readers check against.
 */
#include "commandline.h"

#include "importformattexts.h"
#include "ringexport.h"
#include "snapshot.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>

#include <array>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "sarvellversion.h"

namespace
{

// The texts' translation context, named so that lupdate finds the tr() calls
// of these free functions as well.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(CommandLine)
};

// Every option the viewer takes, declared once: the parser learns them from
// here, and each step below names them from here.
struct Options {
    // The short name comes first and the long one last, because nameOf takes the last. The help
    // and version options are plain flags to the parser; actionAsked gives them their meaning.
    const QCommandLineOption help{QStringList{QStringLiteral("h"), QStringLiteral("help")}};
    const QCommandLineOption version{QStringList{QStringLiteral("v"), QStringLiteral("version")}};
    // A third argument, the value's name, is what makes the parser expect a value; an option
    // without one is a flag. The descriptions stay empty because usageText writes the help by
    // hand.
    const QCommandLineOption sides{QStringLiteral("sides"), QString(), QStringLiteral("n")};
    const QCommandLineOption twist{QStringLiteral("twist"), QString(), QStringLiteral("n")};
    const QCommandLineOption exportFile{QStringLiteral("export"), QString(),
                                        QStringLiteral("file")};
    const QCommandLineOption exportSize{QStringLiteral("export-size"), QString(),
                                        QStringLiteral("mm")};
    const QCommandLineOption exportSteps{QStringLiteral("export-steps"), QString(),
                                         QStringLiteral("n")};
    const QCommandLineOption exportFormat{QStringLiteral("export-format"), QString(),
                                          QStringLiteral("format")};
    const QCommandLineOption snapshot{QStringLiteral("snapshot"), QString(),
                                      QStringLiteral("file")};
    const QCommandLineOption pictureSize{QStringLiteral("size"), QString(), QStringLiteral("wxh")};
    const QCommandLineOption frameModel{QStringLiteral("frame-model")};
    const QCommandLineOption hideRing{QStringLiteral("hide-ring")};
    const QCommandLineOption animation{QStringLiteral("animation"), QString(),
                                       QStringLiteral("n")};
    const QCommandLineOption verbose{QStringLiteral("verbose")};
    const QCommandLineOption info{QStringLiteral("info"), QString(), QStringLiteral("file")};
    // One for each row of the view options' table, in its order.
    const std::vector<QCommandLineOption> viewOptions = declaredViewOptions();

    // A row without a valueName gets an empty one here and so becomes a flag. The result must keep
    // the table's order and length, since viewOptionProblem pairs option i with row i.
    static std::vector<QCommandLineOption> declaredViewOptions()
    {
        std::vector<QCommandLineOption> declared;
        for (const ViewOptionRow& row : viewOptionRows())
            declared.emplace_back(QLatin1String(row.name), QString(),
                                  row.valueName ? QLatin1String(row.valueName) : QString());
        return declared;
    }

    // Those that mean something to --export alone, and those that mean
    // nothing to it.
    std::array<const QCommandLineOption*, 3> exportOnly() const
    {
        // These are pointers into this object, here and in the two lists below, so they must not
        // outlive the Options they came from.
        return {&exportSize, &exportSteps, &exportFormat};
    }
    // combinationProblem refuses these beside --export and infoCombinationProblem beside --info.
    // --sides, --twist and --verbose are left out: an exported ring uses the first two, and the
    // third is accepted with any run.
    std::vector<const QCommandLineOption*> viewOnly() const
    {
        std::vector<const QCommandLineOption*> options{&frameModel, &hideRing, &animation};
        for (const QCommandLineOption& option : viewOptions)
            options.push_back(&option);
        return options;
    }

    // The list that declareTo and repeatedOption work from. A new member of Options has to be
    // added here too, or the parser reports it as unknown when a user gives it; rows of the view
    // options' table come in by themselves.
    std::vector<const QCommandLineOption*> all() const
    {
        std::vector<const QCommandLineOption*> options{
            &help,       &version,     &sides,        &twist,    &exportFile,
            &exportSize, &exportSteps, &exportFormat, &snapshot, &pictureSize,
            &frameModel, &hideRing,    &verbose,      &info,     &animation};
        for (const QCommandLineOption& option : viewOptions)
            options.push_back(&option);
        return options;
    }

    void declareTo(QCommandLineParser& parser) const
    {
        for (const QCommandLineOption* option : all())
            parser.addOption(*option);
        parser.addPositionalArgument(QStringLiteral("model"), QString());
    }
};

// The name the messages use: the long one.
QString nameOf(const QCommandLineOption& option)
{
    return option.names().constLast();
}

// The argument as the user typed it that gave the option called name, which
// the parser did not know: "--bogus" for "bogus", and "-xy" for its x (the
// letters after one dash are options of their own).
QString typedOption(const QStringList& arguments, const QString& name)
{
    // Only what lies between the program's name and a "--" can be an option. With "--" at index 3
    // the length is 2, which takes the arguments 1 and 2; without a "--" the length is negative
    // and the whole rest is taken.
    const QStringList options = arguments.mid(1, arguments.indexOf(QLatin1String("--")) - 1);
    for (const QString& argument : options) {
        // Cuts a value joined by "=", so that "--bogus=3" is compared, and later reported, as
        // "--bogus".
        const QString typed = argument.section(QLatin1Char('='), 0, 0);
        if (typed == QLatin1String("--") + name)
            return typed;
    }
    // Clusters of letters are searched only after no long spelling matched. The test is a loose
    // "contains", so in a single pass an earlier cluster that happens to hold the name could win
    // over the exact "--name".
    for (const QString& argument : options) {
        const QString typed = argument.section(QLatin1Char('='), 0, 0);
        if (typed.startsWith(QLatin1Char('-')) && !typed.startsWith(QLatin1String("--")) &&
            typed.mid(1).contains(name))
            return typed;
    }
    // Reached when neither search finds the name; the message then still has something to show.
    return QLatin1Char('-') + name;
}

// What went wrong when the parser gave up, in the user's words.
QString parseProblem(const QCommandLineParser& parser, const QStringList& arguments)
{
    // The parser also gives up when a value is missing, as in "--sides" at the very end. No name
    // is unknown then, and the parser's own text is the reason.
    const QStringList unknown = parser.unknownOptionNames();
    if (unknown.isEmpty())
        return parser.errorText();
    return Text::tr("Unknown option \"%1\".").arg(typedOption(arguments, unknown.first()));
}

// The first option given more than once, under any of its names; the
// parser itself would keep the last value and drop the others unsaid.
QString repeatedOption(const QStringList& given, const Options& options)
{
    // Holds the long names met so far, not the spellings used: "-h --help" gives "h" and "help",
    // both become "help", and the second one is reported.
    QStringList seen;
    for (const QString& name : given) {
        QString option = name;
        for (const QCommandLineOption* declared : options.all())
            if (declared->names().contains(name))
                option = nameOf(*declared);
        if (seen.contains(option))
            return option;
        seen << option;
    }
    return {};
}

// The first step: the arguments against the options declared, each option
// given once. The reason when they do not fit, else nothing.
QString argumentsProblem(QCommandLineParser& parser, const Options& options,
                         const QStringList& arguments)
{
    // parse only reports failure, while the parser's process would print a message and end the
    // program. That leaves it to the caller to decide how a refusal is shown.
    if (!parser.parse(arguments))
        return parseProblem(parser, arguments);
    // optionNames lists a name once for each time it was given, which is what lets a repetition be
    // seen at all.
    const QString repeated = repeatedOption(parser.optionNames(), options);
    if (!repeated.isEmpty())
        return Text::tr("--%1 is given more than once: give it once.").arg(repeated);
    return {};
}

// --info tells of the file it names alone: no model file besides, no ring,
// no picture, no view.
QString infoCombinationProblem(const QCommandLineParser& parser, const Options& options)
{
    if (!parser.positionalArguments().isEmpty())
        return Text::tr("--info tells of the model file it names and takes no other.");
    // Options refused beside --info, completed by the two lists below. --verbose is missing on
    // purpose of the check, so "--info FILE --verbose" goes through.
    std::vector<const QCommandLineOption*> others{&options.sides, &options.twist,
                                                  &options.exportFile, &options.snapshot,
                                                  &options.pictureSize};
    for (const QCommandLineOption* option : options.exportOnly())
        others.push_back(option);
    for (const QCommandLineOption* option : options.viewOnly())
        others.push_back(option);
    for (const QCommandLineOption* option : others)
        if (parser.isSet(*option))
            return Text::tr("--%1 is not for --info.").arg(nameOf(*option));
    return {};
}

// The second step: the options given, and the model files, taken together:
// each is for some runs and not others. The reason when they do not go
// together, else nothing.
QString combinationProblem(const QCommandLineParser& parser, const Options& options)
{
    // --info has stricter rules than the other runs and is judged by them alone, so the checks
    // below can assume that it was not given.
    if (parser.isSet(options.info))
        return infoCombinationProblem(parser, options);
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1)
        return Text::tr("One model file at most, not %1.").arg(files.size());
    // From here on a run is one of three kinds: an export, a snapshot, or the window when neither
    // option is set. Giving both is refused first, so the later checks need not consider a
    // mixture.
    const bool exporting = parser.isSet(options.exportFile);
    const bool snapshot = parser.isSet(options.snapshot);
    if (exporting && snapshot)
        return Text::tr("--export and --snapshot are two different runs: give one.");
    // This comes before the split on exporting because --size is wrong both for the window and for
    // an export.
    if (!snapshot && parser.isSet(options.pictureSize))
        return Text::tr("--size is for --snapshot.");
    // Without --export only the export's own options can be out of place. A model file and the
    // view options suit both the window and --snapshot, so the function ends here for those two.
    if (!exporting) {
        for (const QCommandLineOption* option : options.exportOnly())
            if (parser.isSet(*option))
                return Text::tr("--%1 is for --export.").arg(nameOf(*option));
        return {};
    }
    if (!files.isEmpty())
        return Text::tr("--export writes the ring alone and takes no model file.");
    for (const QCommandLineOption* option : options.viewOnly())
        if (parser.isSet(*option))
            return Text::tr("--%1 is for the window and --snapshot, not --export.")
                .arg(nameOf(*option));
    return {};
}

// A whole number in range given to option, or a reason.
bool readWholeNumber(const QCommandLineOption& option, const QString& value,
                     ParameterRange<int> range, int* number, QString* problem)
{
    // toInt sets ok to false for text such as "3.5" or "abc" and for numbers too large for an int,
    // so an overflow ends in the same message as a value out of range. On failure *number keeps
    // what it had. The user's value is put into the message last, so that a "%1" typed in it is
    // not taken for a place to fill.
    bool ok = false;
    const int n = value.toInt(&ok);
    if (ok && range.holds(n)) {
        *number = n;
        return true;
    }
    *problem = Text::tr("--%1 takes a whole number from %2 to %3, not \"%4\".")
                   .arg(nameOf(option))
                   .arg(range.lowest)
                   .arg(range.highest)
                   .arg(value);
    return false;
}

// Each reader below takes the value given to option into line, or says why
// it will not do.

bool readSides(const QCommandLineOption& option, const QString& value, CommandLine* line,
               QString* problem)
{
    // The limits here are the ones usageText prints, so the help and the check agree.
    return readWholeNumber(option, value, ringLimits::sides, &line->sides, problem);
}

bool readTwist(const QCommandLineOption& option, const QString& value, CommandLine* line,
               QString* problem)
{
    return readWholeNumber(option, value, ringLimits::twist, &line->twist, problem);
}

bool readExportSteps(const QCommandLineOption& option, const QString& value, CommandLine* line,
                     QString* problem)
{
    // combinationProblem has already refused this option without --export, so the value read here
    // always belongs to an export.
    return readWholeNumber(option, value, ringLimits::exportSteps, &line->exportSteps, problem);
}

bool readExportSize(const QCommandLineOption&, const QString& value, CommandLine* line,
                    QString* problem)
{
    bool ok = false;
    const double mm = value.toDouble(&ok);
    if (ok && std::isfinite(mm) && ringLimits::exportWidth.holds(mm)) {
        line->exportSize = mm;
        return true;
    }
    *problem = Text::tr("--export-size takes millimetres from %1 to %2, not \"%3\".")
                   .arg(ringLimits::exportWidth.lowest)
                   .arg(ringLimits::exportWidth.highest)
                   .arg(value);
    return false;
}

// "WxH" with each side from 1 to largestSnapshotSide, or a reason.
bool readPictureSize(const QCommandLineOption&, const QString& value, CommandLine* line,
                     QString* problem)
{
    // At most five digits a side keep both toInt calls below from overflowing: the largest they
    // can meet is 99999. The expression is static, so it is built once.
    static const QRegularExpression shape(QStringLiteral("^([0-9]{1,5})x([0-9]{1,5})$"));
    const QRegularExpressionMatch match = shape.match(value);
    if (match.hasMatch()) {
        const int w = match.captured(1).toInt();
        const int h = match.captured(2).toInt();
        // The shape alone lets "0x100" and "9000x100" through; the first fails on its width of 0,
        // the second because 9000 is above 8192. "640x480" passes and becomes QSize(640, 480).
        if (w >= 1 && h >= 1 && w <= largestSnapshotSide && h <= largestSnapshotSide) {
            line->snapshotSize = QSize(w, h);
            return true;
        }
    }
    *problem = Text::tr("--size takes WIDTHxHEIGHT in pixels, each 1 to %1, not \"%2\".")
                   .arg(largestSnapshotSide)
                   .arg(value);
    return false;
}

bool readSnapshotFile(const QCommandLineOption&, const QString& file, CommandLine* line,
                      QString* problem)
{
    // The file and format are stored before the format is judged. That does no harm on failure,
    // because parseCommandLine then returns a fresh CommandLine from refused and drops this one.
    // An empty format stands for a suffix that cannot be written.
    line->snapshotFile = file;
    line->snapshotFormat = snapshotFormatForPath(file);
    if (!line->snapshotFormat.isEmpty())
        return true;
    *problem = Text::tr("--snapshot writes .png, .jpg, .jpeg or .bmp files, not \"%1\".").arg(file);
    return false;
}

bool readExportFile(const QCommandLineOption&, const QString& file, CommandLine* line,
                    QString* problem)
{
    line->exportFile = file;
    // The suffix must name a format even when --export-format is given as well; that option can
    // then only choose among the formats that share the suffix. The format set here stands unless
    // readFormatName replaces it.
    if (const std::optional<SolidFormat> bySuffix = solidFormatForPath(file)) {
        line->exportFormat = *bySuffix;
        return true;
    }
    *problem =
        Text::tr("--export writes %1 files, not \"%2\".").arg(alternatives(exportSuffixes()), file);
    return false;
}

// The format --export-format names, which must write files of the export
// file's suffix.
bool readFormatName(const QCommandLineOption&, const QString& value, CommandLine* line,
                    QString* problem)
{
    // Needs line->exportFile to be filled already. combinationProblem makes sure that --export was
    // given, and the order of the readers in valueProblem that its file was read before this.
    const std::optional<SolidFormat> named = exportFormatNamed(value);
    if (!named) {
        *problem = Text::tr("--export-format takes %1, not \"%2\".")
                       .arg(alternatives(exportFormatNames()), value);
        return false;
    }
    // A path that comes back unchanged already has the suffix this format writes. If it would be
    // altered, the name and the format disagree, and the user is told rather than having the file
    // renamed.
    if (withSolidFormatSuffix(line->exportFile, *named) != line->exportFile) {
        *problem = Text::tr("--export-format %1 writes .%2 files, not \"%3\".")
                       .arg(value, solidFormatSuffix(*named), line->exportFile);
        return false;
    }
    line->exportFormat = *named;
    return true;
}

bool readAnimation(const QCommandLineOption& option, const QString& value, CommandLine* line,
                   QString* problem)
{
    // Only the range is checked, because no model has been read yet.
    return readWholeNumber(option, value, animationNumbers, &line->animation, problem);
}

// The file goes into modelFile, the same field a positional model uses, so parseCommandLine must
// not fill that field again for this run. Nothing is refused here; the unused parameters keep the
// signature that the table in valueProblem calls for.
bool readInfoFile(const QCommandLineOption&, const QString& file, CommandLine* line, QString*)
{
    line->modelFile = file;
    return true;
}

// Each view option given, read into line by its row: a flag as set, a
// value as the row reads it. The reason a value will not do, else nothing.
QString viewOptionProblem(const QCommandLineParser& parser, const Options& options,
                          CommandLine* line)
{
    const std::span<const ViewOptionRow> rows = viewOptionRows();
    // Relies on options.viewOptions having been built from this same table: the index is the only
    // link between a declared option and the row that reads it.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const QCommandLineOption& option = options.viewOptions[i];
        if (!parser.isSet(option))
            continue;
        // A flag has no value to ask the parser for, so the row's reader gets the text "true" in
        // its place.
        const QString value = rows[i].valueName ? parser.value(option) : QStringLiteral("true");
        if (!rows[i].read(value, &line->view))
            return optionProblem(rows[i], value);
        // Noted only once the value was read, and only for options really given. A value that
        // equals the start value is still listed, which is how it can be told from an option left
        // out.
        line->viewOptionsGiven << QLatin1String(rows[i].name);
    }
    return {};
}

// The last step: each value given, read into line. The reason a value will
// not do, else nothing.
QString valueProblem(const QCommandLineParser& parser, const Options& options, CommandLine* line)
{
    using Reader = bool (*)(const QCommandLineOption&, const QString&, CommandLine*, QString*);
    // In the order their reasons come; --export's file before the format
    // that must agree with its suffix.
    const std::pair<const QCommandLineOption*, Reader> readers[] = {
        {&options.sides, readSides},           {&options.twist, readTwist},
        {&options.snapshot, readSnapshotFile}, {&options.pictureSize, readPictureSize},
        {&options.exportFile, readExportFile}, {&options.exportFormat, readFormatName},
        {&options.exportSize, readExportSize}, {&options.exportSteps, readExportSteps},
        {&options.info, readInfoFile},         {&options.animation, readAnimation},
    };
    // Filled by the reader that fails; it stays empty as long as they succeed.
    QString problem;
    // Readers run only for options that were given, so the others keep the start values
    // CommandLine sets. A new option with a value needs its own entry in the table above, or it
    // would be accepted and then ignored.
    for (const auto& [option, read] : readers)
        if (parser.isSet(*option) && !read(*option, parser.value(*option), line, &problem))
            return problem;
    return viewOptionProblem(parser, options, line);
}

// The order decides when several are given: "--help --export ring.stl" shows the help. For --info,
// --export and --snapshot it decides nothing in the end, since combinationProblem refuses them
// together. With none of them set, the window opens.
CommandLine::Action actionAsked(const QCommandLineParser& parser, const Options& options)
{
    if (parser.isSet(options.help))
        return CommandLine::help;
    if (parser.isSet(options.version))
        return CommandLine::version;
    if (parser.isSet(options.info))
        return CommandLine::info;
    if (parser.isSet(options.exportFile))
        return CommandLine::exportRing;
    if (parser.isSet(options.snapshot))
        return CommandLine::snapshot;
    return CommandLine::run;
}

// Starts from a new CommandLine, so values read before the failure do not reach the caller; beside
// the action and the reason there are only start values.
CommandLine refused(const QString& problem)
{
    CommandLine line;
    line.action = CommandLine::error;
    line.problem = problem;
    return line;
}

// The reason to refuse the first argument after the program's name whose
// bytes do not come back from the text they are read as, else nothing.
QString undecodableArgumentProblem(const QByteArrayList& arguments)
{
    // Starts at 1 because the program's own name is not the user's to correct here.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QByteArray& raw = arguments[i];
        const QString name = QFile::decodeName(raw);
        // Decoding does not report a failure, so the text is turned back into bytes and compared.
        // In UTF-8 a lone byte FF is read as U+FFFD, which goes back as the three bytes EF BF BD,
        // and the difference shows.
        if (QFile::encodeName(name) != raw)
            return Text::tr("The name \"%1\" holds bytes that are not text in the system's "
                            "encoding; rename the file.")
                .arg(name);
    }
    return {};
}

} // namespace

// Takes the toolkit's options for unknown ones, so they have to be removed beforehand, as
// parseMainArguments does.
CommandLine parseCommandLine(const QStringList& arguments)
{
    const Options options;
    QCommandLineParser parser;
    options.declareTo(parser);
    // Comes before the action is looked at, so "--help --bogus" is refused, not answered with the
    // help. The steps below may then count on known options, each given once.
    if (const QString problem = argumentsProblem(parser, options, arguments); !problem.isEmpty())
        return refused(problem);

    CommandLine line;
    line.action = actionAsked(parser, options);
    // The usage and the version need nothing else to be right.
    if (line.action == CommandLine::help || line.action == CommandLine::version)
        return line;
    // Must come before the values are read: readFormatName depends on --export being there, and a
    // misplaced option is better reported as such than by its value.
    if (const QString problem = combinationProblem(parser, options); !problem.isEmpty())
        return refused(problem);
    if (const QString problem = valueProblem(parser, options, &line); !problem.isEmpty())
        return refused(problem);
    // For --info the reader has already stored the file and there are no positional arguments, so
    // this would empty the name again. In the other runs value(0) gives an empty string when no
    // model was named, which stands for the start-up model.
    if (line.action != CommandLine::info)
        line.modelFile = parser.positionalArguments().value(0);
    // Flags carry no value that could be wrong, so they are simply copied after the last step that
    // can refuse.
    line.frameModel = parser.isSet(options.frameModel);
    line.hideRing = parser.isSet(options.hideRing);
    line.verbose = parser.isSet(options.verbose);
    return line;
}

// Walks the arguments once and copies what is not the toolkit's. From "sarvell -platform offscreen
// --sides 5" remains "sarvell --sides 5". Names it does not know are kept, so that a misspelt
// option is still reported by the parser.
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
    // These take no value, so the argument after them is kept and judged by itself.
    static const QStringList alone{"reverse", "nograb", "dograb", "sync", "widgetcount"};
    QStringList rest;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // The program's name is kept even if it begins with a dash, and so are model files and
        // values, which do not begin with one.
        if (i == 0 || !argument.startsWith(QLatin1Char('-')) || argument == QLatin1String("--")) {
            rest << argument;
            // What follows "--" is no option, even if it looks like one, so it is copied unread. A
            // model file called "-style" can be named this way.
            if (argument == QLatin1String("--") && i > 0) {
                rest += arguments.mid(i + 1);
                break;
            }
            continue;
        }
        // One dash or two are taken off, so "-platform" and "--platform" are both recognised.
        QString name = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
        // In "-platform=offscreen" the value is part of the argument. Without this the next
        // argument would be dropped as the value, and with it perhaps the model's name.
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
    // Taken from a default CommandLine, so the size in the help follows the one really used when
    // --size is not given.
    const QSize start = CommandLine{}.snapshotSize;
    // Each arg call fills the lowest number still open, so the calls below must stay in the order
    // of the numbers, not of the places in the text: %18 stands near the top but is filled by the
    // eighteenth call. A new place in the middle means renumbering those after it, in translations
    // as well.
    return Text::tr(
               "Usage: sarvell [options] [MODEL]\n"
               "       sarvell --snapshot FILE [--size WxH] [--sides N] [--twist N]\n"
               "               [--frame-model] [--hide-ring] [view options] [MODEL]\n"
               "       sarvell --export FILE [--sides N] [--twist N] [--export-size MM]\n"
               "               [--export-steps N] [--export-format FORMAT]\n"
               "       sarvell --info MODEL\n"
               "A viewer of a twisted ring with an animated 3D model inside it.\n"
               "\n"
               "Arguments:\n"
               "  MODEL               a model to play in the ring, fitted into its hole, told\n"
               "                      by its suffix, else by its content:\n"
               "                      %18\n"
               "\n"
               "Options:\n"
               "  -h, --help          show this text and end\n"
               "  -v, --version       show the version and end\n"
               "  --sides N           the ring's profile has N sides, %1 to %2 (%3)\n"
               "  --twist N           it turns by N sides round the ring, %4 to %5 (%6)\n"
               "  --frame-model       move the camera so that the model fills the view\n"
               "  --hide-ring         show the model alone, without the ring\n"
               "  --animation N       play the model's Nth animation, counted from 1 as\n"
               "                      View > Animation lists them (1)\n"
               "  --verbose           with a model refused, say also what its reader's\n"
               "                      library said of it\n"
               "\n"
               "View, in the window and --snapshot alike:\n"
               "%19"
               "\n"
               "Snapshot, export and information, with no window and no display needed:\n"
               "  --snapshot FILE     draw the window's first frame to FILE and end;\n"
               "                      .png, .jpg or .bmp\n"
               "  --size WxH          its size in pixels, each side 1 to %7 (%8x%9)\n"
               "  --export FILE       write the ring as a closed solid to FILE and end;\n"
               "                      %10 (binary STL and PLY); it lies\n"
               "                      flat, its axis along z, on z = 0\n"
               "  --export-size MM    the width it stands on in millimetres, %11 to %12 (%13)\n"
               "  --export-steps N    steps of the sweep round the ring, %14 to %15 (%16)\n"
               "  --export-format F   %17 (by FILE's suffix; .stl\n"
               "                      is binary unless ascii-stl is given)\n"
               "  --info MODEL        print what MODEL holds as one JSON object and end:\n"
               "                      its format, meshes, faces, vertices, materials,\n"
               "                      texture maps, animations and box\n")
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
        .arg(alternatives(exportFormatNames()))
        .arg(brokenIntoLines(importFormatChoices(), 22, 79))
        .arg(viewOptionsUsage());
}

QString versionText()
{
    // SARVELL_VERSION has to be a string literal, because QStringLiteral builds its string at
    // compile time.
    return QStringLiteral("Sarvell %1\n").arg(QStringLiteral(SARVELL_VERSION));
}

CommandLine parseMainArguments(const QByteArrayList& arguments)
{
    // Judged on the raw bytes, before decoding replaces the stray ones. The toolkit's options are
    // still among the arguments, so their values are checked too.
    if (const QString problem = undecodableArgumentProblem(arguments); !problem.isEmpty())
        return refused(problem);
    QStringList texts;
    for (const QByteArray& argument : arguments)
        texts << QFile::decodeName(argument);
    return parseCommandLine(withoutToolkitOptions(texts));
}
