#pragma once

#include "importformats.h"

#include <QString>
#include <QStringList>

#include <functional>

// What the window, the command line and the help say of the formats a model
// opens in, all made from importFormats, in the user's language.

// The Open dialog's filters: every format's files together, then each
// format's, then all files.
QStringList openDialogFilters();

// The names of the formats which picks (every one without it), in the
// table's order: "3DS", "OBJ", ...
QStringList importFormatNames(const std::function<bool(const ImportFormat&)>& which = {});

// Every format by name, with its suffixes where the name does not say
// them: "3DS, OBJ, ..., glTF (.gltf, .glb), COLLADA (.dae, .zae) or FBX".
QString importFormatChoices();

// text broken between its words into lines of at most width characters (a
// longer word stands alone; a parenthesis is one word with the word before
// it), each line after the first indented by indent, for text that starts
// at that column.
QString brokenIntoLines(const QString& text, int indent, int width);

// The formats read so, or standing so, by name: "OBJ, STL, ... and FBX".
QString importFormatsReadBy(ModelReader reader);
QString importFormatsStanding(UpAxisDefault up);

// "a, b and c", in the user's language.
QString allOf(const QStringList& items);
