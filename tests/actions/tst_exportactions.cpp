/*
 * Drives the ring export from the menu action through its two dialogs to the bytes on disk. The
 * success test compares the file with one written by calling the export function directly, while
 * the cancel and failure tests check that the folder holds just what it held before. ScriptedForm
 * takes its answers from members set by the test; DialogForm lets the real export dialog open and
 * cancels only the file dialog. A modal dialog blocks its caller, so whatever answers it must be
 * queued before the call that opens it.
 */
#include "actiontests.h"
#include "exportdialog.h"
#include "keptpictures.h"
#include "mainform.h"
#include "modalcloser.h"
#include "processlimits.h"
#include "ringexport.h"
#include "testfiles.h"
#include "testfolder.h"
#include "windows.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <memory>

// Lets the enum travel in a QVariant, which the test table needs to store it and QFETCH to read it
// back. It must stand at global scope, ahead of the first use as a column.
Q_DECLARE_METATYPE(SolidFormat)

namespace
{

// The export dialog as the window shows it, for a test to answer.
class DialogForm : public MainForm
{
public:
    using MainForm::askExportSettings;
    // Counts how often a file name was asked for, which tells whether an export got past the first
    // dialog.
    int fileDialogs = 0;

protected:
    // A null name is what QFileDialog returns on cancel, so every export through this class ends
    // here without a file.
    QString askExportFileName(SolidFormat) override
    {
        ++fileDialogs;
        return QString();
    }
};

// Sets the open export dialog to settings and presses OK, or, without
// settings, notes what it shows and cancels it.
void answerExportDialog(const RingExportSettings* settings, RingExportSettings* shown)
{
    // The zero timer fires once, in the event loop that the modal dialog starts, so each dialog
    // needs its own call beforehand. Only the pointers are copied: what they point to must live
    // until the dialog has closed. With null settings, shown must be valid; otherwise it is not
    // touched and may be null.
    QTimer::singleShot(0, [settings, shown] {
        auto* open = qobject_cast<ExportDialog*>(QApplication::activeModalWidget());
        // If no export dialog is open, shown keeps its earlier value, and the caller's comparison
        // has to notice.
        if (!open)
            return;
        if (!settings) {
            *shown = open->settings();
            open->reject();
            return;
        }
        open->setSettings(*settings);
        // Clicking the button takes the same path as a user's press, including the connection from
        // button box to dialog.
        open->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
}

} // namespace

// File -> Export Ring: its dialog, the file written in each format, and
// what a cancelled or failed export leaves.
class TestExportActions : public QObject
{
    Q_OBJECT

private slots:
    void exportRing_data();
    void exportRing();
    void exportCancelledChangesNothing_data();
    void exportCancelledChangesNothing();
    void failedExportKeepsTheFile_data();
    void failedExportKeepsTheFile();
    void exportDialog();
    void exportDialogStartsWhereItWasLeft();
};

void TestExportActions::exportRing_data()
{
    // Both STL rows use the name ring.stl, so the format has to come from the settings and cannot
    // be told from the suffix.
    QTest::addColumn<SolidFormat>("format");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("start");
    // The starts contain the 6 sides, twist 4 and 42 mm that exportRing sets, so the two must
    // change together. The binary STL header must not begin with "solid", the word by which
    // readers recognise the ASCII form.
    QTest::newRow("binary STL") << SolidFormat::binaryStl << "ring.stl"
                                << QByteArray("Binary STL: Sarvell ring, 6 sides, twist 4");
    QTest::newRow("ASCII STL") << SolidFormat::asciiStl << "ring.stl"
                               << QByteArray("solid Sarvell_ring,_6_sides,_twist_4");
    QTest::newRow("OBJ") << SolidFormat::obj << "ring.obj"
                         << QByteArray("# Sarvell ring, 6 sides, twist 4, 42 mm across\n");
    QTest::newRow("PLY") << SolidFormat::binaryPly << "ring.ply" << QByteArray("ply\n");
}

// The ring the spin boxes show, written as the dialog asked, then confirmed.
void TestExportActions::exportRing()
{
    QFETCH(SolidFormat, format);
    QFETCH(QString, name);
    QFETCH(QByteArray, start);
    WorkingFolder folder;
    ScriptedForm window;
    QVERIFY(showAndActivate(window));
    window.SideNumSpinBox->setValue(6);
    window.TwistSpinBox->setValue(4);
    // Width 42 and 72 steps differ from the dialog's defaults of 80 and 360, so an export that
    // ignored them would not match the expected file.
    window.exportSettings.format = format;
    window.exportSettings.width = 42.0;
    window.exportSettings.steps = 72;
    window.exportFileName = folder.filePath(name);
    ModalCloser closer;
    window.fileExportRingAction->trigger();

    // One for the export dialog and one for the file dialog, which must be asked with the format
    // chosen in the first.
    QCOMPARE(window.dialogsAsked, 2);
    QCOMPARE(window.askedFormat, format);
    QCOMPARE(closer.seen.size(), 1);
    QCOMPARE(closer.seen[0].className, QStringLiteral("QMessageBox"));
    QCOMPARE(closer.seen[0].title, QStringLiteral("Sarvell"));
    QCOMPARE(closer.seen[0].text, QStringLiteral("Exported ring"));
    const QByteArray written = fileBytes(folder.filePath(name));
    // The comparison further down uses the same writer on both sides and would miss an error
    // common to both; the fixed start catches a wrong format or header. On failure the first 60
    // bytes are printed.
    QVERIFY2(written.startsWith(start), written.left(60).constData());
    // The leading colons are needed because this member function has the same name and hides the
    // free one.
    QVERIFY(::exportRing(6, 4, window.exportSettings, folder.filePath("expected"), nullptr));
    QCOMPARE(written, fileBytes(folder.filePath("expected")));
}

void TestExportActions::exportCancelledChangesNothing_data()
{
    QTest::addColumn<bool>("settingsGiven");
    QTest::addColumn<int>("dialogs");
    // Cancelling the first dialog must keep the second from opening, hence 1; when settings are
    // given, the file dialog is asked too, hence 2.
    QTest::newRow("export dialog cancelled") << false << 1;
    QTest::newRow("file dialog cancelled") << true << 2;
}

void TestExportActions::exportCancelledChangesNothing()
{
    QFETCH(bool, settingsGiven);
    QFETCH(int, dialogs);
    WorkingFolder folder;
    ScriptedForm window;
    window.exportAnswer = settingsGiven;
    ModalCloser closer;
    window.fileExportRingAction->trigger();
    QCOMPARE(window.dialogsAsked, dialogs);
    // Cancelling is not an error, so no message box may appear.
    QCOMPARE(closer.seen.size(), 0);
    // Hidden files are listed as well, so that a leftover temporary file with a leading dot would
    // be seen.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

void TestExportActions::failedExportKeepsTheFile_data()
{
    QTest::addColumn<QString>("cause");
    QTest::newRow("disk full half way") << "full";
    QTest::newRow("folder not writable") << "read-only";
}

void TestExportActions::failedExportKeepsTheFile()
{
    QFETCH(QString, cause);
    WorkingFolder folder;
    const QString path = folder.filePath("ring.stl");
    // The old file's 3000 bytes exceed the limit of 1000 set below, so an export that truncated
    // and rewrote it in place could not leave it as it was.
    const QByteArray before(3000, 'x');
    QVERIFY(writeFileBytes(path, before));
    ScriptedForm window;
    QVERIFY(showAndActivate(window));
    ModalCloser closer;
    // Starts as true so that only a false returned by the export can satisfy the check below.
    bool exported = true;
    {
        // At most one of the two is created. Both end with this block, so the checks after it run
        // without the restriction.
        std::unique_ptr<FileSizeLimit> limit;
        std::unique_ptr<UnprivilegedUser> user;
        if (cause == "full") {
            limit = std::make_unique<FileSizeLimit>(1000);
        } else {
            // Removing the write permission does not stop a superuser, so the user is changed as
            // well. The folder comes first, since only its owner or a superuser may change its
            // mode; others keep read and enter rights, so that only writing fails.
            QVERIFY(QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::ExeOwner |
                                                             QFile::ReadOther | QFile::ExeOther));
            user = std::make_unique<UnprivilegedUser>();
        }
        exported = window.exportRingAs(path, RingExportSettings{});
        // The former user must be back before the permissions are changed, and the folder needs
        // its write permission again before files in it can be deleted. In the disk-full row the
        // reset does nothing.
        user.reset();
        QFile::setPermissions(folder.path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QVERIFY(!exported);
    QCOMPARE(fileBytes(path), before);
    QCOMPARE(closer.seen.size(), 1);
    QCOMPARE(closer.seen[0].title, QStringLiteral("Sarvell"));
    QCOMPARE(closer.seen[0].text, QStringLiteral("Could not export ring"));
    QVERIFY(closer.seen[0].informativeText.startsWith(path + ": "));
    // The message must go on after the path and colon, so that a reason is given and not just the
    // file.
    QVERIFY(closer.seen[0].informativeText.size() > QString(path + ": ").size());
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList("ring.stl"));
}

// The dialog itself: the formats, the defaults and limits, and what the
// window gets back when the user changes them and presses OK.
void TestExportActions::exportDialog()
{
    ExportDialog dialog;
    QStringList formats;
    for (int i = 0; i < dialog.formatBox->count(); ++i)
        formats << dialog.formatBox->itemText(i);
    // The order matters beyond appearance: the test below picks OBJ by its index, 2.
    QCOMPARE(formats, QStringList({"Binary STL (*.stl)", "ASCII STL (*.stl)",
                                   "OBJ with normals and texture coordinates (*.obj)",
                                   "Binary PLY (*.ply)"}));
    const RingExportSettings defaults = dialog.settings();
    QCOMPARE(defaults.format, SolidFormat::binaryStl);
    QCOMPARE(defaults.width, 80.0);
    QCOMPARE(defaults.steps, 360);
    QCOMPARE(dialog.stepsBox->minimum(), 36);
    QCOMPARE(dialog.stepsBox->maximum(), 720);
    QCOMPARE(dialog.sizeBox->suffix(), QStringLiteral(" mm"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const KeptPicture kept = keepImage(dialog.grab().toImage(), "export-dialog.png");

    DialogForm window;
    RingExportSettings asked;
    QTimer::singleShot(0, [] {
        auto* open = qobject_cast<ExportDialog*>(QApplication::activeModalWidget());
        if (!open)
            return;
        open->formatBox->setCurrentIndex(2);
        open->sizeBox->setValue(125.5);
        open->stepsBox->setValue(1000); // held to 720
        open->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    // Returns only after the queued function has closed the dialog: true for OK, with the struct
    // filled in.
    QVERIFY(window.askExportSettings(&asked));
    QCOMPARE(asked.format, SolidFormat::obj);
    QCOMPARE(asked.width, 125.5);
    QCOMPARE(asked.steps, 720);

    QTimer::singleShot(0, [] {
        if (auto* open = qobject_cast<ExportDialog*>(QApplication::activeModalWidget()))
            open->reject();
    });
    RingExportSettings untouched;
    // 99 is not the default of 360, so settings written back despite the cancel would show.
    untouched.steps = 99;
    QVERIFY(!window.askExportSettings(&untouched));
    QCOMPARE(untouched.steps, 99);
}

void TestExportActions::exportDialogStartsWhereItWasLeft()
{
    DialogForm window;
    RingExportSettings shown;
    // First pass: the dialog is read and cancelled, so no file name is asked for and the count
    // stays at 0.
    answerExportDialog(nullptr, &shown);
    window.fileExportRingAction->trigger();
    QCOMPARE(window.fileDialogs, 0);
    QCOMPARE(shown.steps, 360); // the first time, the defaults

    RingExportSettings chosen;
    // All three values differ from the defaults, so falling back to any default would be noticed
    // later.
    chosen.format = SolidFormat::binaryPly;
    chosen.width = 33.0;
    chosen.steps = 108;
    answerExportDialog(&chosen, nullptr);
    window.fileExportRingAction->trigger();
    QCOMPARE(window.fileDialogs, 1);

    // Kept though the file dialog was then cancelled, and a cancelled
    // export dialog changes nothing.
    for (int i = 0; i < 2; ++i) {
        // The first pass shows that the choice outlived the cancelled file dialog, the second that
        // cancelling the export dialog in the first pass did not reset it.
        answerExportDialog(nullptr, &shown);
        window.fileExportRingAction->trigger();
        QCOMPARE(shown.format, SolidFormat::binaryPly);
        QCOMPARE(shown.width, 33.0);
        QCOMPARE(shown.steps, 108);
    }
    // Still 1 from the accepted dialog, as neither pass of the loop went on to ask for a file.
    QCOMPARE(window.fileDialogs, 1);
}

int main(int argc, char** argv)
{
    // The moc file included below is needed because a class with Q_OBJECT is defined in this
    // source file and not in a header.
    return runActionTests<TestExportActions>(argc, argv);
}

#include "tst_exportactions.moc"
