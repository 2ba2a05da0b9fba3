#include "translator.h"

#include "datafiles.h"
#include "reasontext.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <algorithm>

namespace
{

bool isEnglish(const QString& language)
{
    return language == QLatin1String("C") || language == QLatin1String("POSIX") ||
           language.section(QLatin1Char('_'), 0, 0) == QLatin1String("en");
}

// The viewer's file for language, or for the language it is a variant of:
// "de_AT" falls back to "de".
QString translationFile(QString language, const QString& folder)
{
    while (!language.isEmpty()) {
        const QString file =
            folder + QStringLiteral("/sarvell_") + language + QStringLiteral(".qm");
        if (QFileInfo(file).isFile())
            return file;
        language.truncate(std::max<qsizetype>(language.lastIndexOf(QLatin1Char('_')), 0));
    }
    return {};
}

// A translator the application owns, loaded from file; false when it cannot
// be read.
bool installFile(const QString& file, const QString& directory = QString())
{
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(file, directory) && QCoreApplication::installTranslator(translator))
        return true;
    delete translator;
    return false;
}

} // namespace

std::optional<Translation> chooseTranslation(const QStringList& languages, const QString& folder)
{
    for (QString language : languages) {
        // uiLanguages() writes "de-DE", file names "de_DE".
        language.replace(QLatin1Char('-'), QLatin1Char('_'));
        if (isEnglish(language))
            return std::nullopt;
        const QString file = translationFile(language, folder);
        if (!file.isEmpty())
            return Translation{language, file};
    }
    return std::nullopt;
}

QString translationsDirectory()
{
    return installedDataDirectory() + QStringLiteral("/translations");
}

std::optional<Translation> installTranslations()
{
    // The model player's reasons for refusing a file, through the same
    // translators.
    setReasonTranslator([](const char* context, const char* text) {
        return QCoreApplication::translate(context, text).toStdString();
    });
    setCountWriter({});
    const std::optional<Translation> chosen =
        chooseTranslation(QLocale::system().uiLanguages(), translationsDirectory());
    if (!chosen || !installFile(chosen->file))
        return std::nullopt;
    // Counts in the reasons as the language writes them: "68.697" in
    // German, where "68,697" would read as a fraction.
    setCountWriter([locale = QLocale(chosen->language)](std::uint64_t count) {
        return locale.toString(qulonglong(count)).toStdString();
    });
    // Qt's own translations are optional: without them its buttons stay
    // English. QTranslator::load falls back from "qtbase_de_AT" to
    // "qtbase_de" itself.
    installFile(QStringLiteral("qtbase_") + chosen->language,
                QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    return chosen;
}
