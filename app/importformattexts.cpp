/*
 * Builds each text afresh from importFormats() on every call, so the table's order is the order
 * shown and a change of language takes effect at the next call. Names and suffixes are gathered
 * into lists first, then joined by allOf or alternatives. brokenIntoLines works on finished text
 * and keeps together the "name (suffixes)" shape that choiceOf gives.
 */
#include "importformattexts.h"

#include "exportformats.h"

#include <QCoreApplication>

namespace
{

QString translated(const char* text)
{
    return QCoreApplication::translate(importFormatContext, text);
}

// "*.gltf *.glb"
QString patternsOf(const ImportFormat& format)
{
    QStringList patterns;
    for (const std::string& suffix : format.suffixes)
        patterns << QStringLiteral("*.") + QString::fromStdString(suffix);
    return patterns.join(QLatin1Char(' '));
}

// "glTF (.gltf, .glb)", or "STL" for a format whose one suffix is its name.
QString choiceOf(const ImportFormat& format)
{
    const QString name = QString::fromUtf8(format.name);
    // Only the name is lowered, so a suffix written in capitals in the table would never match and
    // would be listed.
    if (format.suffixes.size() == 1 && name.toLower() == QString::fromStdString(format.suffixes[0]))
        return name;
    QStringList suffixes;
    for (const std::string& suffix : format.suffixes)
        suffixes << QLatin1Char('.') + QString::fromStdString(suffix);
    return QStringLiteral("%1 (%2)").arg(name, suffixes.join(QLatin1String(", ")));
}

// text's words, a parenthesis counting as one with the word before it:
// "3DS,", ..., "glTF (.gltf, .glb),", ...
QStringList unbrokenWords(const QString& text)
{
    QStringList words;
    bool open = false;
    // Runs of spaces collapse to one; a line break already in text stays inside its word and
    // counts towards the width.
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (open || (word.startsWith(QLatin1Char('(')) && !words.isEmpty()))
            words.last() += QLatin1Char(' ') + word;
        else
            words << word;
        // Counted over the whole joined word: "glTF (.gltf," is still open, so ".glb)," joins it
        // and closes it. A parenthesis never closed draws in all the words that follow.
        open = words.last().count(QLatin1Char('(')) > words.last().count(QLatin1Char(')'));
    }
    return words;
}

} // namespace

QStringList openDialogFilters()
{
    QStringList every;
    QStringList filters;
    for (const ImportFormat& format : importFormats()) {
        every << patternsOf(format);
        filters << QStringLiteral("%1 (%2)").arg(translated(format.filterLabel),
                                                 patternsOf(format));
    }
    // Put first only now, since the joint pattern is complete only after the loop.
    filters.prepend(QCoreApplication::translate("ImportFormat", "3D models (%1)")
                        .arg(every.join(QLatin1Char(' '))));
    filters << QCoreApplication::translate("ImportFormat", "All files (*)");
    return filters;
}

QStringList importFormatNames(const std::function<bool(const ImportFormat&)>& which)
{
    QStringList names;
    for (const ImportFormat& format : importFormats())
        if (!which || which(format))
            names << QString::fromUtf8(format.name);
    return names;
}

QString importFormatChoices()
{
    QStringList choices;
    for (const ImportFormat& format : importFormats())
        choices << choiceOf(format);
    return alternatives(choices);
}

QString importFormatsReadBy(ModelReader reader)
{
    return allOf(importFormatNames([reader](const ImportFormat& f) { return f.reader == reader; }));
}

QString importFormatsStanding(UpAxisDefault up)
{
    return allOf(importFormatNames([up](const ImportFormat& f) { return f.up == up; }));
}

QString allOf(const QStringList& items)
{
    // Also keeps last() below from being called on an empty list, which gives an empty string
    // here.
    if (items.size() < 2)
        return items.join(QString());
    return QCoreApplication::translate("ImportFormat", "%1 and %2")
        .arg(items.mid(0, items.size() - 1).join(QLatin1String(", ")), items.last());
}

QString brokenIntoLines(const QString& text, int indent, int width)
{
    const QString margin(indent, QLatin1Char(' '));
    QString done;
    QString line;
    for (const QString& word : unbrokenWords(text)) {
        // With indent 4, width 20 and 10 characters in line, a word of 5 fits (4 + 10 + 1 + 5 =
        // 20) and one of 6 breaks. An empty line takes any word, so an overlong one leaves no
        // blank line before it.
        if (!line.isEmpty() && indent + line.size() + 1 + word.size() > width) {
            done += line + QLatin1Char('\n') + margin;
            line.clear();
        }
        line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
    }
    return done + line;
}
