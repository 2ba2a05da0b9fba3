// The window's commands as a user meets them: the help's keys and its
// index, a print that is as sharp as the printer, and the status bar saying
// where Save and Export Ring put their files.
#include "ciglwidget.h"
#include "helpwindow.h"
#include "mainform.h"
#include "modalcloser.h"
#include "outsidetool.h"
#include "pixelcompare.h"
#include "snapshot.h"
#include "testfiles.h"
#include "testfolder.h"
#include "windows.h"

#include <QAction>
#include <QCollator>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <QTranslator>

#include <cmath>

namespace
{

// Prints to a PDF file at a resolution of its choosing instead of asking.
class PrintingForm : public MainForm
{
public:
    QString pdfFile;
    int dotsPerInch = 300;

protected:
    bool askPrinter(QPrinter& printer) override
    {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdfFile);
        printer.setResolution(dotsPerInch);
        return true;
    }
};

// The smallest rectangle holding every pixel of page that is not white.
QRect inkBounds(const QImage& page)
{
    int left = page.width(), top = page.height(), right = -1, bottom = -1;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if ((page.pixel(x, y) & 0xffffff) != 0xffffff) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// Mean of the channels' absolute differences over the two pictures.
double meanDifference(const QImage& a, const QImage& b)
{
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                   std::abs(qBlue(p) - qBlue(q));
        }
    return sum / (3.0 * a.width() * a.height());
}

// Anchor names of the document, and the targets of its links, in order.
void anchorsAndLinks(const QTextDocument* document, QStringList* anchors, QStringList* links,
                     QStringList* linkTexts)
{
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            *anchors += format.anchorNames();
            if (format.isAnchor() && !format.anchorHref().isEmpty()) {
                *links << format.anchorHref();
                *linkTexts << it.fragment().text();
            }
        }
}

// The help's command table as entry -> key, from its first table.
QHash<QString, QString> keysByEntry(const QTextDocument* document)
{
    QHash<QString, QString> keys;
    for (QTextFrame* frame : document->rootFrame()->childFrames()) {
        const auto* table = qobject_cast<QTextTable*>(frame);
        if (!table)
            continue;
        const auto cellText = [table](int row, int column) {
            const QTextTableCell cell = table->cellAt(row, column);
            QTextCursor cursor = cell.firstCursorPosition();
            cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
            return cursor.selectedText();
        };
        for (int row = 0; row < table->rows(); ++row)
            keys.insert(cellText(row, 0), cellText(row, 1));
        break;
    }
    return keys;
}

} // namespace

class TestWindowCommands : public QObject
{
    Q_OBJECT

private slots:
    void helpKeys_data();
    void helpKeys();
    void commandTableShowsTheActionsKeys_data();
    void commandTableShowsTheActionsKeys();
    void indexIsAlphabeticalAndEveryTermLinksToItsPlace();
    void printIsDrawnAtThePrintersResolution();
    void statusBarSaysWhereTheFileWent();
    void frameCounterFollowsTheLanguage();
};

void TestWindowCommands::helpKeys_data()
{
    QTest::addColumn<int>("closeKey");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Esc") << int(Qt::Key_Escape) << int(Qt::NoModifier);
    QTest::newRow("Ctrl+W") << int(Qt::Key_W) << int(Qt::ControlModifier);
}

void TestWindowCommands::helpKeys()
{
    QFETCH(int, closeKey);
    QFETCH(int, modifiers);
    MainForm window;
    QVERIFY(showAndActivate(window));
    QTest::keyClick(&window, Qt::Key_F1);
    auto* help = window.findChild<HelpWindow*>();
    QVERIFY(help);
    QTRY_VERIFY(help->isVisible());
    help->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(help));
    QTest::keyClick(help, Qt::Key(closeKey), Qt::KeyboardModifiers(modifiers));
    QTRY_VERIFY(!help->isVisible());
    QVERIFY(window.isVisible());
}

void TestWindowCommands::commandTableShowsTheActionsKeys_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("key");
    QTest::newRow("New") << QString::fromUtf8("File → New") << "Ctrl+N";
    QTest::newRow("Open") << QString::fromUtf8("File → Open...") << "Ctrl+O";
    QTest::newRow("Save As, none") << QString::fromUtf8("File → Save As...") << "";
    QTest::newRow("Zoom In, the platform's") << QString::fromUtf8("View → Zoom In") << "Ctrl++";
    QTest::newRow("Frame Model") << QString::fromUtf8("View → Frame Model") << "F";
    QTest::newRow("Play") << QString::fromUtf8("View → Play") << "Space";
    QTest::newRow("Step Back") << QString::fromUtf8("View → Step Back") << ",";
    QTest::newRow("Speed, a menu") << QString::fromUtf8("View → Speed") << "";
    QTest::newRow("Contents") << QString::fromUtf8("Help → Contents...") << "F1";
}

// The key column shows what the window's actions answer to, and follows a
// key moved while the window is open.
void TestWindowCommands::commandTableShowsTheActionsKeys()
{
    QFETCH(QString, entry);
    QFETCH(QString, key);
    MainForm window;
    window.helpContentsAction->trigger();
    auto* help = window.findChild<HelpWindow*>();
    QVERIFY(help);
    QHash<QString, QString> keys = keysByEntry(help->document());
    QVERIFY2(keys.contains(entry), qPrintable(QStringList(keys.keys()).join(", ")));
    QCOMPARE(keys.value(entry), key);

    for (QAction* action : window.findChildren<QAction*>())
        if (action->shortcut() == QKeySequence(QStringLiteral("F")))
            action->setShortcut(QKeySequence(QStringLiteral("G")));
    QEvent languageChange(QEvent::LanguageChange);
    QCoreApplication::sendEvent(help, &languageChange);
    keys = keysByEntry(help->document());
    QCOMPARE(keys.value(QString::fromUtf8("View → Frame Model")), QStringLiteral("G"));
}

void TestWindowCommands::indexIsAlphabeticalAndEveryTermLinksToItsPlace()
{
    MainForm window;
    window.helpIndexAction->trigger();
    auto* help = window.findChild<HelpWindow*>();
    QVERIFY(help);
    QStringList anchors, links, texts;
    anchorsAndLinks(help->document(), &anchors, &links, &texts);

    // The index is the page's last list of links, after its heading.
    const int first = links.size() - int(HelpWindow::indexAnchors().size());
    QVERIFY(first > 0);
    const QStringList terms = texts.mid(first);
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    for (int i = 1; i < terms.size(); ++i)
        QVERIFY2(collator.compare(terms[i - 1], terms[i]) <= 0,
                 qPrintable(terms[i - 1] + QStringLiteral(" before ") + terms[i]));
    QVERIFY(terms.contains(QStringLiteral("Save As")));
    QVERIFY(terms.contains(QStringLiteral("Recent Models")));

    QSet<QString> places;
    for (const QString& link : links) {
        QVERIFY2(link.startsWith('#'), qPrintable(link));
        QVERIFY2(anchors.contains(link.mid(1)), qPrintable(link + " goes nowhere"));
    }
    for (const QString& link : links.mid(first))
        places.insert(link);
    // Terms lead to their own places, not all to one section.
    QVERIFY2(places.size() >= terms.size() * 2 / 3, qPrintable(QString::number(places.size())));
}

// The printed picture is the scene drawn at the size it takes on the page:
// as sharp as a picture drawn at that size, where the screen's frame
// stretched over the page is not; and the document is titled.
void TestWindowCommands::printIsDrawnAtThePrintersResolution()
{
    const WorkingFolder dir({textureFile, modelFile});
    QVERIFY(dir.isReady());
    PrintingForm window;
    window.GLView->setTimeSource([] { return 0.0; }); // one frame throughout
    window.pdfFile = dir.filePath("print.pdf");
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(window.GLView->paintCount > 0);

    ModalCloser closer;
    window.filePrintAction->trigger();
    QVERIFY(closer.seen.isEmpty());
    const ToolRun info = runOutsideTool(QStringLiteral("pdfinfo"), {window.pdfFile});
    QVERIFY2(info.succeeded(), qPrintable(info.report));
    QVERIFY2(QRegularExpression(QStringLiteral("(^|\\n)Title: +Sarvell snapshot\\n"))
                 .match(QString::fromUtf8(info.output))
                 .hasMatch(),
             qPrintable(info.report));

    const QString pagePrefix = dir.filePath("page");
    const ToolRun raster =
        runOutsideTool(QStringLiteral("pdftoppm"),
                       {"-r", "300", "-png", "-singlefile", window.pdfFile, pagePrefix});
    QVERIFY2(raster.succeeded(), qPrintable(raster.report));
    const QImage page(pagePrefix + ".png");
    QVERIFY(!page.isNull());
    const QRect picture = inkBounds(page);
    const QSize view = window.GLView->size();
    // As wide as the printable part of an A4 or Letter page, the view's
    // aspect kept.
    QVERIFY2(picture.width() > 2000, qPrintable(QString::number(picture.width())));
    QVERIFY(std::abs(picture.width() * view.height() - picture.height() * view.width()) <=
            2 * view.width());
    const QImage printed = page.copy(picture).convertToFormat(QImage::Format_RGB32);

    QString problem;
    const QImage sharp =
        window.GLView->renderFrame(window.GLView->lastFrameShown(), picture.size(), &problem);
    QVERIFY2(!sharp.isNull(), qPrintable(problem));
    const QImage stretched =
        grabSnapshot(window.GLView)
            .scaled(picture.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const double toSharp = meanDifference(printed, sharp);
    const double toStretched = meanDifference(printed, stretched);
    QVERIFY2(toSharp < 1.5 && toSharp * 3 < toStretched,
             qPrintable(QStringLiteral("mean difference %1 to the sharp picture, %2 to the "
                                       "stretched one")
                            .arg(toSharp)
                            .arg(toStretched)));
}

void TestWindowCommands::statusBarSaysWhereTheFileWent()
{
    const TestFolder dir;
    MainForm window;
    QVERIFY(showAndActivate(window));
    const QString shot = dir.filePath("shot.png");
    {
        ModalCloser closer;
        QVERIFY(window.saveSnapshotAs(shot, "PNG"));
    }
    QCOMPARE(window.statusBar()->currentMessage(),
             QStringLiteral("Written to %1").arg(QDir::toNativeSeparators(shot)));
    // The frame counter keeps its own place.
    QVERIFY(!window.frameLabel->text().contains(QStringLiteral("Written")));

    const QString ring = dir.filePath("ring.stl");
    {
        ModalCloser closer;
        QVERIFY(window.exportRingAs(ring, RingExportSettings()));
    }
    QCOMPARE(window.statusBar()->currentMessage(),
             QStringLiteral("Written to %1").arg(QDir::toNativeSeparators(ring)));

    // A failed write leaves the last message, and says nothing of its own.
    {
        ModalCloser closer;
        QVERIFY(!window.saveSnapshotAs(dir.filePath("no/such/folder/x.png"), "PNG"));
        QCOMPARE(closer.seen.size(), 1);
    }
    QCOMPARE(window.statusBar()->currentMessage(),
             QStringLiteral("Written to %1").arg(QDir::toNativeSeparators(ring)));

    // The box names the file with its folder, even where a name alone was
    // written to (Save's "SarvellSnapshot.png" in the working folder).
    const WorkingFolder working;
    QVERIFY(QDir(working.path()).mkdir(QStringLiteral("SarvellSnapshot.png")));
    {
        ModalCloser closer;
        window.fileSaveAction->trigger();
        QCOMPARE(closer.seen.size(), 1);
        QCOMPARE(closer.seen[0].text, QStringLiteral("Could not save snapshot"));
        const QString whole = QDir::toNativeSeparators(
            QDir(working.path()).absoluteFilePath(QStringLiteral("SarvellSnapshot.png")));
        QVERIFY2(closer.seen[0].informativeText.startsWith(whole + QStringLiteral(": ")),
                 qPrintable(closer.seen[0].informativeText));
    }
}

// A translation that marks every text of the window it is asked for.
class MarkingTranslator : public QTranslator
{
public:
    QString translate(const char* context, const char* source, const char* = nullptr,
                      int = -1) const override
    {
        if (qstrcmp(context, "MainForm") != 0)
            return QString();
        return QStringLiteral("<<%1>>").arg(QString::fromUtf8(source));
    }
    bool isEmpty() const override { return false; }
};

// Paused, the frame counter does not change by itself: a language chosen
// meanwhile still reaches it.
void TestWindowCommands::frameCounterFollowsTheLanguage()
{
    const WorkingFolder dir({modelFile});
    QVERIFY(dir.isReady());
    MainForm window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(window.frameLabel->text().startsWith(QStringLiteral("Frame ")));
    window.viewPlayAction->trigger(); // paused
    QVERIFY(!window.GLView->clock.isPlaying());
    // Once the frame paused on is painted, nothing changes by itself.
    const QString shown = QStringLiteral("Frame %1 of 100")
                              .arg(window.GLView->clock.frameAt(window.GLView->now()) + 1);
    QTRY_COMPARE(window.frameLabel->text(), shown);

    MarkingTranslator marking;
    QVERIFY(QCoreApplication::installTranslator(&marking));
    QTRY_COMPARE(window.frameLabel->text(), QStringLiteral("<<%1>>").arg(shown));
    QVERIFY(QCoreApplication::removeTranslator(&marking));
    QTRY_COMPARE(window.frameLabel->text(), shown);
}

QTEST_MAIN(TestWindowCommands)
#include "tst_windowcommands.moc"
