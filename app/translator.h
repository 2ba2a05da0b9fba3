#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The viewer's texts are English; a translation replaces them for one
// language.
struct Translation {
    QString language; // as the user asked for it, "de_AT", not the file's "de"
    QString file;     // the viewer's .qm file for it
};

// The translation for the first of languages (most wanted first, as
// QLocale::uiLanguages() lists them) that folder holds a file for, a
// regional one ("sarvell_fr_CA.qm") before the language's own
// ("sarvell_fr.qm"). None when an English one, or "C", comes before any
// with a translation, or when none has one.
std::optional<Translation> chooseTranslation(const QStringList& languages, const QString& folder);

// Where the viewer's translations are installed: translations in its data
// folder.
QString translationsDirectory();

// Installs on the application, which must exist, the viewer's translation
// for the user's languages (which follow LANGUAGE, LC_ALL, LC_MESSAGES and
// LANG) and Qt's own for the same language, for the standard buttons and
// dialogs, and has the model player's reasons go through them. English,
// nothing installed, when the viewer has no translation the user asked for.
// Returns what was installed. A QCoreApplication will do: no display is
// needed.
std::optional<Translation> installTranslations();
