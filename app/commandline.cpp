#include "commandline.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#ifndef SARVELL_VERSION
#define SARVELL_VERSION "unknown"
#endif

namespace
{

QString tr(const char* text)
{
    return QCoreApplication::translate("CommandLine", text);
}

} // namespace

CommandLine parseCommandLine(const QStringList& arguments)
{
    QCommandLineParser parser;
    const QCommandLineOption helpOption(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption versionOption(
        QStringList{QStringLiteral("v"), QStringLiteral("version")});
    parser.addOption(helpOption);
    parser.addOption(versionOption);
    parser.addPositionalArgument(QStringLiteral("model"), QString());

    CommandLine line;
    if (!parser.parse(arguments)) {
        line.action = CommandLine::error;
        line.problem = parser.errorText();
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
        line.problem = tr("One model file at most, not %1.").arg(files.size());
        return line;
    }
    if (!files.isEmpty())
        line.modelFile = files.first();
    return line;
}

bool asksForHelpOrVersion(const QStringList& arguments)
{
    for (const QString& argument : arguments.mid(1))
        if (argument == QLatin1String("-h") || argument == QLatin1String("--help") ||
            argument == QLatin1String("-v") || argument == QLatin1String("--version"))
            return true;
    return false;
}

QString usageText()
{
    return tr("Usage: sarvell [options] [model.3ds]\n"
              "A viewer of a twisted ring with an animated 3DS model inside it.\n"
              "\n"
              "Arguments:\n"
              "  model.3ds       a 3DS model to play in the ring, fitted into its hole\n"
              "\n"
              "Options:\n"
              "  -h, --help      show this text and end\n"
              "  -v, --version   show the version and end\n");
}

QString versionText()
{
    return QStringLiteral("Sarvell %1\n").arg(QStringLiteral(SARVELL_VERSION));
}
