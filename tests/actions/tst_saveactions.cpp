/*
 * Drives the main window's Save, Save As and Print actions in a working folder, then judges the
 * files left on disk and the message boxes that came up. A test sets up its folder, shows a
 * window, puts a ModalCloser in place and only then sets the action off, so that a modal box meets
 * something that notes its words and closes it. Save As and Print run on forms that answer the
 * file dialogs from plain fields, which have to be filled in before the action starts. Rows come
 * from the _data slot of the same name, and pictures are judged by their content, not by their
 * suffix.
 */
#include "actiontests.h"
#include "keptpictures.h"
#include "mainform.h"
#include "modalcloser.h"
#include "processlimits.h"
#include "testfiles.h"
#include "testfolder.h"
#include "windows.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QMenu>
#include <QMenuBar>
#include <QSpinBox>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>

#include <sys/stat.h>

namespace
{

// Answers the save dialog itself, so that the suffix and replace rules
// behind it run as they do for a person.
class SaveDialogForm : public MainForm
{
public:
    // Handed back just as it stands, with no suffix added, so that any completing of the name is
    // done by the code under test.
    QString typedName;
    QString filterWord; // the chosen filter is the one that contains it
    // The answer given without showing a box, used while realReplaceQuestion is false.
    bool replaceAnswer = false;
    // Sends the question on to MainForm's own box, which then needs a ModalCloser to end it.
    bool realReplaceQuestion = false;
    // The paths the question was put for, in order, whichever way it was then answered.
    QStringList replaceAsked;

protected:
    QString askSaveFileName(const QStringList& filters, QString* chosenFilter) override
    {
        // The loop runs to its end: where two filters hold the word the later one stands, and
        // where none does, *chosenFilter keeps what the caller put there.
        for (const QString& filter : filters)
            if (filter.contains(filterWord))
                *chosenFilter = filter;
        return typedName;
    }
    bool confirmReplace(const QString& path) override
    {
        // Noted before the answer is worked out, so an empty list proves that the question was not
        // put at all.
        replaceAsked << path;
        return realReplaceQuestion ? MainForm::confirmReplace(path) : replaceAnswer;
    }
};

// The colour type in a PNG file's header: 2 is RGB, 6 is RGB with alpha.
int pngColourType(const QByteArray& png)
{
    // The type sits at offset 25: 8 bytes of signature, 4 of chunk length, 4 of chunk name, 4 of
    // width, 4 of height and 1 of bit depth come before it. Anything shorter than 26 bytes gives
    // -1, which matches no colour type.
    return png.size() > 25 ? png.at(25) : -1;
}

} // namespace

// File -> Save, Save As and Print: the picture written, the names and
// formats chosen, and what a failed write leaves.
class TestSaveActions : public QObject
{
    Q_OBJECT

private slots:
    void save_data();
    void save();
    void saveOverwrites();
    void failedSaveKeepsOldSnapshot();
    void saveAs_data();
    void saveAs();
    void saveAsAddsTheFiltersSuffix_data();
    void saveAsAddsTheFiltersSuffix();
    void replaceQuestionDefaultsToNo_data();
    void replaceQuestionDefaultsToNo();
    void printToPdf();
    void failedPrintToFileSaysWhy_data();
    void failedPrintToFileSaysWhy();
};

void TestSaveActions::save_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("File menu") << "menu";
    QTest::newRow("tool button") << "tool button";
    QTest::newRow("Ctrl+S") << "shortcut";
}

// The same save is asked for with real mouse and key events, so the way from widget to action is
// tried along with the writing.
void TestSaveActions::save()
{
    QFETCH(QString, how);
    WorkingFolder folder({modelFile});
    // A model playing, so that the view has something to paint meanwhile.
    QVERIFY(folder.isReady());
    MainForm window;
    QVERIFY(showAndActivate(window));
    // Has to exist before the click: the box is modal, and the test would otherwise have nothing
    // to end it.
    ModalCloser closer(window.GLView, 300);

    if (how == "menu") {
        // A menu title is no widget of its own, so the click goes to the middle of the rectangle
        // the bar gives to that menu's action.
        QTest::mouseClick(window.MenuBar, Qt::LeftButton, {},
                          window.MenuBar->actionGeometry(window.fileMenu->menuAction()).center());
        // The menu has to be up before its entry can be clicked at the place actionGeometry()
        // gives.
        QTRY_VERIFY(window.fileMenu->isVisible());
        QTest::mouseClick(window.fileMenu, Qt::LeftButton, {},
                          window.fileMenu->actionGeometry(window.fileSaveAction).center());
    } else if (how == "tool button") {
        QTest::mouseClick(window.toolBar->widgetForAction(window.fileSaveAction), Qt::LeftButton);
    } else {
        // The key goes to the window, not to a widget in it; the shortcut answers only because
        // showAndActivate() made the window active.
        QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
    }
    QTRY_COMPARE(closer.seen.size(), 1);
    // The wait above ends at the first box. This pause gives a second one time to appear, so that
    // one request answered by two boxes fails on the next line.
    QTest::qWait(100);
    QCOMPARE(closer.seen.size(), 1);
    QCOMPARE(closer.seen[0].className, QStringLiteral("QMessageBox"));
    QCOMPARE(closer.seen[0].title, QStringLiteral("Sarvell"));
    QCOMPARE(closer.seen[0].text, QStringLiteral("Saved snapshot"));
    // One paint could be left over from before; more than one shows that the view went on drawing
    // behind the open box.
    QVERIFY2(closer.seen[0].viewPaintsWhileOpen > 1,
             qPrintable(QString::number(closer.seen[0].viewPaintsWhileOpen)));

    const QString path = folder.filePath("SarvellSnapshot.png");
    const QByteArray bytes = fileBytes(path);
    QVERIFY(bytes.startsWith("\x89PNG"));
    // Read from the raw header, since a decoder may turn one pixel layout into another before
    // hasAlphaChannel() is asked.
    QCOMPARE(pngColourType(bytes), 2);
    QImage image;
    QVERIFY(image.loadFromData(bytes));
    QVERIFY(!image.hasAlphaChannel());
    // The widget's size is in logical pixels and the file's in device pixels: a view of 400 by 300
    // at a ratio of 2 has to give a picture of 800 by 600.
    QCOMPARE(image.size(), window.GLView->size() * window.GLView->devicePixelRatio());
    // replace() changes how in place, so "tool button" gives "snapshot-tool-button.png"; nothing
    // below reads how again.
    const KeptPicture kept = keepImage(image, "snapshot-" + how.replace(' ', '-') + ".png");
    // Cyan background and a ring.
    QCOMPARE(image.pixel(0, 0), qRgb(0, 255, 255));
    // Half way across and two thirds down, where the ring has to cover the background. In a
    // picture of 300 by 300 that is the point (150, 200).
    QVERIFY(image.pixel(image.width() / 2, image.height() * 2 / 3) != qRgb(0, 255, 255));
}

void TestSaveActions::saveOverwrites()
{
    WorkingFolder folder;
    const QString path = folder.filePath("SarvellSnapshot.png");
    // Bytes that do not decode: had the save left them alone, QImage(path) would be null and the
    // size check after it would fail.
    QVERIFY(writeFileBytes(path, "an older file that is not a picture"));
    MainForm window;
    QVERIFY(showAndActivate(window));
    ModalCloser closer;
    window.fileSaveAction->trigger();
    QVERIFY(QImage(path).size() == window.GLView->size() * window.GLView->devicePixelRatio());

    // Another view size makes the second picture tell itself from the first, so a save that kept
    // the old file cannot pass.
    window.resize(window.width() + 40, window.height() + 30);
    QTRY_VERIFY(QImage(path).size() != window.GLView->size());
    window.fileSaveAction->trigger();
    QCOMPARE(QImage(path).size(), window.GLView->size() * window.GLView->devicePixelRatio());
    // One box for each of the two saves, the first over a file that was no picture and the second
    // over a snapshot.
    QCOMPARE(closer.seen.size(), 2);
    QCOMPARE(closer.seen[1].text, QStringLiteral("Saved snapshot"));
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList("SarvellSnapshot.png"));
}

// The ways a write is refused, by permissions, links and folders, are
// writeFileSafely's own test's; here the window tells of a disk full half way.
void TestSaveActions::failedSaveKeepsOldSnapshot()
{
    WorkingFolder folder;
    const QString path = folder.filePath("SarvellSnapshot.png");
    MainForm window;
    QVERIFY(showAndActivate(window));
    ModalCloser closer;
    window.fileSaveAction->trigger();
    QCOMPARE(closer.seen.size(), 1);
    const QByteArray before = fileBytes(path);
    // The old snapshot has to be well over the limit of 1000 set below; a picture that fitted
    // under it would be written whole and nothing would fail.
    QVERIFY(before.size() > 2000);

    {
        // The limit object lives for this block alone, so it is gone before the folder and the
        // boxes are looked at.
        const FileSizeLimit limit(1000);
        window.SideNumSpinBox->setValue(9); // a different picture that is not written
        // Called directly rather than through the action, because its bool result is part of what
        // is checked.
        QVERIFY(!window.saveSnapshotAs(QStringLiteral("SarvellSnapshot.png"), "PNG"));
    }

    QCOMPARE(fileBytes(path), before);
    QCOMPARE(closer.seen.size(), 2);
    QCOMPARE(closer.seen[1].title, QStringLiteral("Sarvell"));
    QCOMPARE(closer.seen[1].text, QStringLiteral("Could not save snapshot"));
    QVERIFY(closer.seen[1].informativeText.contains("SarvellSnapshot.png"));
    // The name with its colon and space is 21 characters, so a longer text means that a reason
    // follows the name.
    QVERIFY(closer.seen[1].informativeText.size() > QString("SarvellSnapshot.png: ").size());
    // No half-written temporary file is left behind.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
             QStringList("SarvellSnapshot.png"));
}

void TestSaveActions::saveAs_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("filterFormat");
    QTest::addColumn<QString>("writtenAs");
    // As QImageReader spells it, in small letters, unlike the filter's format above.
    QTest::addColumn<QByteArray>("format");
    QTest::newRow("png") << "view.png" << QByteArray("PNG") << "view.png" << QByteArray("png");
    QTest::newRow("jpeg") << "view.jpg" << QByteArray("JPEG") << "view.jpg" << QByteArray("jpeg");
    // The suffix is kept in the capitals it was typed in, and no second one is added.
    QTest::newRow("jpeg long suffix")
        << "view.JPEG" << QByteArray("JPEG") << "view.JPEG" << QByteArray("jpeg");
    QTest::newRow("bmp") << "view.bmp" << QByteArray("BMP") << "view.bmp" << QByteArray("bmp");
}

void TestSaveActions::saveAs()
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
    // Set before format() is asked, or the suffix would have a say in the choice and could hide a
    // file whose content is of another kind.
    reader.setDecideFormatFromContent(true);
    QCOMPARE(reader.format(), format);
    const QImage image = reader.read();
    QCOMPARE(image.size(), window.GLView->size() * window.GLView->devicePixelRatio());
    QVERIFY(!image.hasAlphaChannel());
    // Save As writes to the chosen name and does not leave a file under plain Save's name as well.
    QVERIFY(!QFile::exists(folder.filePath("SarvellSnapshot.png")));
}

void TestSaveActions::saveAsAddsTheFiltersSuffix_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<bool>("alreadyThere");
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
    // A dot alone makes no picture suffix: "v2" is not one of the formats, so ".bmp" goes after it
    // and the whole typed name is kept.
    QTest::newRow("unknown suffix, BMP")
        << "shot.v2"
        << "BMP" << false << false << "shot.v2.bmp" << QByteArray("bmp") << 0;
    // The typed "shot" is free but the completed "shot.png" is not, so the question has to come
    // after the suffix is added.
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

void TestSaveActions::saveAsAddsTheFiltersSuffix()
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
    // Put there before the save, under the final name and not the typed one, since that is where
    // the two meet.
    if (alreadyThere)
        QVERIFY(writeFileBytes(folder.filePath(writtenAs), old));
    SaveDialogForm window;
    QVERIFY(showAndActivate(window));
    window.typedName = folder.filePath(typed);
    window.filterWord = filter;
    window.replaceAnswer = replace;
    ModalCloser closer;
    window.fileSaveAsAction->trigger();

    QCOMPARE(window.replaceAsked.size(), replaceAsked);
    // The count was compared just above, so first() has an entry to give here; the question has to
    // name the completed path.
    if (replaceAsked > 0)
        QCOMPARE(window.replaceAsked.first(), folder.filePath(writtenAs));
    // A refusal is quiet: the old bytes stay and no box follows, neither of success nor of
    // failure.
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

void TestSaveActions::replaceQuestionDefaultsToNo_data()
{
    QTest::addColumn<QString>("subfolder"); // PICTURE stands for a tall picture's path
    QTest::newRow("a plain folder") << QString();
    // Drawn as markup, the folders' names would load the picture into the box.
    QTest::newRow("folders spelling markup") << "<img src=\"PICTURE\">";
}

void TestSaveActions::replaceQuestionDefaultsToNo()
{
    QFETCH(QString, subfolder);
    WorkingFolder folder;
    // At 3000 pixels high, this picture would push the box far past the 600 allowed below if the
    // path were drawn as markup.
    QImage tall(40, 3000, QImage::Format_RGB32);
    tall.fill(Qt::red);
    QVERIFY(tall.save(folder.filePath("tall.png")));
    // The path's own slashes cut the markup into several nested folders, which is why mkpath() is
    // used and not mkdir().
    subfolder.replace("PICTURE", folder.filePath("tall.png"));
    const QString saveIn = folder.filePath(subfolder);
    QVERIFY(QDir().mkpath(saveIn));
    const QString existing = QDir(saveIn).filePath("shot.png");
    const QByteArray old("an earlier file");
    QVERIFY(writeFileBytes(existing, old));
    SaveDialogForm window;
    QVERIFY(showAndActivate(window));
    // Without its suffix, so that the name clashes only once the PNG filter has made it "shot.png"
    // and the form itself has to ask.
    window.typedName = QDir(saveIn).filePath("shot");
    window.filterWord = "PNG";
    window.realReplaceQuestion = true;
    ModalCloser closer; // closes the question as a person pressing Escape would
    window.fileSaveAsAction->trigger();

    QCOMPARE(closer.seen.size(), 1);
    QCOMPARE(closer.seen[0].title, QStringLiteral("Sarvell"));
    QCOMPARE(closer.seen[0].text, QStringLiteral("%1 already exists.\nDo you want to replace it?")
                                      .arg(QDir::toNativeSeparators(existing)));
    QVERIFY2(closer.seen[0].height < 600, qPrintable(QString::number(closer.seen[0].height)));
    QCOMPARE(fileBytes(existing), old);
}

void TestSaveActions::printToPdf()
{
    WorkingFolder folder;
    ScriptedForm window;
    QVERIFY(showAndActivate(window));
    window.pdfFileName = folder.filePath("print.pdf");
    ModalCloser closer;
    QTest::keyClick(&window, Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(window.dialogsAsked, 1);
    // A print that worked opens no box; the status bar, checked below, is where it is told.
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
    // The cleared name stands for a cancelled dialog. The dialog is still counted, and the listing
    // holds just the first PDF.
    window.filePrintAction->trigger();
    QCOMPARE(window.dialogsAsked, 2);
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList("print.pdf"));
}

void TestSaveActions::failedPrintToFileSaysWhy_data()
{
    QTest::addColumn<QString>("inTheWay"); // at the output file's name
    QTest::addColumn<QString>("reason");   // a part of it
    QTest::newRow("a pipe") << "FIFO" << "not a regular file";
    QTest::newRow("a folder") << "folder" << "";
    QTest::newRow("a missing folder") << "missing folder" << "";
}

// The box names the file and why it could not be written, as a failed Save
// does, and what stood at the name stays.
void TestSaveActions::failedPrintToFileSaysWhy()
{
    QFETCH(QString, inTheWay);
    QFETCH(QString, reason);
    WorkingFolder folder;
    QString output = folder.filePath("print.pdf");
    // mkfifo() takes the path in the file system's encoding, hence encodeName(), and returns 0
    // once the pipe is made.
    if (inTheWay == "FIFO")
        QCOMPARE(::mkfifo(QFile::encodeName(output).constData(), 0600), 0);
    else if (inTheWay == "folder")
        QVERIFY(QDir(folder.path()).mkdir("print.pdf"));
    else
        output = folder.filePath("missing/print.pdf");
    // These filters leave out a pipe, which needs QDir::System to be listed. A regular file put in
    // its place would therefore show up as a new entry in the listing taken after the print.
    const QStringList before = QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    ScriptedForm window;
    QVERIFY(showAndActivate(window));
    window.pdfFileName = output;
    ModalCloser closer;
    window.filePrintAction->trigger();

    QCOMPARE(closer.seen.size(), 1);
    QCOMPARE(closer.seen[0].text, QStringLiteral("Could not print"));
    const QString shown = QDir::toNativeSeparators(output) + QStringLiteral(": ");
    const QString detail = closer.seen[0].informativeText;
    // The length check asks for words after the path and its colon, so a box that names the file
    // without a reason fails.
    QVERIFY2(detail.startsWith(shown) && detail.size() > shown.size(), qPrintable(detail));
    QVERIFY2(detail.contains(reason), qPrintable(detail));
    QVERIFY(!window.statusBar()->currentMessage().startsWith("Printed to"));
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    // The folder has to be still a folder, and the missing place still missing, so a failed print
    // creates nothing on its way.
    QCOMPARE(QFileInfo(output).isDir(), inTheWay == "folder");
    QCOMPARE(QFileInfo(output).exists(), inTheWay != "missing folder");
}

int main(int argc, char** argv)
{
    return runActionTests<TestSaveActions>(argc, argv);
}

#include "tst_saveactions.moc"
