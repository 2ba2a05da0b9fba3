#pragma once

#include "importformats.h"

#include <QRegularExpression>
#include <QString>
#include <QTest>

// How a text that says what opens names an import format, for the tests
// that check such texts against the table. Needs the model library, which
// every test that includes it links.

// Whether text holds word whole: not inside a longer word or a suffix.
inline bool namesWord(const QString& text, const QString& word)
{
    const QRegularExpression whole(
        QStringLiteral("(?<![\\w.])%1(?!\\w)").arg(QRegularExpression::escape(word)));
    return text.contains(whole);
}

// What text leaves out of format: its name, or the first of its suffixes,
// with their dots, that text does not give (one that the name says, as
// "STL" says .stl, need not be given). Empty when text names it all.
inline QString whatTextMisses(const QString& text, const ImportFormat& format)
{
    const QString name = QString::fromUtf8(format.name);
    if (!namesWord(text, name))
        return name;
    for (const std::string& s : format.suffixes) {
        const QString suffix = QString::fromStdString(s);
        const bool saidByName =
            format.suffixes.size() == 1 && name.compare(suffix, Qt::CaseInsensitive) == 0;
        if (!saidByName && !text.contains(QLatin1Char('.') + suffix))
            return QLatin1Char('.') + suffix;
    }
    return {};
}

// A row for each format, named by it, whose column "row" is its index in
// importFormats.
inline void addRowForEachImportFormat()
{
    QTest::addColumn<int>("row");
    for (std::size_t i = 0; i < importFormats().size(); ++i)
        QTest::newRow(importFormats()[i].name) << int(i);
}
