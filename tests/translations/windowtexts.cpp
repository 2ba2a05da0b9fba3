/*
 * Records the texts of a window or a dialog as JSON and compares the record of one language with
 * the English one. As a record holds only values, the two windows need not exist at the same time.
 * Entries are paired by position, so both records must come from windows built alike, and a list
 * whose length differs is reported instead of compared. The comparing functions all append to one
 * list of problems, which is empty when nothing was found. windowTexts() does not record the
 * export dialog: a caller adds the result of dialogTexts() under "exportDialog" to have it
 * compared.
 */
#include "windowtexts.h"

#include "mainform.h"

#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QJsonArray>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTextBrowser>
#include <QToolBar>

namespace
{

// The shortcut is written in its portable form, which does not change with the language, so
// compareMenu() can compare it as a string.
QJsonObject entryTexts(const QAction* action)
{
    return {{QStringLiteral("text"), action->text()},
            {QStringLiteral("iconText"), action->iconText()},
            {QStringLiteral("shortcut"), action->shortcut().toString(QKeySequence::PortableText)}};
}

// The menu under path, then its submenus, each with its entries in order.
void collectMenu(const QString& path, const QList<QAction*>& actions, QJsonArray& menus)
{
    // Separators carry no text and are left out. An entry that opens a submenu stays in, so its
    // own text is checked in the menu that holds it.
    QJsonArray entries;
    for (const QAction* action : actions)
        if (!action->isSeparator())
            entries.append(entryTexts(action));
    menus.append(QJsonObject{{QStringLiteral("path"), path}, {QStringLiteral("entries"), entries}});
    // A second loop, so that a menu is recorded before its submenus. Paths grow from the empty one
    // of the menu bar, as in "/&File" and "/&File/&Recent", with the mnemonic marks left in.
    for (const QAction* action : actions)
        if (action->menu())
            collectMenu(path + QLatin1Char('/') + action->text(), action->menu()->actions(), menus);
}

// Any script's letters count. A text such as "100 %" has none and may be the same in every
// language.
bool hasLetters(const QString& text)
{
    return text.contains(QRegularExpression(QStringLiteral("\\p{L}")));
}

// Drops the ampersand that marks a key, so "&File" gives "File". Of a doubled ampersand, which
// shows as a plain one, the second goes and one stays.
QString withoutMnemonic(QString text)
{
    return text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
}

// A text left as it was in English where the language says it otherwise.
bool leftInEnglish(const QString& english, const QString& translated, const QStringList& sameWords)
{
    // Compared without the marks, because moving the mnemonic is no translation: "&Export" and
    // "E&xport" both read "Export", which is a problem unless sameWords lists "Export".
    const QString words = withoutMnemonic(english);
    return hasLetters(words) && withoutMnemonic(translated) == words && !sameWords.contains(words);
}

// Reports at most one problem for a text. An empty English text passes whatever the other language
// has, since it holds no letters to be left in English.
void checkText(const QString& where, const QString& english, const QString& translated,
               const QStringList& sameWords, QStringList& problems)
{
    if (!english.isEmpty() && translated.isEmpty())
        problems << where + QStringLiteral(": \"%1\" has no text").arg(english);
    else if (leftInEnglish(english, translated, sameWords))
        problems << where + QStringLiteral(": \"%1\" left in English").arg(english);
}

void checkMnemonics(const QString& path, const QJsonArray& entries, QStringList& problems)
{
    QStringList seen;
    for (const QJsonValue& entry : entries) {
        const QString text = entry[QStringLiteral("text")].toString();
        // The key sequence ignores case, so "&Open" and "Cl&ose" both give Alt+O and clash. A text
        // without a mark gives an empty sequence and is passed over.
        const QString key = QKeySequence::mnemonic(text).toString(QKeySequence::PortableText);
        if (key.isEmpty())
            continue;
        if (seen.contains(key))
            problems << QStringLiteral("menu %1: %2 is the mnemonic of two entries, one \"%3\"")
                            .arg(path, key, text);
        seen << key;
    }
}

void compareMenu(const QJsonObject& english, const QJsonObject& translated,
                 const QStringList& sameWords, QStringList& problems)
{
    // The translated path, so that a problem names the menu as it reads in that language.
    const QString path = translated[QStringLiteral("path")].toString();
    const QJsonArray englishEntries = english[QStringLiteral("entries")].toArray();
    const QJsonArray entries = translated[QStringLiteral("entries")].toArray();
    if (entries.size() != englishEntries.size()) {
        problems << QStringLiteral("menu %1 has %2 entries, in English %3")
                        .arg(path)
                        .arg(entries.size())
                        .arg(englishEntries.size());
        // With one entry more or less, the pairs after it would be shifted and each would be
        // reported wrongly.
        return;
    }
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const QJsonObject was = englishEntries[i].toObject();
        const QJsonObject is = entries[i].toObject();
        const QString where = QStringLiteral("menu %1").arg(path);
        // The tool-button text is checked apart from the menu text, as either can be left
        // untranslated alone.
        for (const QString& key : {QStringLiteral("text"), QStringLiteral("iconText")})
            checkText(where, was[key].toString(), is[key].toString(), sameWords, problems);
        if (is[QStringLiteral("shortcut")] != was[QStringLiteral("shortcut")])
            problems << where + QStringLiteral(": \"%1\" has the shortcut \"%2\", not \"%3\"")
                                    .arg(was[QStringLiteral("text")].toString(),
                                         is[QStringLiteral("shortcut")].toString(),
                                         was[QStringLiteral("shortcut")].toString());
    }
    checkMnemonics(path, entries, problems);
}

// The help's command table names every entry of the menus on the menu bar
// as the menus name it: "File → Open...".
void checkHelpNamesEntries(const QJsonObject& texts, QStringList& problems)
{
    const QString page = texts[QStringLiteral("help")][QStringLiteral("page")].toString();
    for (const QJsonValue& menu : texts[QStringLiteral("menus")].toArray()) {
        const QString path = menu[QStringLiteral("path")].toString();
        // One slash means a menu directly on the menu bar. The bar itself has the empty path, and
        // a submenu such as "/&File/&Recent" has two slashes.
        if (path.count(QLatin1Char('/')) != 1)
            continue;
        // "/&File" loses its slash and its mark and gives "File", the form the page uses.
        const QString title = withoutMnemonic(path.mid(1));
        for (const QJsonValue& entry : menu[QStringLiteral("entries")].toArray()) {
            const QString name = title + QStringLiteral(" \u2192 ") +
                                 withoutMnemonic(entry[QStringLiteral("text")].toString());
            if (!page.contains(name))
                problems << QStringLiteral("help: no \"%1\"").arg(name);
        }
    }
}

void compareDialog(const QJsonObject& english, const QJsonObject& translated,
                   const QStringList& sameWords, QStringList& problems)
{
    // Named by the English title, which identifies the dialog even when the translated title is
    // empty.
    const QString where =
        QStringLiteral("dialog \"%1\"").arg(english[QStringLiteral("title")].toString());
    checkText(where, english[QStringLiteral("title")].toString(),
              translated[QStringLiteral("title")].toString(), sameWords, problems);
    const QJsonArray englishTexts = english[QStringLiteral("entries")].toArray();
    const QJsonArray texts = translated[QStringLiteral("entries")].toArray();
    if (texts.size() != englishTexts.size()) {
        problems << where + QStringLiteral(" has %1 texts, in English %2")
                                .arg(texts.size())
                                .arg(englishTexts.size());
        return;
    }
    // Labels, list entries and suffixes are paired by position alone, so a list with an added
    // entry already shows up in the count above.
    for (qsizetype i = 0; i < texts.size(); ++i)
        checkText(where, englishTexts[i][QStringLiteral("text")].toString(),
                  texts[i][QStringLiteral("text")].toString(), sameWords, problems);
    checkMnemonics(where, texts, problems);
}

} // namespace

QJsonObject dialogTexts(const QWidget& dialog)
{
    QJsonArray entries;
    const auto add = [&entries](const QString& text) {
        entries.append(QJsonObject{{QStringLiteral("text"), text}});
    };
    // Children are found at any depth, in an order set by how the dialog was built and not by its
    // texts, so both languages give the same sequence.
    for (const QWidget* child : dialog.findChildren<QWidget*>()) {
        // The buttons in a button box take their texts from Qt's own translations.
        if (qobject_cast<const QDialogButtonBox*>(child->parentWidget()))
            continue;
        // QDoubleSpinBox does not derive from QSpinBox, so each needs its own branch. An empty
        // suffix is recorded as well, which keeps the positions equal. Other widgets add nothing.
        if (const auto* label = qobject_cast<const QLabel*>(child))
            add(label->text());
        else if (const auto* list = qobject_cast<const QComboBox*>(child))
            for (int i = 0; i < list->count(); ++i)
                add(list->itemText(i));
        else if (const auto* box = qobject_cast<const QSpinBox*>(child))
            add(box->suffix());
        else if (const auto* box = qobject_cast<const QDoubleSpinBox*>(child))
            add(box->suffix());
    }
    return {{QStringLiteral("title"), dialog.windowTitle()}, {QStringLiteral("entries"), entries}};
}

QJsonObject windowTexts(const MainForm& window)
{
    QJsonArray menus;
    // The empty path makes the menu bar the first record, with the menu titles as its entries.
    collectMenu(QString(), window.MenuBar->actions(), menus);
    QJsonObject texts{
        {QStringLiteral("windowTitle"), window.windowTitle()},
        {QStringLiteral("labels"),
         QJsonArray{window.textLabel1->text(), window.textLabel2->text()}},
        {QStringLiteral("toolBarTitle"), window.toolBar->windowTitle()},
        {QStringLiteral("menus"), menus},
    };
    // Without a help window the key is left out, and translationProblems() skips the help checks
    // when the English record lacks it.
    if (const auto* help = window.findChild<QTextBrowser*>(QStringLiteral("helpWindow")))
        texts.insert(QStringLiteral("help"),
                     QJsonObject{{QStringLiteral("title"), help->windowTitle()},
                                 {QStringLiteral("page"), help->toPlainText()}});
    return texts;
}

QStringList translationProblems(const QJsonObject& english, const QJsonObject& translated,
                                const QStringList& sameWords)
{
    QStringList problems;
    const QJsonArray englishLabels = english[QStringLiteral("labels")].toArray();
    const QJsonArray labels = translated[QStringLiteral("labels")].toArray();
    // Stops at the shorter list, so a missing label is not read past the end.
    for (qsizetype i = 0; i < englishLabels.size() && i < labels.size(); ++i)
        checkText(QStringLiteral("label"), englishLabels[i].toString(), labels[i].toString(),
                  sameWords, problems);
    checkText(QStringLiteral("tool bar"), english[QStringLiteral("toolBarTitle")].toString(),
              translated[QStringLiteral("toolBarTitle")].toString(), sameWords, problems);
    // The English record decides. If only the translated one lacks the help, its title and page
    // read as empty strings and are reported as such.
    if (english.contains(QStringLiteral("help"))) {
        checkText(QStringLiteral("help window"),
                  english[QStringLiteral("help")][QStringLiteral("title")].toString(),
                  translated[QStringLiteral("help")][QStringLiteral("title")].toString(), sameWords,
                  problems);
        checkHelpNamesEntries(translated, problems);
    }

    if (english.contains(QStringLiteral("exportDialog")))
        compareDialog(english[QStringLiteral("exportDialog")].toObject(),
                      translated[QStringLiteral("exportDialog")].toObject(), sameWords, problems);

    const QJsonArray englishMenus = english[QStringLiteral("menus")].toArray();
    const QJsonArray menus = translated[QStringLiteral("menus")].toArray();
    // Menus are paired by position as well, so with unequal counts none is compared. The problems
    // found so far are returned with this one.
    if (menus.size() != englishMenus.size())
        return problems << QStringLiteral("%1 menus, in English %2")
                               .arg(menus.size())
                               .arg(englishMenus.size());
    for (qsizetype i = 0; i < menus.size(); ++i)
        compareMenu(englishMenus[i].toObject(), menus[i].toObject(), sameWords, problems);
    return problems;
}
