/*
 * Drives the main window by actions, keys, mouse and drops, and checks what it writes, shows and
 * plays. Subclasses of MainForm answer its dialogs from fields, and a ModalCloser lists the
 * message boxes that opened, so no person is needed. initTestCase runs first and makes the broken
 * models that open_data names; after that each test builds its own window. The loaded model is
 * reached through modelScene() and modelFrame rather than through the window, so tests compare the
 * scene pointer before and after an action. main sets the view's format before it creates the
 * application and then hands over to Qt Test.
 */
#include "ciglwidget.h"
#include "datafiles.h"
#include "exportdialog.h"
#include "keptpictures.h"
#include "mainform.h"
#include "modalcloser.h"
#include "modelfixtures.h"
#include "modelplacement.h"
#include "modelscene.h"
#include "processlimits.h"
#include "ringexport.h"
#include "settings.h"
#include "testfiles.h"
#include "testfolder.h"
#include "windows.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QDragEnterEvent>
#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSpinBox>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTranslator>
#include <QUrl>

#include <lib3ds/file.h>
#include <lib3ds/mesh.h>

#include <algorithm>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

// Lets a SolidFormat be stored in a QVariant, which the format column of exportRing_data needs.
// The macro has to stand outside every namespace.
Q_DECLARE_METATYPE(SolidFormat)

namespace
{

// The dialogs answer from the test, not from a person.
class ScriptedForm : public MainForm
{
public:
    // Left empty, this plays an Open dialog that was cancelled, as openCancelledChangesNothing
    // uses it.
    QString modelFileName;
    QString snapshotFileName;
    QByteArray snapshotFormat;
    // Empty means that the print dialog is cancelled.
    QString pdfFileName;
    // False plays the export dialog's Cancel.
    bool exportAnswer = true;
    RingExportSettings exportSettings;
    QString exportFileName;
    // Holds this start value until the export file dialog is asked for, and then the format it was
    // asked with.
    SolidFormat askedFormat = SolidFormat::asciiStl;
    // One count for all five dialogs: an export that goes through adds two, one for its settings
    // and one for its file name.
    int dialogsAsked = 0;

protected:
    QString askModelFileName() override
    {
        ++dialogsAsked;
        return modelFileName;
    }
    QString askSnapshotFileName(QByteArray* format) override
    {
        ++dialogsAsked;
        *format = snapshotFormat;
        return snapshotFileName;
    }
    bool askPrinter(QPrinter& printer) override
    {
        ++dialogsAsked;
        // Returns before the printer is touched, so a cancelled dialog leaves its settings alone.
        if (pdfFileName.isEmpty())
            return false;
        // Prints into a PDF file, so the test needs no real printer.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdfFileName);
        return true;
    }
    // The settings are handed over even when the answer is false, so the caller has to go by the
    // returned value and not by whether they changed.
    bool askExportSettings(RingExportSettings* settings) override
    {
        ++dialogsAsked;
        *settings = exportSettings;
        return exportAnswer;
    }
    QString askExportFileName(SolidFormat format) override
    {
        ++dialogsAsked;
        askedFormat = format;
        return exportFileName;
    }
};

// The export dialog as the window shows it, for a test to answer.
class DialogForm : public MainForm
{
public:
    using MainForm::askExportSettings;
    // Counts how often an export got as far as asking for a file name, which happens only after
    // the export dialog was accepted.
    int fileDialogs = 0;

protected:
    QString askExportFileName(SolidFormat) override
    {
        ++fileDialogs;
        // No name is a cancelled file dialog, so these tests write no file.
        return QString();
    }
};

// Sets the open export dialog to settings and presses OK, or, without
// settings, notes what it shows and cancels it.
void answerExportDialog(const RingExportSettings* settings, RingExportSettings* shown)
{
    // Has to be called before the dialog opens: opening it blocks the caller, and the zero timer
    // then fires inside the dialog's own event loop. Only the pointers are captured, so what they
    // point to must live until the dialog has closed.
    QTimer::singleShot(0, [settings, shown] {
        // With no export dialog on top the cast gives null and nothing is pressed.
        auto* open = qobject_cast<ExportDialog*>(QApplication::activeModalWidget());
        if (!open)
            return;
        // Without settings the dialog is only read, so shown must then point to something; with
        // settings it may be null.
        if (!settings) {
            *shown = open->settings();
            open->reject();
            return;
        }
        open->setSettings(*settings);
        // Clicks the real button instead of calling accept(), so the connection from button to
        // dialog is tested too.
        open->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
}

// Answers the save dialog itself, so that the suffix and replace rules
// behind it run as they do for a person.
class SaveDialogForm : public MainForm
{
public:
    QString typedName;
    QString filterWord; // the chosen filter is the one that contains it
    bool replaceAnswer = false;
    bool realReplaceQuestion = false;
    QStringList replaceAsked;

protected:
    QString askSaveFileName(const QStringList& filters, QString* chosenFilter) override
    {
        // The loop does not stop at the first match, so the last filter containing the word wins.
        // If none contains it, chosenFilter keeps what the caller put there.
        for (const QString& filter : filters)
            if (filter.contains(filterWord))
                *chosenFilter = filter;
        return typedName;
    }
    bool confirmReplace(const QString& path) override
    {
        // Noted before the answer is given, so the question is counted whether the scripted or the
        // real one replies.
        replaceAsked << path;
        // The real question opens a modal box, so a test that asks for it needs something to close
        // it.
        return realReplaceQuestion ? MainForm::confirmReplace(path) : replaceAnswer;
    }
};

// The colour type in a PNG file's header: 2 is RGB, 6 is RGB with alpha.
int pngColourType(const QByteArray& png)
{
    // Offset 25 follows the 8-byte signature, the chunk's length and type (8), width and height
    // (8) and the bit depth (1). Data too short to hold that byte gives -1, which matches no
    // colour type.
    return png.size() > 25 ? png.at(25) : -1;
}

// Separators are kept as "-", so that one list comparison checks the names, their order and the
// grouping.
QStringList entries(const QList<QAction*>& actions)
{
    QStringList names;
    for (QAction* a : actions)
        names << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
    return names;
}

// A menu text as it reads on screen: the mnemonic marks dropped.
QString withoutMnemonics(QString text)
{
    // A doubled mark stands for a real ampersand, so it is parked as a control character while the
    // single marks are removed: "Cut && &Paste" becomes "Cut & Paste". Removing first would lose
    // both.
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
    // A cell gives cursor positions, not text, so its whole content is selected and read back from
    // the cursor. Trimming drops the blanks that the page's layout leaves around it.
    QTextCursor cursor = cell.firstCursorPosition();
    cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
    return cursor.selectedText().trimmed();
}

// The first two cells of every row of the tables in document.
QList<MenuEntry> tableRows(const QTextDocument* document)
{
    QList<MenuEntry> rows;
    // Only tables directly in the page are visited, not one nested in another table's cell. Other
    // frames fail the cast and are passed over.
    for (QTextFrame* frame : document->rootFrame()->childFrames())
        if (auto* table = qobject_cast<QTextTable*>(frame))
            for (int row = 0; row < table->rows(); ++row)
                rows.append({cellText(table->cellAt(row, 0)),
                             table->columns() > 1 ? cellText(table->cellAt(row, 1)) : QString()});
    return rows;
}

// Wraps every window text of MainForm, and moves Ctrl+N to Ctrl+Shift+N, so
// that a text that bypasses the translation shows.
class MarkingTranslator : public QTranslator
{
public:
    // No catalogue is loaded, so the base class would call itself empty and installTranslator
    // would return false, which the test checks.
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        // A null string tells Qt that there is no translation, and it then shows the source text.
        // Texts of other classes therefore stay unmarked.
        if (qstrcmp(context, "MainForm") != 0)
            return {};
        const QString text = QString::fromUtf8(source);
        // Shortcuts are translated as text too, but one in marks would no longer name a key. One
        // of them is moved to another key instead, to show that the translation reaches it.
        if (text == QLatin1String("Ctrl+N"))
            return QStringLiteral("Ctrl+Shift+N");
        // The remaining shortcuts are left working; fileSaveAction must still answer to Ctrl+S.
        if (text.startsWith(QLatin1String("Ctrl+")))
            return text;
        return QStringLiteral("<<") + text + QStringLiteral(">>");
    }
};

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot named like a test with
// _data added is not a test: it fills the table, and the test then runs once for each row.
class TestActions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void actions_data();
    void actions();
    void pausedWindowIsNotRecomposed();
    void menusAndToolBar();
    void textsPassThroughTranslation();
    void save_data();
    void save();
    void saveOverwrites();
    void failedSaveKeepsOldSnapshot();
    void newReturnsToStart();
    void open_data();
    void open();
    void openCancelledChangesNothing();
    void openedModelIsFittedUntilNew();
    void otherFormatsOpen_data();
    void otherFormatsOpen();
    void dropOpensTheModel_data();
    void dropOpensTheModel();
    void refusalShowsThePathWhole();
    void playPauseAndStep();
    void pacedPaints();
    void pacedPaintsFollowTheSpeed_data();
    void pacedPaintsFollowTheSpeed();
    void oneFrameModelPaintsNoMore();
    void saveAs_data();
    void saveAs();
    void saveAsAddsTheFiltersSuffix_data();
    void saveAsAddsTheFiltersSuffix();
    void replaceQuestionDefaultsToNo();
    void exportRing_data();
    void exportRing();
    void exportCancelledChangesNothing_data();
    void exportCancelledChangesNothing();
    void failedExportKeepsTheFile_data();
    void failedExportKeepsTheFile();
    void exportDialog();
    void exportDialogStartsWhereItWasLeft();
    void printToPdf();
    void exitEndsTheLoopWithZero();
    void help();
    void helpHasARowForEveryMenuEntry();
    void helpContentsAndIndexScrollApart();
    void about();

private:
    // A member, because the folder is deleted with its object and the rows of open_data name files
    // in it long after initTestCase has returned.
    QTemporaryDir unplayable; // models no one can play, made at the start
};

void TestActions::initTestCase()
{
    setReaderCommand({SARVELL_READER});
    QVERIFY(unplayable.isValid());
    for (const std::string& name : ModelFixtures::unplayableNames()) {
        // The scene belongs to this loop: it is written to a file and freed, and the tests read
        // only the file.
        Lib3dsFile* scene = ModelFixtures::unplayable(name);
        QVERIFY(ModelFixtures::save(
            scene, unplayable.filePath(QString::fromStdString(name + ".3ds")).toStdString()));
        lib3ds_file_free(scene);
    }
    // Opening a pipe for reading can block until something writes to it, so a window that merely
    // tried would hang. Mode 0600 lets the owner read it, so that missing permission is not what
    // gets it refused.
    QCOMPARE(
        ::mkfifo(QFile::encodeName(unplayable.filePath(QStringLiteral("pipe.3ds"))).constData(),
                 0600),
        0);
    // Files that read and hold nothing to draw: a main chunk of its header
    // alone, and a scene whose one mesh has points but no faces.
    QVERIFY(writeFileBytes(unplayable.filePath(QStringLiteral("empty.3ds")),
                           QByteArray("\x4d\x4d\x06\x00\x00\x00", 6)));
    Lib3dsFile* faceless = lib3ds_file_new();
    Lib3dsMesh* mesh = lib3ds_mesh_new("points");
    QVERIFY(lib3ds_mesh_new_point_list(mesh, 3));
    // Point i gets 1 on axis i, so the three points differ from each other.
    for (int i = 0; i < 3; ++i)
        mesh->pointL[i].pos[i] = 1.0f;
    // From here on the file owns the mesh, and freeing the file releases both.
    lib3ds_file_insert_mesh(faceless, mesh);
    QVERIFY(ModelFixtures::save(faceless,
                                unplayable.filePath(QStringLiteral("faceless.3ds")).toStdString()));
    lib3ds_file_free(faceless);
}

// One row for each command checked, found by its object name. The texts are what the window shows
// without a translator, with the mnemonic marks still in the menu text.
void TestActions::actions_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("iconText");
    QTest::addColumn<QString>("menuText");
    // In Qt's portable spelling; empty means that the action must have no shortcut.
    QTest::addColumn<QString>("shortcut");
    QTest::addColumn<bool>("hasIcon");
    QTest::newRow("new") << "fileNewAction"
                         << "New"
                         << "&New"
                         << "Ctrl+N" << true;
    QTest::newRow("open") << "fileOpenAction"
                          << "Open"
                          << "&Open..."
                          << "Ctrl+O" << true;
    QTest::newRow("save") << "fileSaveAction"
                          << "Save"
                          << "&Save"
                          << "Ctrl+S" << true;
    QTest::newRow("save as") << "fileSaveAsAction"
                             << "Save As"
                             << "Save &As..."
                             << "" << false;
    QTest::newRow("export ring") << "fileExportRingAction"
                                 << "Export Ring"
                                 << "&Export Ring..."
                                 << "" << false;
    QTest::newRow("print") << "filePrintAction"
                           << "Print"
                           << "&Print..."
                           << "Ctrl+P" << true;
    QTest::newRow("exit") << "fileExitAction"
                          << "Exit"
                          << "E&xit"
                          << "" << false;
    // The second plus in the shortcut is the key itself: Ctrl together with +.
    QTest::newRow("zoom in") << "viewZoomInAction"
                             << "Zoom In"
                             << "Zoom &In"
                             << "Ctrl++" << false;
    QTest::newRow("zoom out") << "viewZoomOutAction"
                              << "Zoom Out"
                              << "Zoom &Out"
                              << "Ctrl+-" << false;
    QTest::newRow("reset view") << "viewResetAction"
                                << "Reset View"
                                << "&Reset View"
                                << "Home" << false;
    QTest::newRow("frame model") << "viewFrameModelAction"
                                 << "Frame Model"
                                 << "Fra&me Model"
                                 << "F" << false;
    QTest::newRow("show ring") << "viewShowRingAction"
                               << "Show Ring"
                               << "Show Rin&g"
                               << "R" << false;
    QTest::newRow("full screen") << "viewFullScreenAction"
                                 << "Full Screen"
                                 << "F&ull Screen"
                                 << "F11" << false;
    QTest::newRow("fit model") << "viewFitModelAction"
                               << "Fit Model"
                               << "Fi&t Model"
                               << "" << false;
    QTest::newRow("contents") << "helpContentsAction"
                              << "Contents"
                              << "&Contents..."
                              << "F1" << false;
    QTest::newRow("index") << "helpIndexAction"
                           << "Index"
                           << "&Index..."
                           << "" << false;
    QTest::newRow("about") << "helpAboutAction"
                           << "About"
                           << "&About"
                           << "" << false;
}

void TestActions::actions()
{
    QFETCH(QString, name);
    QFETCH(QString, iconText);
    QFETCH(QString, menuText);
    QFETCH(QString, shortcut);
    QFETCH(bool, hasIcon);
    MainForm window;
    // Looking the action up by name also checks the object name. A failed check returns from the
    // test, so the null pointer is not used below.
    auto* action = window.findChild<QAction*>(name);
    QVERIFY2(action, qPrintable(name));
    QCOMPARE(action->parent(), &window);
    QCOMPARE(action->iconText(), iconText);
    QCOMPARE(action->text(), menuText);
    QCOMPARE(action->shortcut(), QKeySequence(shortcut));
    // Also holds the table to Qt's own spelling. The comparison above alone could pass if the text
    // here were written in another form of the same keys.
    QCOMPARE(action->shortcut().toString(), shortcut);
    QCOMPARE(!action->icon().isNull(), hasIcon);
    // An icon may deliver a smaller picture than asked for, so this makes sure that one of the
    // full 22 by 22 exists.
    if (hasIcon)
        QCOMPARE(action->icon().pixmap(22, 22).size(), QSize(22, 22));
    QVERIFY(action->isEnabled() && action->isVisible());
    // Fit Model, Show Ring and Full Screen are the switches among the commands.
    const QStringList switches{"viewFitModelAction", "viewShowRingAction", "viewFullScreenAction"};
    // Works both ways: the three switches must be checkable, and every other row's action must not
    // be.
    QCOMPARE(action->isCheckable(), switches.contains(name));
}

void TestActions::menusAndToolBar()
{
    MainForm window;
    // menuBar() creates a bar where a window has none, so equality shows that the member is the
    // bar the window really uses.
    QCOMPARE(window.menuBar(), window.MenuBar);
    QCOMPARE(window.MenuBar->objectName(), QStringLiteral("MenuBar"));
    const QList<QAction*> top = window.MenuBar->actions();
    QCOMPARE(top.size(), 3);
    QCOMPARE(top[0], window.fileMenu->menuAction());
    QCOMPARE(top[0]->text(), QStringLiteral("&File"));
    QCOMPARE(top[1], window.viewMenu->menuAction());
    QCOMPARE(top[1]->text(), QStringLiteral("&View"));
    QCOMPARE(top[2], window.helpMenu->menuAction());
    QCOMPARE(top[2]->text(), QStringLiteral("&Help"));

    // Whole lists are compared, so an entry added, dropped or moved fails here. A submenu appears
    // by the name of its own menu action.
    QCOMPARE(entries(window.fileMenu->actions()),
             QStringList({"fileNewAction", "fileOpenAction", "fileRecentMenuAction",
                          "fileSaveAction", "fileSaveAsAction", "fileExportRingAction", "-",
                          "filePrintAction", "-", "fileExitAction"}));
    QCOMPARE(entries(window.viewMenu->actions()),
             QStringList({"viewZoomInAction", "viewZoomOutAction", "viewResetAction",
                          "viewFrameModelAction", "viewShowRingAction", "viewFullScreenAction",
                          "-", "viewFitModelAction", "-", "viewPlayAction",
                          "viewStepForwardAction", "viewStepBackAction", "viewSpeedMenuAction"}));
    // The state a new window starts in: the ring shown, and an ordinary window rather than full
    // screen.
    QVERIFY(window.viewShowRingAction->isChecked());
    QVERIFY(!window.viewFullScreenAction->isChecked());
    QCOMPARE(entries(window.speedMenu->actions()),
             QStringList({"viewSpeedQuarterAction", "viewSpeedHalfAction", "viewSpeedNormalAction",
                          "viewSpeedDoubleAction", "viewSpeedFourfoldAction"}));
    QVERIFY(window.viewPlayAction->isCheckable() && window.viewPlayAction->isChecked());
    // Index 2 is the normal speed, as the actions run from a quarter to fourfold.
    QVERIFY(window.viewSpeedActions[2]->isChecked());
    QVERIFY(window.viewFitModelAction->isCheckable());
    QVERIFY(!window.viewFitModelAction->isChecked());
    QCOMPARE(entries(window.helpMenu->actions()),
             QStringList({"helpContentsAction", "helpIndexAction", "-", "helpAboutAction"}));

    QCOMPARE(window.toolBar->windowTitle(), QStringLiteral("Tools"));
    QCOMPARE(window.toolBarArea(window.toolBar), Qt::TopToolBarArea);
    QCOMPARE(entries(window.toolBar->actions()),
             QStringList({"fileNewAction", "fileOpenAction", "fileSaveAction", "fileExitAction"}));
    // Exit has no picture, so its button shows the short text.
    auto* exitButton =
        qobject_cast<QToolButton*>(window.toolBar->widgetForAction(window.fileExitAction));
    // widgetForAction gives a plain widget or null; the cast has to succeed before the text is
    // read.
    QVERIFY(exitButton);
    QCOMPARE(exitButton->text(), QStringLiteral("Exit"));
}

void TestActions::textsPassThroughTranslation()
{
    // The save below writes a snapshot, so the window gets a folder of its own to work in.
    WorkingFolder folder;
    MarkingTranslator translator;
    // Installed before the window is built, so that the texts set during construction go through
    // it as well.
    QVERIFY(QCoreApplication::installTranslator(&translator));
    {
        // The window lives only in this block and is gone before the translator is removed, so it
        // never sees the texts change back.
        MainForm window;
        QCOMPARE(window.windowTitle(), QStringLiteral("<<Sarvell>>"));
        QCOMPARE(window.textLabel1->text(), QStringLiteral("<<SideNum>>"));
        QCOMPARE(window.textLabel2->text(), QStringLiteral("<<Twist>>"));
        QCOMPARE(window.fileNewAction->iconText(), QStringLiteral("<<New>>"));
        QCOMPARE(window.fileSaveAsAction->text(), QStringLiteral("<<Save &As...>>"));
        // New is the one shortcut that the translator moves. Save below keeps its key, which shows
        // that the change comes from the translation.
        QCOMPARE(window.fileNewAction->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+N")));
        QCOMPARE(window.fileSaveAction->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
        QCOMPARE(window.toolBar->windowTitle(), QStringLiteral("<<Tools>>"));
        QCOMPARE(window.fileMenu->menuAction()->text(), QStringLiteral("<<&File>>"));
        QCOMPARE(window.helpMenu->menuAction()->text(), QStringLiteral("<<&Help>>"));

        QVERIFY(showAndActivate(window));
        ModalCloser closer;
        window.fileSaveAction->trigger();
        QCOMPARE(closer.seen.size(), 1);
        // The box's title and text come unmarked even with the translator installed, so they are
        // not looked up under the context MainForm.
        QCOMPARE(closer.seen[0].title, QStringLiteral("Sarvell"));
        QCOMPARE(closer.seen[0].text, QStringLiteral("Saved snapshot"));
    }
    QCoreApplication::removeTranslator(&translator);
}

// Three ways for a person to reach the same action. All have to end in one file and one message.
void TestActions::save_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("File menu") << "menu";
    QTest::newRow("tool button") << "tool button";
    QTest::newRow("Ctrl+S") << "shortcut";
}

void TestActions::save()
{
    QFETCH(QString, how);
    WorkingFolder folder({modelFile});
    // A model playing, so that the view has something to paint meanwhile.
    QVERIFY(folder.isReady());
    MainForm window;
    QVERIFY(showAndActivate(window));
    // The closer is given the view, so that it can tell how many times the view painted while a
    // box was open.
    ModalCloser closer(window.GLView, 300);

    if (how == "menu") {
        QTest::mouseClick(window.MenuBar, Qt::LeftButton, {},
                          window.MenuBar->actionGeometry(window.fileMenu->menuAction()).center());
        // The menu opens through the event loop, so the test waits for it before clicking at a
        // place inside it.
        QTRY_VERIFY(window.fileMenu->isVisible());
        QTest::mouseClick(window.fileMenu, Qt::LeftButton, {},
                          window.fileMenu->actionGeometry(window.fileSaveAction).center());
    } else if (how == "tool button") {
        QTest::mouseClick(window.toolBar->widgetForAction(window.fileSaveAction), Qt::LeftButton);
    } else {
        QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
    }
    QTRY_COMPARE(closer.seen.size(), 1);
    // Waits a little longer and counts again, since an action fired twice would bring up its
    // second box only after the first has closed.
    QTest::qWait(100);
    QCOMPARE(closer.seen.size(), 1);
    QCOMPARE(closer.seen[0].className, QStringLiteral("QMessageBox"));
    QCOMPARE(closer.seen[0].title, QStringLiteral("Sarvell"));
    QCOMPARE(closer.seen[0].text, QStringLiteral("Saved snapshot"));
    // More than one paint while the box was open shows that the message does not stop the
    // animation behind it.
    QVERIFY2(closer.seen[0].viewPaintsWhileOpen > 1,
             qPrintable(QString::number(closer.seen[0].viewPaintsWhileOpen)));

    const QString path = folder.filePath("SarvellSnapshot.png");
    const QByteArray bytes = fileBytes(path);
    QVERIFY(bytes.startsWith("\x89PNG"));
    // Read from the file's own header, because a decoder might hide an alpha channel that was
    // stored but fully opaque.
    QCOMPARE(pngColourType(bytes), 2);
    QImage image;
    QVERIFY(image.loadFromData(bytes));
    QVERIFY(!image.hasAlphaChannel());
    // The view's size is in logical pixels and the picture's in real ones: a view of 400 by 300 at
    // a ratio of 2 gives 800 by 600.
    QCOMPARE(image.size(), window.GLView->size() * window.GLView->devicePixelRatio());
    const KeptPicture kept = keepImage(image, "snapshot-" + how.replace(' ', '-') + ".png");
    // Cyan background and a ring.
    QCOMPARE(image.pixel(0, 0), qRgb(0, 255, 255));
    // Half way across and two thirds down, pixel (300, 200) in a picture of 600 by 300. A snapshot
    // of nothing but background would fail here.
    QVERIFY(image.pixel(image.width() / 2, image.height() * 2 / 3) != qRgb(0, 255, 255));
}

void TestActions::saveOverwrites()
{
    WorkingFolder folder;
    const QString path = folder.filePath("SarvellSnapshot.png");
    // If this stayed in place, QImage could not load it and its size would be empty, so the size
    // check below also proves the replacement.
    QVERIFY(writeFileBytes(path, "an older file that is not a picture"));
    MainForm window;
    QVERIFY(showAndActivate(window));
    ModalCloser closer;
    window.fileSaveAction->trigger();
    QVERIFY(QImage(path).size() == window.GLView->size() * window.GLView->devicePixelRatio());

    window.resize(window.width() + 40, window.height() + 30);
    // Waits until the resize has reached the view. A save made sooner could still have the old
    // size and prove nothing.
    QTRY_VERIFY(QImage(path).size() != window.GLView->size());
    window.fileSaveAction->trigger();
    QCOMPARE(QImage(path).size(), window.GLView->size() * window.GLView->devicePixelRatio());
    QCOMPARE(closer.seen.size(), 2);
    QCOMPARE(closer.seen[1].text, QStringLiteral("Saved snapshot"));
    // Exactly one file: the second save replaced the first instead of adding a numbered name or a
    // backup.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList("SarvellSnapshot.png"));
}

// The ways a write is refused, by permissions, links and folders, are
// writeFileSafely's own test's; here the window tells of a disk full half way.
void TestActions::failedSaveKeepsOldSnapshot()
{
    WorkingFolder folder;
    const QString path = folder.filePath("SarvellSnapshot.png");
    MainForm window;
    QVERIFY(showAndActivate(window));
    ModalCloser closer;
    window.fileSaveAction->trigger();
    QCOMPARE(closer.seen.size(), 1);
    const QByteArray before = fileBytes(path);
    // The good snapshot has to be well over the 1000 bytes allowed below, so that a picture of
    // this kind cannot be written whole under the limit.
    QVERIFY(before.size() > 2000);

    {
        // The block bounds the limit's life, so the checks after it run without one.
        const FileSizeLimit limit(1000);
        window.SideNumSpinBox->setValue(9); // a different picture that is not written
        // Called directly and not through the action, so that the returned value can be checked as
        // well as the message.
        QVERIFY(!window.saveSnapshotAs(QStringLiteral("SarvellSnapshot.png"), "PNG"));
    }

    QCOMPARE(fileBytes(path), before);
    QCOMPARE(closer.seen.size(), 2);
    QCOMPARE(closer.seen[1].title, QStringLiteral("Sarvell"));
    QCOMPARE(closer.seen[1].text, QStringLiteral("Could not save snapshot"));
    QVERIFY(closer.seen[1].informativeText.contains("SarvellSnapshot.png"));
    // Longer than the name with its colon and space, so some reason follows; its wording is left
    // to the system.
    QVERIFY(closer.seen[1].informativeText.size() > QString("SarvellSnapshot.png: ").size());
    // No half-written temporary file is left behind.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
             QStringList("SarvellSnapshot.png"));
}

void TestActions::newReturnsToStart()
{
    MainForm window;
    QVERIFY(showAndActivate(window));
    // Both values are moved off their start, 3 and 1, so that New has something to undo.
    window.SideNumSpinBox->setValue(8);
    window.TwistSpinBox->setValue(5);
    QTest::mousePress(window.GLView, Qt::LeftButton, {}, QPoint(100, 100));
    // Built by hand so that it states the left button as held, which makes it a drag. The button
    // that changed is none, as for any move.
    QMouseEvent move(QEvent::MouseMove, QPointF(180, 140),
                     window.GLView->mapToGlobal(QPointF(180, 140)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(window.GLView, &move);
    QTest::mouseRelease(window.GLView, Qt::LeftButton, {}, QPoint(180, 140));
    // Shows that the drag did turn the view; without this the comparison after New could pass with
    // nothing reset.
    QVERIFY(!(window.GLView->viewRotation == Matrix4x4()));

    QTest::keyClick(&window, Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(window.SideNumSpinBox->value(), 3);
    QCOMPARE(window.TwistSpinBox->value(), 1);
    QVERIFY(window.GLView->viewRotation == Matrix4x4());
    // The quaternion for no rotation. The trackball keeps its own orientation beside viewRotation,
    // so both have to be reset.
    QCOMPARE(window.GLView->trackball.orientation, Point4(0, 0, 0, 1));
    // The mesh is counted as well as the spin boxes, so New must have rebuilt the ring and not
    // just changed the numbers shown.
    QCOMPARE(window.ringMesh()->vertexArray.size(), std::size_t(222));

    // The next drag starts from no rotation, not from the old one.
    QTest::mousePress(window.GLView, Qt::LeftButton, {}, QPoint(100, 100));
    // A drag that ends where it began adds no rotation, so any turn seen afterwards would be left
    // over from before New.
    QMouseEvent still(QEvent::MouseMove, QPointF(100, 100),
                      window.GLView->mapToGlobal(QPointF(100, 100)), Qt::NoButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(window.GLView, &still);
    QVERIFY(window.GLView->viewRotation == Matrix4x4());
}

// Each row is a path and a part of the message expected for it. Only the two rows without a reason
// may replace the loaded model.
void TestActions::open_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("reason"); // empty: it opens
    QTest::newRow("shipped knot") << QDir(sourceDir()).filePath("data/knot3.3DS") << QString();
    QTest::newRow("cube made elsewhere")
        << QDir(outsideModelsDir()).filePath("RotatingCube.3DS") << QString();
    QTest::newRow("not a 3DS file") << QDir(sourceDir()).filePath("data/Texture.png")
                                    << "it does not begin with a 3DS main chunk";
    QTest::newRow("missing file") << QDir(sourceDir()).filePath("data/no such model.3ds")
                                  << "it cannot be opened (No such file or directory)";
    // The pipe made in initTestCase. It has to be refused for its kind, as waiting for its content
    // would hang the test.
    QTest::newRow("a pipe no one writes")
        << unplayable.filePath(QStringLiteral("pipe.3ds")) << "it is not a regular file";
    QTest::newRow("a main chunk holding nothing")
        << unplayable.filePath(QStringLiteral("empty.3ds")) << "it holds nothing to draw";
    QTest::newRow("a mesh of points and no faces")
        << unplayable.filePath(QStringLiteral("faceless.3ds")) << "it holds nothing to draw";
    // Files lib3ds reads and then falls on in its first evaluations.
    for (const std::string& name : ModelFixtures::unplayableNames())
        QTest::newRow(name.c_str()) << unplayable.filePath(QString::fromStdString(name + ".3ds"))
                                    << "so it spans no frames";
}

void TestActions::open()
{
    QFETCH(QString, file);
    QFETCH(QString, reason);
    // Only a row that should open needs its file. A missing model then fails here with its path,
    // not later as a refused open.
    QVERIFY2(!reason.isEmpty() || QFile::exists(file), qPrintable(file));

    // Start with a model playing, so that a failed open has something to keep.
    const QString cube = QDir(outsideModelsDir()).filePath("RotatingCube.3DS");
    ScriptedForm window;
    QVERIFY(showAndActivate(window));
    window.modelFileName = cube;
    // Opens without the dialog, so dialogsAsked is still 0 and the shortcut below has to bring it
    // to exactly 1.
    QVERIFY(window.openModel(cube));
    // Kept only to be compared: a refused file must leave this same scene in place, not load a
    // copy of it.
    const Lib3dsFile* before = modelScene().scene;
    QVERIFY(before);

    ModalCloser closer;
    window.modelFileName = file;
    QTest::keyClick(&window, Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(window.dialogsAsked, 1);
    if (reason.isEmpty()) {
        QVERIFY(closer.seen.isEmpty());
        QVERIFY(modelScene().scene);
        QVERIFY(modelScene().scene != before);
        // A new model starts at its first frame, whatever frame the old one had reached.
        QCOMPARE(modelFrame, 0);
        QTRY_VERIFY(modelFrame > 0); // playing
    } else {
        QCOMPARE(closer.seen.size(), 1);
        QCOMPARE(closer.seen[0].text, QStringLiteral("Could not open model"));
        const QString said = closer.seen[0].informativeText;
        // The path stands on a line of its own, written with the platform's separators, and the
        // reason follows on the next.
        QVERIFY2(said.startsWith(QDir::toNativeSeparators(file) + QStringLiteral(":\n")),
                 qPrintable(said));
        QVERIFY2(said.contains(reason), qPrintable(said));
        QCOMPARE(modelScene().scene, before);
        // The model kept goes on playing, past the frames the refused files
        // would have fallen at.
        const int frame = modelFrame;
        // Waits for a different frame, not a higher one, as the animation may wrap round to the
        // start meanwhile.
        QTRY_VERIFY(modelFrame != frame);
    }
}

void TestActions::openCancelledChangesNothing()
{
    // The window is never shown; triggering an action does not need it on screen.
    ScriptedForm window;
    const Lib3dsFile* before = modelScene().scene;
    ModalCloser closer;
    window.fileOpenAction->trigger(); // the dialog answers with no file
    QCOMPARE(window.dialogsAsked, 1);
    QCOMPARE(modelScene().scene, before);
    QVERIFY(closer.seen.isEmpty());
}

// An opened model is fitted into the ring's hole, upright; View -> Fit
// Model puts it back at the start-up placement and fits it again; File ->
// New brings back the start-up model where the start-up put it.
void TestActions::openedModelIsFittedUntilNew()
{
    WorkingFolder folder({modelFile});
    QVERIFY(folder.isReady());
    ScriptedForm window;
    QVERIFY(showAndActivate(window));
    // The model loaded at the start is not fitted, which gives the check after opening its
    // meaning.
    QVERIFY(!window.GLView->modelFitted());

    const QString cube = QDir(outsideModelsDir()).filePath("RotatingCube.3DS");
    window.modelFileName = cube;
    QTest::keyClick(&window, Qt::Key_O, Qt::ControlModifier);
    QVERIFY(window.GLView->modelFitted());
    // Upright: the file's z (up in 3DS) is the view's y.
    QVERIFY(window.GLView->modelPlacement().at(1, 2) > 0.0f);
    // Indices are row, then column, so row 1 makes up the view's height. The file's y must add
    // nothing to it.
    QCOMPARE(window.GLView->modelPlacement().at(1, 1), 0.0f);
    QVERIFY(window.viewFitModelAction->isChecked());
    // The frame count tells which model is loaded: 300 for the cube, 100 for the start-up knot.
    QCOMPARE(modelScene().frameCount(), 300);

    window.viewFitModelAction->trigger();
    QVERIFY(!window.viewFitModelAction->isChecked());
    // Compared exactly, so switching the fit off has to bring back the start-up placement itself
    // and not something close to it.
    QVERIFY(window.GLView->modelPlacement() == startupPlacement());
    window.viewFitModelAction->trigger();
    QVERIFY(window.GLView->modelFitted());

    // New is pressed while the fit is on, so it has to clear the switch as well as change the
    // model.
    QTest::keyClick(&window, Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(modelScene().frameCount(), 100); // the knot again
    QVERIFY(window.GLView->modelPlacement() == startupPlacement());
    QVERIFY(!window.viewFitModelAction->isChecked());
    QCOMPARE(window.windowTitle(), QStringLiteral("Sarvell"));
}

void TestActions::otherFormatsOpen_data()
{
    // One model for each format, its path below the models folder serving as the row's name too.
    QTest::addColumn<QString>("file");
    for (const char* file : {"obj/spider.obj", "stl/Spider_binary.stl", "ply/Wuson.ply",
                             "gltf/simple_skin.gltf", "dae/duck.dae", "fbx/spider.fbx"})
        QTest::newRow(file) << QString::fromLatin1(file);
}

// File -> Open takes every format: the model is fitted, upright, and joins
// Recent Models.
void TestActions::otherFormatsOpen()
{
    QFETCH(QString, file);
    ScriptedForm window;
    QVERIFY(showAndActivate(window));
    const Lib3dsFile* before = modelScene().scene;
    ModalCloser closer;
    window.modelFileName = QDir(sourceDir()).filePath("tests/data/models/" + file);
    QTest::keyClick(&window, Qt::Key_O, Qt::ControlModifier);
    QVERIFY(closer.seen.isEmpty());
    QVERIFY(modelScene().scene != before);
    QVERIFY(modelScene().scene);
    QVERIFY(window.GLView->modelFitted());
    // Turned upright: the model's z goes up the view.
    QVERIFY(window.GLView->modelPlacement().at(1, 2) > 0.0f);
    // The list has to hold the path exactly as the dialog gave it.
    QVERIFY(Settings::recentModels().contains(window.modelFileName));
}

// accepted is the window's answer to the drag, opens the outcome of the drop. They differ for one
// file that is no model: it is taken and then refused with a message.
void TestActions::dropOpensTheModel_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<bool>("opens");
    const QString cube = QDir(outsideModelsDir()).filePath("RotatingCube.3DS");
    const QString picture = QDir(sourceDir()).filePath("data/Texture.png");
    const QDir models(QDir(sourceDir()).filePath("tests/data/models"));
    // A column may be added after other statements, but before the first row. The values of a row
    // follow the order of the columns, so frames comes last, and it is not checked where nothing
    // opens.
    QTest::addColumn<int>("frames");
    QTest::newRow("a 3DS file") << QStringList{cube} << true << true << 300;
    QTest::newRow("a glTF file") << QStringList{models.filePath("gltf/BoxTextured.glb")} << true
                                 << true << 1;
    QTest::newRow("an animated COLLADA file")
        << QStringList{models.filePath("dae/box_nested_animation.dae")} << true << true << 51;
    QTest::newRow("a file that is no model: the message") << QStringList{picture} << true << false
                                                          << 0;
    QTest::newRow("two files: refused") << QStringList{cube, cube} << false << false << 0;
}

void TestActions::dropOpensTheModel()
{
    QFETCH(QStringList, files);
    QFETCH(bool, accepted);
    QFETCH(bool, opens);
    QFETCH(int, frames);
    ScriptedForm window;
    QVERIFY(showAndActivate(window));
    // A model that no row drops, so that a changed scene can only come from the drop.
    QVERIFY(window.openModel(QDir(outsideModelsDir()).filePath("TargetCameraAnim.3ds")));
    const Lib3dsFile* before = modelScene().scene;

    QMimeData data;
    QList<QUrl> urls;
    for (const QString& file : files)
        urls << QUrl::fromLocalFile(file);
    data.setUrls(urls);
    // The events go to the window, so the middle of the view is given in the window's coordinates.
    const QPoint at = window.GLView->mapTo(&window, window.GLView->rect().center());
    // Enter comes first, as in a real drag, because the answer to it decides whether a drop may
    // follow. Qt delivers no drop after a refused enter, so the test sends none either.
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &enter);
    QCOMPARE(enter.isAccepted(), accepted);
    ModalCloser closer;
    if (accepted) {
        QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &drop);
        QVERIFY(drop.isAccepted());
    }
    if (opens) {
        // Polled, since the drop may be answered before the model is loaded.
        QTRY_VERIFY(modelScene().scene != before);
        QCOMPARE(modelScene().frameCount(), frames);
        QVERIFY(window.GLView->modelFitted());
        QVERIFY(window.GLView->modelPlacement().at(1, 2) > 0.0f);
    } else {
        // There is no event to wait for when nothing should happen, so a fixed time gives a wrong
        // load the chance to show.
        QTest::qWait(200);
        QCOMPARE(modelScene().scene, before);
    }
    // One message only for a drop that was taken and not opened: the picture gives 1, the models
    // and the refused pair give 0.
    QTRY_COMPARE(closer.seen.size(), accepted && !opens ? 1 : 0);
    QCOMPARE(window.dialogsAsked, 0);
}

void TestActions::refusalShowsThePathWhole()
{
    QTemporaryDir dir;
    // Two folder names of 30 letters make the path longer than 60 characters even before the
    // temporary folder and the file name are counted.
    const QString deep = dir.filePath(QString(30, QLatin1Char('d')) + QStringLiteral("/") +
                                      QString(30, QLatin1Char('e')));
    QVERIFY(QDir().mkpath(deep));
    const QString path = QDir(deep).filePath(QStringLiteral("not a model.3ds"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write("text, no chunks") > 0);
    file.close();

    ScriptedForm window;
    QVERIFY(showAndActivate(window));
    ModalCloser closer;
    QVERIFY(!window.openModel(path));
    QCOMPARE(closer.seen.size(), 1);
    // Measured in the application's font. A text at least this wide can show the path on one line,
    // neither wrapped nor shortened.
    const int pathWidth = QFontMetrics(QApplication::font()).horizontalAdvance(path);
    QVERIFY2(closer.seen[0].informativeTextWidth >= pathWidth,
             qPrintable(QStringLiteral("%1 wide for a path of %2")
                            .arg(closer.seen[0].informativeTextWidth)
                            .arg(pathWidth)));
}

namespace
{

// Counts the view's paints.
struct PaintCounter {
    explicit PaintCounter(CIGLWidget* view) : view(view) {}
    // The view's count keeps running and is not reset, so the result is a difference. qWait runs
    // the event loop, without which no paint would happen.
    int over(int ms)
    {
        const long long before = view->paintCount;
        QTest::qWait(ms);
        return static_cast<int>(view->paintCount - before);
    }
    // The paints over ms with a repaint asked for whenever the loop is idle:
    // as many as this machine manages.
    int unpacedOver(int ms)
    {
        // An interval of 0 fires whenever no other event waits. The timer is local, so the extra
        // requests end when this call returns.
        QTimer asker;
        QObject::connect(&asker, &QTimer::timeout, view, qOverload<>(&QWidget::update));
        asker.start(0);
        return over(ms);
    }
    CIGLWidget* view;
};

} // namespace

namespace
{

// Counts the times the window's widgets are drawn again and the window
// composed anew (each costs the GL renderer a picture of the whole window).
struct RecomposeCounter : QObject {
    // Watches the top-level window, which is where Qt sends the request to compose its widgets
    // again.
    explicit RecomposeCounter(QWidget* window) { window->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::UpdateRequest)
            ++count;
        // False lets the event go on to the window; true would swallow it and stop the very
        // updates being counted.
        return false;
    }
    int over(int ms)
    {
        const int before = count;
        QTest::qWait(ms);
        return count - before;
    }
    int count = 0;
};

} // namespace

// A paused window left alone is not drawn at all: the view has the keyboard
// from the start, so no spin box blinks its text cursor (which would compose
// the window again twice a second).
void TestActions::pausedWindowIsNotRecomposed()
{
    WorkingFolder folder({modelFile});
    QVERIFY(folder.isReady());
    MainForm window;
    QVERIFY(showAndActivate(window));
    // Waits for the start-up model with its 100 frames. A pause before it had loaded would test an
    // empty view.
    QTRY_COMPARE(window.GLView->clock.frameCount(), 100);
    QCOMPARE(QApplication::focusWidget(), window.GLView);
    QTest::keyClick(&window, Qt::Key_Space);
    QVERIFY(!window.GLView->clock.isPlaying());
    RecomposeCounter counter(&window);
    // Lets work asked for before the pause finish. The 2000 ms after it are long enough for
    // several blinks of a text cursor, so a single one would show.
    QTest::qWait(300);
    QCOMPARE(counter.over(2000), 0);

    // Editing a value takes the keyboard, and clicking the view gives it back.
    QTest::mouseClick(window.SideNumSpinBox->findChild<QLineEdit*>(), Qt::LeftButton);
    QTRY_VERIFY(window.SideNumSpinBox->hasFocus());
    QTest::mouseClick(window.GLView, Qt::LeftButton, {}, window.GLView->rect().center());
    QTRY_COMPARE(QApplication::focusWidget(), window.GLView);
    QTest::qWait(300);
    QCOMPARE(counter.over(2000), 0);
}

// Space, "." and "," work whatever has the focus, the status bar says which
// frame shows, and File -> New plays again at 1x.
void TestActions::playPauseAndStep()
{
    WorkingFolder folder({modelFile});
    QVERIFY(folder.isReady());
    MainForm window;
    QVERIFY(showAndActivate(window));
    // Anchored at both ends, so the label may hold nothing else.
    const QRegularExpression frameText(QStringLiteral("^Frame (\\d+) of 100$"));
    QTRY_VERIFY(frameText.match(window.frameLabel->text()).hasMatch());
    QVERIFY(window.viewPlayAction->isChecked());

    // Puts the focus where a key would normally be typed in, which is the hard case for shortcuts
    // of a single character.
    window.SideNumSpinBox->setFocus();
    QTRY_VERIFY(window.SideNumSpinBox->hasFocus());
    QTest::keyClick(window.SideNumSpinBox, Qt::Key_Space);
    QVERIFY(!window.viewPlayAction->isChecked());
    QVERIFY(!window.GLView->clock.isPlaying());
    // The key went to the shortcut and not into the box as input.
    QCOMPARE(window.SideNumSpinBox->value(), 3);
    QTest::qWait(100);
    const int paused = modelFrame;
    // Frames count from 0 in modelFrame and from 1 in the label: frame 0 is shown as "Frame 1 of
    // 100". The wait above lets a last change of frame pass before the number is read.
    QTRY_COMPARE(window.frameLabel->text(), QStringLiteral("Frame %1 of 100").arg(paused + 1));

    QTest::keyClick(window.SideNumSpinBox, Qt::Key_Period);
    // The remainder covers a pause on the last frame: 99 steps forward to 0.
    QTRY_COMPARE(modelFrame, (paused + 1) % 100);
    QTest::keyClick(&window, Qt::Key_Comma);
    QTest::keyClick(&window, Qt::Key_Comma);
    // One step forward and two back is one back from the pause. Adding 99 keeps the number from
    // going negative: paused at 0 it gives 99, shown as frame 100.
    QTRY_COMPARE(modelFrame, (paused + 99) % 100);
    QTRY_COMPARE(window.frameLabel->text(),
                 QStringLiteral("Frame %1 of 100").arg((paused + 99) % 100 + 1));

    // Takes the speed away from 1x, so that New has something to set back.
    window.viewSpeedActions[4]->trigger();
    QCOMPARE(window.GLView->clock.speed(), 4.0);
    QTest::keyClick(&window, Qt::Key_Space);
    QVERIFY(window.GLView->clock.isPlaying());
    QTest::keyClick(&window, Qt::Key_N, Qt::ControlModifier);
    // New has to agree with itself: the menu's marks and the clock are checked separately, since
    // either could be reset without the other.
    QVERIFY(window.viewPlayAction->isChecked());
    QVERIFY(window.viewSpeedActions[2]->isChecked());
    QCOMPARE(window.GLView->clock.speed(), 1.0);
    QVERIFY(window.GLView->clock.isPlaying());
}

// Playing, the view paints about as often as the frame changes; paused with
// nothing happening, or minimised, not at all; a drag repaints at once.
void TestActions::pacedPaints()
{
    WorkingFolder folder({modelFile});
    QVERIFY(folder.isReady());
    MainForm window;
    QVERIFY(showAndActivate(window));
    PaintCounter counter(window.GLView);
    QTRY_COMPARE(window.GLView->clock.frameCount(), 100);

    // 30 frames a second at 1x; a generous bound on a loaded machine.
    const int playing = counter.over(1000);
    // The lower bound is low, so that a slow machine passes; the upper one leaves ten above the 30
    // expected.
    QVERIFY2(playing >= 3 && playing <= 40, qPrintable(QString::number(playing)));
    window.viewSpeedActions[4]->trigger(); // 120 frames a second, paced to the screen's 60
    const int fast = counter.over(1000);
    // Only an upper bound: 60 and some slack. Painting at every one of the 120 frames would break
    // it.
    QVERIFY2(fast <= 70, qPrintable(QString::number(fast)));

    window.viewPlayAction->trigger();
    // A paint asked for before the pause may still come; after that the count must stay at
    // nothing.
    QTest::qWait(100);
    QCOMPARE(counter.over(1500), 0);

    const long long pausedPaints = window.GLView->paintCount;
    const QPoint centre = window.GLView->rect().center();
    QTest::mousePress(window.GLView, Qt::LeftButton, {}, centre);
    // Sent by hand with the left button held, so that the view sees a drag while it is paused.
    QMouseEvent move(QEvent::MouseMove, QPointF(centre + QPoint(30, 10)),
                     window.GLView->mapToGlobal(QPointF(centre + QPoint(30, 10))), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window.GLView, &move);
    QTest::mouseRelease(window.GLView, Qt::LeftButton, {}, centre + QPoint(30, 10));
    // Waits for any paint at all, which only the drag can have caused, as the paused view has just
    // been still.
    QTRY_VERIFY(window.GLView->paintCount > pausedPaints);

    window.viewPlayAction->trigger();
    // Shows that the view paints again before it is minimised; otherwise the last count could be 0
    // merely because of the pause.
    QTRY_VERIFY(counter.over(300) > 0);
    window.setWindowState(Qt::WindowMinimized);
    QTest::qWait(200);
    QCOMPARE(counter.over(1000), 0);
}

void TestActions::pacedPaintsFollowTheSpeed_data()
{
    QTest::addColumn<int>("speedIndex"); // in viewSpeedActions
    QTest::addColumn<double>("rate");    // paints a second the pacing aims at
    // 30 frames a second times the speed, one paint per frame shown...
    QTest::newRow("1/4x: 7.5 a second") << 0 << 7.5;
    // 60 a second is 16.7 ms a paint, and the aims are written as whole milliseconds: 17 ms gives
    // 58.8 paints a second, and the 16 ms of the next row gives 62.5.
    QTest::newRow("2x: 60 a second") << 3 << 1000.0 / 17;
    // ...but no faster than the screen's 60.
    QTest::newRow("4x: held to 60 a second") << 4 << 1000.0 / 16;
}

void TestActions::pacedPaintsFollowTheSpeed()
{
    QFETCH(int, speedIndex);
    QFETCH(double, rate);
    WorkingFolder folder({modelFile});
    QVERIFY(folder.isReady());
    MainForm window;
    QVERIFY(showAndActivate(window));
    QTRY_COMPARE(window.GLView->clock.frameCount(), 100);
    PaintCounter counter(window.GLView);
    // Measured before the speed changes and with repaints asked for without pause, so it is the
    // machine's own ceiling and not the pacing's.
    const double most = counter.unpacedOver(1000);
    window.viewSpeedActions[speedIndex]->trigger();
    QTest::qWait(200); // the next frame shown sets the new pace

    // The pace asked of the timer is the aim itself, whatever the load.
    QVERIFY(window.repaintPeriod() > 0);
    // The check above keeps this from dividing by zero.
    const double timerRate = 1000.0 / window.repaintPeriod();
    // Two percent leaves room for a period rounded to a whole millisecond: 133 ms gives 7.52
    // paints a second against an aim of 7.5.
    QVERIFY2(std::abs(timerRate - rate) <= rate * 0.02,
             qPrintable(QStringLiteral("the timer asks for %1 paints a second, not %2")
                            .arg(timerRate)
                            .arg(rate)));

    // Paints seen: below, a quarter of the aim, or of what this machine
    // managed a moment ago when that is less (a shared machine's speed
    // swings by half from one second to the next); above, a quarter more
    // for the timer's slack, never a paint of a frame not yet due.
    const double seconds = 2.0;
    const int paints = counter.over(static_cast<int>(seconds * 1000));
    const QString report = QStringLiteral("%1 paints in %2 s, aiming at %3 a second, %4 at most")
                               .arg(paints)
                               .arg(seconds)
                               .arg(rate)
                               .arg(most);
    // At 7.5 a second over 2 s on a machine that can do more, the limit is 7.5 * 2 / 4 = 3.75, so
    // 4 paints are enough.
    QVERIFY2(paints >= std::min(rate, most) * seconds / 4, qPrintable(report));
    // For the same row 7.5 * 2 * 1.25 + 1 = 19.75, so at most 19. The added 1 allows for a paint
    // at the edge of the measured time.
    QVERIFY2(paints <= rate * seconds * 1.25 + 1, qPrintable(report));
}

// A model of one frame has nothing to play: once it is drawn the view
// waits for something to change, though Play stays on.
void TestActions::oneFrameModelPaintsNoMore()
{
    WorkingFolder folder;
    Lib3dsFile* scene = ModelFixtures::fixture("frames1");
    QVERIFY(scene);
    // Saved under the name of the start-up model, so that the window finds it as it would find the
    // usual one.
    const bool saved = ModelFixtures::save(scene, folder.filePath(modelFile).toStdString());
    // Freed before the result is checked, because a failed check returns at once and would leave
    // the scene behind.
    lib3ds_file_free(scene);
    QVERIFY(saved);
    MainForm window;
    QVERIFY(showAndActivate(window));
    QTRY_COMPARE(window.GLView->clock.frameCount(), 1);
    // The single frame has to have been drawn, or the silence measured below would also fit a view
    // that never painted.
    QTRY_VERIFY(window.GLView->paintCount > 0);
    QTest::qWait(200); // a paint asked for before the model was there
    PaintCounter counter(window.GLView);
    QCOMPARE(counter.over(1500), 0);
    // Play stays on, so the stillness comes from the model's one frame and not from a pause.
    QVERIFY(window.viewPlayAction->isChecked());
    QVERIFY(window.GLView->clock.isPlaying());
}

void TestActions::saveAs_data()
{
    QTest::addColumn<QString>("name");
    // The format as the dialog's filter reports it, in capitals; the last column has it as
    // QImageReader names it, in small letters.
    QTest::addColumn<QByteArray>("filterFormat");
    QTest::addColumn<QString>("writtenAs");
    QTest::addColumn<QByteArray>("format");
    QTest::newRow("png") << "view.png" << QByteArray("PNG") << "view.png" << QByteArray("png");
    QTest::newRow("jpeg") << "view.jpg" << QByteArray("JPEG") << "view.jpg" << QByteArray("jpeg");
    QTest::newRow("jpeg long suffix")
        << "view.JPEG" << QByteArray("JPEG") << "view.JPEG" << QByteArray("jpeg");
    QTest::newRow("bmp") << "view.bmp" << QByteArray("BMP") << "view.bmp" << QByteArray("bmp");
}

void TestActions::saveAs()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, filterFormat);
    QFETCH(QString, writtenAs);
    QFETCH(QByteArray, format);
    WorkingFolder folder;
    ScriptedForm window;
    QVERIFY(showAndActivate(window));
    window.snapshotFileName = folder.filePath(name);
    window.snapshotFormat = filterFormat;
    ModalCloser closer;
    window.fileSaveAsAction->trigger();
    QCOMPARE(window.dialogsAsked, 1);
    QCOMPARE(closer.seen.size(), 1);
    QCOMPARE(closer.seen[0].text, QStringLiteral("Saved snapshot"));

    QImageReader reader(folder.filePath(writtenAs));
    // Makes the reader go by the bytes and not by the suffix. It has to be set before the format
    // is asked for, or a file of the wrong kind under the right name could pass.
    reader.setDecideFormatFromContent(true);
    QCOMPARE(reader.format(), format);
    const QImage image = reader.read();
    QCOMPARE(image.size(), window.GLView->size() * window.GLView->devicePixelRatio());
    QVERIFY(!image.hasAlphaChannel());
    // Save As must write only where it was told, and not also under the fixed name that Save uses.
    QVERIFY(!QFile::exists(folder.filePath("SarvellSnapshot.png")));
}

void TestActions::saveAsAddsTheFiltersSuffix_data()
{
    QTest::addColumn<QString>("typed");
    // The filter matters only when the typed name has no picture suffix of its own. In the last
    // row the name says .png and the filter JPEG, and a PNG is written.
    QTest::addColumn<QString>("filter");
    QTest::addColumn<bool>("alreadyThere");
    // The answer to give if the window asks; it has no effect in the rows that expect no question.
    QTest::addColumn<bool>("replace");
    QTest::addColumn<QString>("writtenAs");
    QTest::addColumn<QByteArray>("format"); // empty: the old file must stay as it was
    QTest::addColumn<int>("replaceAsked");
    QTest::newRow("no suffix, PNG")
        << "shot"
        << "PNG" << false << false << "shot.png" << QByteArray("png") << 0;
    QTest::newRow("no suffix, JPEG")
        << "shot"
        << "JPEG" << false << false << "shot.jpg" << QByteArray("jpeg") << 0;
    // A dot alone does not make a picture suffix: "v2" stays part of the name and .bmp is added
    // after it.
    QTest::newRow("unknown suffix, BMP")
        << "shot.v2"
        << "BMP" << false << false << "shot.v2.bmp" << QByteArray("bmp") << 0;
    QTest::newRow("suffixed name taken, replace refused")
        << "shot"
        << "PNG" << true << false << "shot.png" << QByteArray() << 1;
    QTest::newRow("suffixed name taken, replace accepted")
        << "shot"
        << "JPEG" << true << true << "shot.jpg" << QByteArray("jpeg") << 1;
    // The dialog itself asked about a name that already had its suffix.
    QTest::newRow("typed name taken")
        << "shot.png"
        << "JPEG" << true << false << "shot.png" << QByteArray("png") << 0;
}

void TestActions::saveAsAddsTheFiltersSuffix()
{
    QFETCH(QString, typed);
    QFETCH(QString, filter);
    QFETCH(bool, alreadyThere);
    QFETCH(bool, replace);
    QFETCH(QString, writtenAs);
    QFETCH(QByteArray, format);
    QFETCH(int, replaceAsked);
    WorkingFolder folder;
    const QByteArray old("an earlier file");
    // The old file lies under the name that will be written, not the one typed, so only a check
    // made after the suffix is added can find it.
    if (alreadyThere)
        QVERIFY(writeFileBytes(folder.filePath(writtenAs), old));
    SaveDialogForm window;
    QVERIFY(showAndActivate(window));
    window.typedName = folder.filePath(typed);
    window.filterWord = filter;
    window.replaceAnswer = replace;
    ModalCloser closer;
    window.fileSaveAsAction->trigger();

    // Both directions count: a taken name must be asked about, and a free one must not.
    QCOMPARE(window.replaceAsked.size(), replaceAsked);
    if (replaceAsked > 0)
        QCOMPARE(window.replaceAsked.first(), folder.filePath(writtenAs));
    // The refused row: the old bytes are untouched, and no message claims a save.
    if (format.isEmpty()) {
        QCOMPARE(fileBytes(folder.filePath(writtenAs)), old);
        QVERIFY(closer.seen.isEmpty());
    } else {
        QCOMPARE(closer.seen.size(), 1);
        QCOMPARE(closer.seen[0].text, QStringLiteral("Saved snapshot"));
        QImageReader reader(folder.filePath(writtenAs));
        reader.setDecideFormatFromContent(true);
        QCOMPARE(reader.format(), format);
        QCOMPARE(reader.read().size(), window.GLView->size() * window.GLView->devicePixelRatio());
    }
    // Nothing was written under any other name.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{writtenAs});
}

void TestActions::replaceQuestionDefaultsToNo()
{
    WorkingFolder folder;
    const QByteArray old("an earlier file");
    QVERIFY(writeFileBytes(folder.filePath("shot.png"), old));
    SaveDialogForm window;
    QVERIFY(showAndActivate(window));
    window.typedName = folder.filePath("shot");
    window.filterWord = "PNG";
    // Uses the window's own question instead of the scripted answer, as its default is what is
    // tested here.
    window.realReplaceQuestion = true;
    ModalCloser closer; // closes the question as a person pressing Escape would
    window.fileSaveAsAction->trigger();

    QCOMPARE(closer.seen.size(), 1);
    QCOMPARE(closer.seen[0].title, QStringLiteral("Sarvell"));
    // The question has to name the file that would be replaced, suffix included, although only
    // "shot" was typed.
    QVERIFY2(closer.seen[0].text.contains(QDir::toNativeSeparators(folder.filePath("shot.png"))),
             qPrintable(closer.seen[0].text));
    // Closing the question counts as No, so the earlier file must still be there byte for byte.
    QCOMPARE(fileBytes(folder.filePath("shot.png")), old);
}

void TestActions::exportRing_data()
{
    QTest::addColumn<SolidFormat>("format");
    QTest::addColumn<QString>("name");
    // Only the first bytes are given. They are enough to tell the two STL forms apart, which share
    // a suffix, and to show the sides and twist wherever the format's first line holds them.
    QTest::addColumn<QByteArray>("start");
    QTest::newRow("binary STL") << SolidFormat::binaryStl << "ring.stl"
                                << QByteArray("Binary STL: Sarvell ring, 6 sides, twist 4");
    QTest::newRow("ASCII STL") << SolidFormat::asciiStl << "ring.stl"
                               << QByteArray("solid Sarvell_ring,_6_sides,_twist_4");
    QTest::newRow("OBJ") << SolidFormat::obj << "ring.obj"
                         << QByteArray("# Sarvell ring, 6 sides, twist 4, 42 mm across\n");
    QTest::newRow("PLY") << SolidFormat::binaryPly << "ring.ply" << QByteArray("ply\n");
}

// The ring the spin boxes show, written as the dialog asked, then confirmed.
void TestActions::exportRing()
{
    QFETCH(SolidFormat, format);
    QFETCH(QString, name);
    QFETCH(QByteArray, start);
    WorkingFolder folder;
    ScriptedForm window;
    QVERIFY(showAndActivate(window));
    // Neither value is the window's start value, so the title and the shape can only match if the
    // spin boxes are read at the time of export.
    window.SideNumSpinBox->setValue(6);
    window.TwistSpinBox->setValue(4);
    window.exportSettings.format = format;
    window.exportSettings.width = 42.0;
    window.exportSettings.steps = 72;
    window.exportFileName = folder.filePath(name);
    ModalCloser closer;
    window.fileExportRingAction->trigger();

    // First the settings, then the file name.
    QCOMPARE(window.dialogsAsked, 2);
    QCOMPARE(window.askedFormat, format);
    QCOMPARE(closer.seen.size(), 1);
    QCOMPARE(closer.seen[0].className, QStringLiteral("QMessageBox"));
    QCOMPARE(closer.seen[0].title, QStringLiteral("Sarvell"));
    QCOMPARE(closer.seen[0].text, QStringLiteral("Exported ring"));
    const QByteArray written = fileBytes(folder.filePath(name));
    QVERIFY2(written.startsWith(start), written.left(60).constData());
    // The leading colons are needed, because inside the class the plain name means this test. The
    // same values go straight to the exporter, and the bytes are compared, so what is tested is
    // that the window passes on the right ones.
    QVERIFY(::exportRing(6, 4, window.exportSettings, folder.filePath("expected"), nullptr));
    QCOMPARE(written, fileBytes(folder.filePath("expected")));
}

// The first row stops at the settings, so one dialog is asked for. The second accepts them and
// then meets an empty file name, so there are two.
void TestActions::exportCancelledChangesNothing_data()
{
    QTest::addColumn<bool>("settingsGiven");
    QTest::addColumn<int>("dialogs");
    QTest::newRow("export dialog cancelled") << false << 1;
    QTest::newRow("file dialog cancelled") << true << 2;
}

void TestActions::exportCancelledChangesNothing()
{
    QFETCH(bool, settingsGiven);
    QFETCH(int, dialogs);
    WorkingFolder folder;
    ScriptedForm window;
    window.exportAnswer = settingsGiven;
    ModalCloser closer;
    window.fileExportRingAction->trigger();
    QCOMPARE(window.dialogsAsked, dialogs);
    QCOMPARE(closer.seen.size(), 0);
    // Hidden files are listed too, as a temporary file might be one.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

void TestActions::failedExportKeepsTheFile_data()
{
    QTest::addColumn<QString>("cause");
    QTest::newRow("disk full half way") << "full";
    QTest::newRow("folder not writable") << "read-only";
}

void TestActions::failedExportKeepsTheFile()
{
    QFETCH(QString, cause);
    WorkingFolder folder;
    const QString path = folder.filePath("ring.stl");
    // Three times the limit below, so that a file cut off at 1000 bytes could not be taken for the
    // old one.
    const QByteArray before(3000, 'x');
    QVERIFY(writeFileBytes(path, before));
    ScriptedForm window;
    QVERIFY(showAndActivate(window));
    ModalCloser closer;
    // Starts as true, so that only an export that really reported failure passes.
    bool exported = true;
    {
        // Pointers, because only one of the two is made, depending on the row, and because the
        // user has to be given up at a chosen moment.
        std::unique_ptr<FileSizeLimit> limit;
        std::unique_ptr<UnprivilegedUser> user;
        if (cause == "full") {
            limit = std::make_unique<FileSizeLimit>(1000);
        } else {
            // The folder can be read and entered but not written. This comes before the change of
            // user, while the process may still set permissions on it.
            QVERIFY(QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::ExeOwner |
                                                             QFile::ReadOther | QFile::ExeOther));
            // Permission bits do not hold back the superuser, so a test run as root would
            // otherwise write into the folder all the same.
            user = std::make_unique<UnprivilegedUser>();
        }
        exported = window.exportRingAs(path, RingExportSettings{});
        // The rights have to be back before the folder's permissions can be restored. In the other
        // row the pointer is null and this does nothing.
        user.reset();
        QFile::setPermissions(folder.path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // Checked only after everything is put back: a failed check returns at once and would leave
    // the folder unwritable for its own removal.
    QVERIFY(!exported);
    QCOMPARE(fileBytes(path), before);
    QCOMPARE(closer.seen.size(), 1);
    QCOMPARE(closer.seen[0].title, QStringLiteral("Sarvell"));
    QCOMPARE(closer.seen[0].text, QStringLiteral("Could not export ring"));
    QVERIFY(closer.seen[0].informativeText.startsWith(path + ": "));
    // More than the path and its colon, so the message gives some reason without the test fixing
    // its words.
    QVERIFY(closer.seen[0].informativeText.size() > QString(path + ": ").size());
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList("ring.stl"));
}

// The dialog itself: the formats, the defaults and limits, and what the
// window gets back when the user changes them and presses OK.
void TestActions::exportDialog()
{
    ExportDialog dialog;
    QStringList formats;
    for (int i = 0; i < dialog.formatBox->count(); ++i)
        formats << dialog.formatBox->itemText(i);
    // The order matters as well as the texts, as a format is chosen by its index further down.
    QCOMPARE(formats, QStringList({"Binary STL (*.stl)", "ASCII STL (*.stl)",
                                   "OBJ with normals and texture coordinates (*.obj)",
                                   "Binary PLY (*.ply)"}));
    const RingExportSettings defaults = dialog.settings();
    QCOMPARE(defaults.format, SolidFormat::binaryStl);
    QCOMPARE(defaults.width, 80.0);
    QCOMPARE(defaults.steps, 360);
    // The range of steps that the dialog allows; the value of 1000 set below relies on its upper
    // end.
    QCOMPARE(dialog.stepsBox->minimum(), 36);
    QCOMPARE(dialog.stepsBox->maximum(), 720);
    QCOMPARE(dialog.sizeBox->suffix(), QStringLiteral(" mm"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const KeptPicture kept = keepImage(dialog.grab().toImage(), "export-dialog.png");

    DialogForm window;
    RingExportSettings asked;
    // Queued first, as askExportSettings does not return until the dialog has closed. The zero
    // timer fires inside that dialog's loop.
    QTimer::singleShot(0, [] {
        auto* open = qobject_cast<ExportDialog*>(QApplication::activeModalWidget());
        if (!open)
            return;
        // The third entry, OBJ in the list checked above.
        open->formatBox->setCurrentIndex(2);
        open->sizeBox->setValue(125.5);
        // A spin box cuts a value down to its maximum without an error.
        open->stepsBox->setValue(1000); // held to 720
        open->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    QVERIFY(window.askExportSettings(&asked));
    QCOMPARE(asked.format, SolidFormat::obj);
    QCOMPARE(asked.width, 125.5);
    QCOMPARE(asked.steps, 720);

    QTimer::singleShot(0, [] {
        if (auto* open = qobject_cast<ExportDialog*>(QApplication::activeModalWidget()))
            open->reject();
    });
    // Filled with a number that is not the default of 360, so that both a reset and an overwrite
    // by the cancelled dialog would show.
    RingExportSettings untouched;
    untouched.steps = 99;
    QVERIFY(!window.askExportSettings(&untouched));
    QCOMPARE(untouched.steps, 99);
}

void TestActions::exportDialogStartsWhereItWasLeft()
{
    DialogForm window;
    RingExportSettings shown;
    // The answer is queued before the action, which blocks until the dialog is gone.
    answerExportDialog(nullptr, &shown);
    window.fileExportRingAction->trigger();
    // A cancelled export dialog must not lead on to the file dialog.
    QCOMPARE(window.fileDialogs, 0);
    QCOMPARE(shown.steps, 360); // the first time, the defaults

    // All three values differ from the defaults, so that each has to be remembered for the later
    // checks to pass.
    RingExportSettings chosen;
    chosen.format = SolidFormat::binaryPly;
    chosen.width = 33.0;
    chosen.steps = 108;
    answerExportDialog(&chosen, nullptr);
    window.fileExportRingAction->trigger();
    QCOMPARE(window.fileDialogs, 1);

    // Kept though the file dialog was then cancelled, and a cancelled
    // export dialog changes nothing.
    for (int i = 0; i < 2; ++i) {
        // Done twice: the first pass shows what the accepted dialog left behind, and the second
        // that the cancel in between did not change it.
        answerExportDialog(nullptr, &shown);
        window.fileExportRingAction->trigger();
        QCOMPARE(shown.format, SolidFormat::binaryPly);
        QCOMPARE(shown.width, 33.0);
        QCOMPARE(shown.steps, 108);
    }
    // Still the one from the accepted dialog, as both later ones were cancelled.
    QCOMPARE(window.fileDialogs, 1);
}

void TestActions::printToPdf()
{
    WorkingFolder folder;
    ScriptedForm window;
    QVERIFY(showAndActivate(window));
    window.pdfFileName = folder.filePath("print.pdf");
    ModalCloser closer;
    QTest::keyClick(&window, Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(window.dialogsAsked, 1);
    // Printing reports in the status bar only, with no box to close.
    QVERIFY(closer.seen.isEmpty());
    const QByteArray pdf = fileBytes(window.pdfFileName);
    QVERIFY(pdf.startsWith("%PDF"));
    QVERIFY2(pdf.size() > 5000, qPrintable(QString::number(pdf.size()))); // holds the picture
    QVERIFY(pdf.contains("/Image"));
    // Said where it went, as Save says.
    QCOMPARE(window.statusBar()->currentMessage(),
             QStringLiteral("Printed to %1").arg(QDir::toNativeSeparators(window.pdfFileName)));

    // Cancelling the dialog prints nothing.
    window.pdfFileName.clear();
    // The name is empty now, so the print dialog answers no. It is still asked for, which makes
    // the count 2.
    window.filePrintAction->trigger();
    QCOMPARE(window.dialogsAsked, 2);
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList("print.pdf"));
}

void TestActions::exitEndsTheLoopWithZero()
{
    MainForm window;
    QVERIFY(showAndActivate(window));
    // main turns off quitting with the last window, so the test makes that connection itself. If
    // Exit did not close the window, the loop below would not end.
    QObject::connect(qApp, &QGuiApplication::lastWindowClosed, qApp, &QCoreApplication::quit);
    // Delayed, so that the action is triggered while the event loop runs; quitting before it
    // started would have no effect.
    QTimer::singleShot(100, window.fileExitAction, &QAction::trigger);
    QCOMPARE(QCoreApplication::exec(), 0);
    QVERIFY(!window.isVisible());
}

void TestActions::help()
{
    MainForm window;
    QVERIFY(showAndActivate(window));
    window.helpContentsAction->trigger();
    // The help window is searched for as a child of the main window, although it stands on the
    // screen as a window of its own.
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
    // Index has to bring back the browser that was closed; a second one would make the count 2.
    QCOMPARE(window.findChildren<QTextBrowser*>().size(), 1); // the same window again
    QTRY_VERIFY(help->isVisible());
}

// The command table of the help has one row for each entry of the window's
// menus, named as the menus name it, with the shortcut the entry has, and no
// row for anything the menus do not hold.
void TestActions::helpHasARowForEveryMenuEntry()
{
    MainForm window;
    QList<MenuEntry> entries;
    // Only entries of the bar that open a menu are followed, and each menu's title becomes the
    // first part of its entries' names.
    for (const QAction* top : window.MenuBar->actions())
        if (top->menu())
            collectEntries(top->menu(), withoutMnemonics(top->text()), entries);
    // With an empty list the loops below would pass without checking anything.
    QVERIFY(entries.size() >= 10);

    window.helpContentsAction->trigger();
    auto* help = window.findChild<QTextBrowser*>();
    QVERIFY(help);
    const QList<MenuEntry> rows = tableRows(help->document());
    // Built in the order of the rows, so that an index into the names is also the index of the
    // row.
    QStringList rowNames;
    for (const MenuEntry& row : rows)
        rowNames << row.name;

    for (const MenuEntry& entry : entries) {
        // Exactly one: none means the help lacks the entry, and more than one means it is listed
        // twice. It also makes sure that the lookup below finds an index.
        QVERIFY2(
            rowNames.count(entry.name) == 1,
            qPrintable(entry.name + QStringLiteral(" in %1 rows").arg(rowNames.count(entry.name))));
        QCOMPARE(rows[rowNames.indexOf(entry.name)].shortcut, entry.shortcut);
    }
    QStringList entryNames;
    for (const MenuEntry& entry : entries)
        entryNames << entry.name;
    // The other direction, which catches a row left in the help after its menu entry is gone.
    for (const QString& row : rowNames)
        QVERIFY2(entryNames.contains(row), qPrintable(row + QStringLiteral(" is in no menu")));
}

// On a help window shorter than its page, Contents shows the top of the
// page and Index the index, each out of sight of the other.
void TestActions::helpContentsAndIndexScrollApart()
{
    MainForm window;
    QVERIFY(showAndActivate(window));
    window.helpContentsAction->trigger();
    auto* help = window.findChild<QTextBrowser*>();
    QVERIFY(help);
    QTRY_VERIFY(help->isVisible());
    // Short enough that the page has to scroll; the wait below lets the new layout give the scroll
    // bar its range.
    help->resize(help->width(), 240);
    QScrollBar* bar = help->verticalScrollBar();
    QTRY_VERIFY(bar->maximum() > 0);

    // Walks the page's paragraphs to the first whose whole text matches, and gives its place in
    // the document's coordinates. A missing heading gives a null rectangle, which shown takes as
    // not visible.
    const auto headingPlace = [help](const QString& text) {
        QTextBlock block = help->document()->begin();
        while (block.isValid() && block.text() != text)
            block = block.next();
        return block.isValid() ? help->document()->documentLayout()->blockBoundingRect(block)
                               : QRectF();
    };
    // The scroll bar's value is the document height at the top of the view. At 300 with a view 200
    // high, a heading from 310 to 330 is shown and one from 490 to 510 is not. One pixel of slack
    // at the top allows for rounding.
    const auto shown = [help, bar](const QRectF& place) {
        return !place.isNull() && place.top() >= bar->value() - 1 &&
               place.bottom() <= bar->value() + help->viewport()->height();
    };
    const QRectF top = headingPlace(QStringLiteral("Sarvell"));
    const QRectF index = headingPlace(QStringLiteral("Index"));
    QVERIFY(!top.isNull() && !index.isNull());

    // Asked for again, now that the window is small; the first opening was laid out at another
    // height.
    window.helpContentsAction->trigger();
    QTRY_VERIFY(shown(top));
    QVERIFY(!shown(index));
    const int contentsAt = bar->value();

    window.helpIndexAction->trigger();
    QTRY_VERIFY(shown(index));
    QVERIFY(!shown(top));
    // The index lies further down the page, so the view must have moved and not just grown.
    QVERIFY(bar->value() > contentsAt);

    window.helpContentsAction->trigger();
    QTRY_VERIFY(shown(top));
    // Coming back from the index has to reach the very same place, not merely one where the
    // heading can be seen.
    QCOMPARE(bar->value(), contentsAt);
}

void TestActions::about()
{
    MainForm window;
    QVERIFY(showAndActivate(window));
    ModalCloser closer;
    window.helpAboutAction->trigger();
    QCOMPARE(closer.seen.size(), 1);
    QVERIFY(closer.seen[0].text.contains("Sarvell"));
    // Two numbers with a dot between them, so the test asks for a version but does not have to
    // change with each one.
    QVERIFY(closer.seen[0].text.contains(QRegularExpression("\\d+\\.\\d+")));
}

int main(int argc, char** argv)
{
    setDefaultViewFormat();
    QApplication app(argc, argv);
    // Tests close their last window again and again. If that asked the application to quit, the
    // event loops of later tests could be cut short.
    app.setQuitOnLastWindowClosed(false);
    TestActions test;
    // The result is Qt Test's exit code, 0 when everything passed; the arguments let a single test
    // or row be chosen.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_actions.moc"
