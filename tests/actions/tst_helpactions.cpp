#include "actiontests.h"
#include "formatmentions.h"
#include "importformats.h"
#include "mainform.h"
#include "modalcloser.h"
#include "windows.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

namespace
{

// A menu text as it reads on screen: the mnemonic marks dropped.
QString withoutMnemonics(QString text)
{
    text.replace(QLatin1String("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    return text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
}

struct MenuEntry {
    QString name;     // "File → Open...": the menus' titles and the entry's text
    QString shortcut; // as the menu shows it; empty when there is none
};

// Every entry of menu, named under path; a submenu is one entry, as its
// items are the choices of one setting.
void collectEntries(const QMenu* menu, const QString& path, QList<MenuEntry>& entries)
{
    for (const QAction* a : menu->actions())
        if (!a->isSeparator())
            entries.append({path + QStringLiteral(" \u2192 ") + withoutMnemonics(a->text()),
                            a->shortcut().toString(QKeySequence::NativeText)});
}

QString cellText(const QTextTableCell& cell)
{
    QTextCursor cursor = cell.firstCursorPosition();
    cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
    return cursor.selectedText().trimmed();
}

// The first two cells of every row of the tables in document.
QList<MenuEntry> tableRows(const QTextDocument* document)
{
    QList<MenuEntry> rows;
    for (QTextFrame* frame : document->rootFrame()->childFrames())
        if (auto* table = qobject_cast<QTextTable*>(frame))
            for (int row = 0; row < table->rows(); ++row)
                rows.append({cellText(table->cellAt(row, 0)),
                             table->columns() > 1 ? cellText(table->cellAt(row, 1)) : QString()});
    return rows;
}

} // namespace

// Help -> Contents, Index and About: the help window, its command table
// against the menus, and the About box.
class TestHelpActions : public QObject
{
    Q_OBJECT

private slots:
    void help();
    void helpHasARowForEveryMenuEntry();
    void helpContentsAndIndexScrollApart();
    void about();
    void helpAndAboutNameEveryFormat_data();
    void helpAndAboutNameEveryFormat();
};

void TestHelpActions::help()
{
    MainForm window;
    QVERIFY(showAndActivate(window));
    window.helpContentsAction->trigger();
    const QList<QTextBrowser*> browsers = window.findChildren<QTextBrowser*>();
    QCOMPARE(browsers.size(), 1);
    QTextBrowser* help = browsers.first();
    QTRY_VERIFY(help->isVisible());
    QVERIFY(help->isWindow());
    const QString text = help->toPlainText();
    for (const char* word :
         {"SideNum", "Twist", "any mouse button", "Ctrl+N", "Ctrl+O", "Ctrl+S", "Ctrl+P", "Save As",
          "Exit", "About", "PNG, JPEG or BMP", "not protected", "symbolic link"})
        QVERIFY2(text.contains(QLatin1String(word)), word);

    help->close();
    window.helpIndexAction->trigger();
    QCOMPARE(window.findChildren<QTextBrowser*>().size(), 1); // the same window again
    QTRY_VERIFY(help->isVisible());
}

// The command table of the help has one row for each entry of the window's
// menus, named as the menus name it, with the shortcut the entry has, and no
// row for anything the menus do not hold.
void TestHelpActions::helpHasARowForEveryMenuEntry()
{
    MainForm window;
    QList<MenuEntry> entries;
    for (const QAction* top : window.MenuBar->actions())
        if (top->menu())
            collectEntries(top->menu(), withoutMnemonics(top->text()), entries);
    QVERIFY(entries.size() >= 10);

    window.helpContentsAction->trigger();
    auto* help = window.findChild<QTextBrowser*>();
    QVERIFY(help);
    const QList<MenuEntry> rows = tableRows(help->document());
    QStringList rowNames;
    for (const MenuEntry& row : rows)
        rowNames << row.name;

    for (const MenuEntry& entry : entries) {
        QVERIFY2(
            rowNames.count(entry.name) == 1,
            qPrintable(entry.name + QStringLiteral(" in %1 rows").arg(rowNames.count(entry.name))));
        QCOMPARE(rows[rowNames.indexOf(entry.name)].shortcut, entry.shortcut);
    }
    QStringList entryNames;
    for (const MenuEntry& entry : entries)
        entryNames << entry.name;
    for (const QString& row : rowNames)
        QVERIFY2(entryNames.contains(row), qPrintable(row + QStringLiteral(" is in no menu")));
}

// On a help window shorter than its page, Contents shows the top of the
// page and Index the index, each out of sight of the other.
void TestHelpActions::helpContentsAndIndexScrollApart()
{
    MainForm window;
    QVERIFY(showAndActivate(window));
    window.helpContentsAction->trigger();
    auto* help = window.findChild<QTextBrowser*>();
    QVERIFY(help);
    QTRY_VERIFY(help->isVisible());
    help->resize(help->width(), 240);
    QScrollBar* bar = help->verticalScrollBar();
    QTRY_VERIFY(bar->maximum() > 0);

    const auto headingPlace = [help](const QString& text) {
        QTextBlock block = help->document()->begin();
        while (block.isValid() && block.text() != text)
            block = block.next();
        return block.isValid() ? help->document()->documentLayout()->blockBoundingRect(block)
                               : QRectF();
    };
    const auto shown = [help, bar](const QRectF& place) {
        return !place.isNull() && place.top() >= bar->value() - 1 &&
               place.bottom() <= bar->value() + help->viewport()->height();
    };
    const QRectF top = headingPlace(QStringLiteral("Sarvell"));
    const QRectF index = headingPlace(QStringLiteral("Index"));
    QVERIFY(!top.isNull() && !index.isNull());

    window.helpContentsAction->trigger();
    QTRY_VERIFY(shown(top));
    QVERIFY(!shown(index));
    const int contentsAt = bar->value();

    window.helpIndexAction->trigger();
    QTRY_VERIFY(shown(index));
    QVERIFY(!shown(top));
    QVERIFY(bar->value() > contentsAt);

    window.helpContentsAction->trigger();
    QTRY_VERIFY(shown(top));
    QCOMPARE(bar->value(), contentsAt);
}

void TestHelpActions::about()
{
    MainForm window;
    QVERIFY(showAndActivate(window));
    ModalCloser closer;
    window.helpAboutAction->trigger();
    QCOMPARE(closer.seen.size(), 1);
    QVERIFY(closer.seen[0].text.contains("Sarvell"));
    QVERIFY(closer.seen[0].text.contains(QRegularExpression("\\d+\\.\\d+")));
}

void TestHelpActions::helpAndAboutNameEveryFormat_data()
{
    addRowForEachImportFormat();
}

// The help's Model formats, its File -> Open entry and the About box name
// each format of the table; the help says which way is up in it and
// whether the reader program reads it, as the table has it.
void TestHelpActions::helpAndAboutNameEveryFormat()
{
    QFETCH(int, row);
    const ImportFormat& format = importFormats()[row];
    const QString name = QString::fromUtf8(format.name);
    MainForm window;
    QVERIFY(showAndActivate(window));
    window.helpContentsAction->trigger();
    auto* help = window.findChild<QTextBrowser*>();
    QVERIFY(help);

    QString formats; // the section's paragraphs, one a line
    QTextBlock block = help->document()->begin();
    while (block.isValid() && block.text() != QLatin1String("Model formats"))
        block = block.next();
    for (block = block.next(); block.isValid() && block.blockFormat().headingLevel() == 0;
         block = block.next())
        formats += block.text() + QLatin1Char('\n');
    QCOMPARE(whatTextMisses(formats, format), QString());

    const QRegularExpression standing(
        QStringLiteral("\\n[^\\n]*?([^.]*) models are taken as z up, (.*) as y up; (.*) say "));
    const QRegularExpressionMatch up = standing.match(QLatin1Char('\n') + formats);
    QVERIFY2(up.hasMatch(), qPrintable(formats));
    const int column = format.up == UpAxisDefault::z ? 1 : format.up == UpAxisDefault::y ? 2 : 3;
    for (int c = 1; c <= 3; ++c)
        QVERIFY2(namesWord(up.captured(c), name) == (c == column), qPrintable(up.captured(0)));
    const QString readBy =
        QRegularExpression(QStringLiteral("(.*) models are read by a program of their own"))
            .match(formats)
            .captured(1);
    QVERIFY(!readBy.isEmpty());
    QCOMPARE(namesWord(readBy, name), format.reader == ModelReader::readerProcess);

    const QString open =
        QRegularExpression(QStringLiteral("Plays another model inside the ring \\(([^;]*);"))
            .match(help->toPlainText())
            .captured(1);
    QCOMPARE(whatTextMisses(open, format), QString());

    ModalCloser closer;
    window.helpAboutAction->trigger();
    QCOMPARE(closer.seen.size(), 1);
    QVERIFY2(namesWord(closer.seen[0].text, name), qPrintable(closer.seen[0].text));
}

int main(int argc, char** argv)
{
    return runActionTests<TestHelpActions>(argc, argv);
}

#include "tst_helpactions.moc"
