// What the viewer remembers from one start to the next: the window's
// geometry, the folders its file dialogs were in, the models opened last;
// and what it does not: the ring. Each window here is a start of its own,
// in the settings store ctest gives this test ($XDG_CONFIG_HOME).
#include "ciglwidget.h"
#include "exportdialog.h"
#include "mainform.h"
#include "modalcloser.h"
#include "modelscene.h"
#include "recentlabels.h"
#include "settings.h"
#include "testfiles.h"
#include "testfolder.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QSpinBox>
#include <QTest>

#include <QDataStream>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QScreen>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <lib3ds/file.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <limits>
#include <optional>
#include <thread>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

QString outsideModel(const char* name)
{
    return outsideModelsDir() + QLatin1Char('/') + QLatin1String(name);
}

// The menu also holds a separator and the clear action, so entries are told apart by object name.
// The full path is in the action's data; its text has only a numbered file name. The order is the
// menu's, newest first.
QStringList recentMenuPaths(const MainForm& window)
{
    QStringList paths;
    for (const QAction* entry : window.recentMenu->actions())
        if (entry->objectName() == QLatin1String("fileRecentModelAction"))
            paths << entry->data().toString();
    return paths;
}

// Answers the next file dialog with file (cancels it for none), noting the
// folder it opened in and, when asked, the name it proposed there.
void answerFileDialog(const QString& file, QString* openedIn, QString* proposed = nullptr)
{
    // Call this before triggering the action: the trigger stays inside the modal dialog's own
    // event loop, and the timer fires there. While no file dialog is up, the call arms itself
    // again, so the strings behind openedIn and proposed must live until a dialog has been
    // answered.
    QTimer::singleShot(50, [file, openedIn, proposed] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            answerFileDialog(file, openedIn, proposed);
            return;
        }
        *openedIn = dialog->directory().absolutePath();
        // The object name of the name field inside Qt's own file dialog; a native dialog has no
        // such child, which is why initTestCase turns those off.
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (proposed)
            *proposed = name ? name->text() : QStringLiteral("(no name field)");
        // The folder and the proposed name are noted above, before the dialog is left, so a
        // cancelled dialog reports them too.
        if (file.isEmpty()) {
            dialog->reject();
            return;
        }
        // As a user types the name: the dialog's list of files may not be
        // read yet.
        if (!name)
            return;
        name->setText(file);
        // QFileDialog declares accept protected, so it is called by name through the meta-object.
        QMetaObject::invokeMethod(dialog, "accept");
    });
}

// Where a save dialog started: the folder it opened in with the name it
// proposed there.
QString startPath(const QString& openedIn, const QString& proposed)
{
    // QDir::filePath returns an absolute name as it is, so the result is the same whether the
    // dialog's field shows a bare name or a whole path.
    return QDir(openedIn).filePath(proposed);
}

// What QWidget::saveGeometry writes for a window of that frame and normal
// geometry on the first screen, as a settings file may hold it after any
// edit.
QByteArray savedGeometry(const QRect& frame, const QRect& normal)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    // The stream version decides how the rectangles are laid out in bytes, so it is fixed here and
    // does not follow the Qt the test is built with.
    stream.setVersion(QDataStream::Qt_4_0);
    // Order and integer widths are part of the format: a field moved or given another type makes
    // bytes of another meaning. The 1280 is the width of the test display, which
    // restoredGeometryFitsTheScreen checks.
    stream << quint32(0x1D9D0CB) << quint16(3) << quint16(0) << frame << normal << qint32(0)
           << quint8(0) << quint8(0) << qint32(1280) << normal;
    return bytes;
}

// Closes what comes up besides file dialogs: the message after a write,
// and the export's settings, taken as they stand.
void closeOtherDialogs()
{
    // Run by a repeating timer while a test triggers actions. With no modal window the pointer is
    // null, both casts give null and nothing happens. A file dialog is left alone for
    // answerFileDialog; closing it here would cancel it before its answer.
    QWidget* box = QApplication::activeModalWidget();
    if (auto* settings = qobject_cast<ExportDialog*>(box))
        settings->accept();
    else if (box && !qobject_cast<QFileDialog*>(box))
        box->close();
}

// Keeps each message window's status bar shows in told.
void noteMessages(MainForm& window, QStringList* told)
{
    QObject::connect(window.statusBar(), &QStatusBar::messageChanged, [told](const QString& text) {
        if (!text.isEmpty())
            *told << text;
    });
}

// Notes whether anything opens the FIFO at path for reading while this
// exists: an open for writing that does not wait succeeds only then. It also
// lets such a reader go, with nothing to read, instead of waiting for ever.
class FifoReaderWatch
{
public:
    explicit FifoReaderWatch(const QString& path)
        : name(QFile::encodeName(path)), watcher([this] { watch(); })
    {
    }
    ~FifoReaderWatch()
    {
        stop = true;
        watcher.join();
    }
    bool readerSeen() const { return seen; }

private:
    void watch()
    {
        while (!stop) {
            const int fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                seen = true;
                ::close(fd);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    const QByteArray name;
    std::atomic<bool> stop = false;
    std::atomic<bool> seen = false;
    std::thread watcher;
};

// The most memory this process has held at once so far, in bytes.
qint64 peakMemory()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return qint64(usage.ru_maxrss) * 1024;
}

// Viewer's entries in list, in the order they stand there.
QList<int> entriesOf(const QStringList& list, const QString& viewer)
{
    const QString prefix = QStringLiteral("/models/%1-").arg(viewer);
    QList<int> numbers;
    for (const QString& path : list)
        if (path.startsWith(prefix) && path.endsWith(QLatin1String(".3ds")))
            numbers << path.mid(prefix.size(), path.size() - prefix.size() - 4).toInt();
    return numbers;
}

// What the Open dialog offers once it has come up: its filters, and the
// files it lists under the last one. It is then answered with file.
struct OpenDialogSeen {
    QStringList filters;
    QStringList listed;
};

void chooseUnderLastFilter(const QString& file, OpenDialogSeen* seen)
{
    QTimer::singleShot(50, [file, seen] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            chooseUnderLastFilter(file, seen);
            return;
        }
        seen->filters = dialog->nameFilters();
        dialog->selectNameFilter(seen->filters.value(seen->filters.size() - 1));
        auto* view = dialog->findChild<QAbstractItemView*>(QStringLiteral("listView"));
        // The folder is listed on a thread of the dialog's.
        if (view)
            (void)QTest::qWaitFor([view] { return view->model()->rowCount(view->rootIndex()) > 0; }, 5000);
        for (int row = 0; view && row < view->model()->rowCount(view->rootIndex()); ++row)
            seen->listed << view->model()->index(row, 0, view->rootIndex()).data().toString();
        if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            name->setText(file);
        QMetaObject::invokeMethod(dialog, "accept");
    });
}

} // namespace

class TestSettings : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void storeIsTheUsers();
    void geometryComesBack();
    void restoredGeometryFitsTheScreen_data();
    void restoredGeometryFitsTheScreen();
    void brokenStoreSetAside_data();
    void brokenStoreSetAside();
    void unwritableStoreSaidOnce();
    void storeReplacedWhileRunning_data();
    void storeReplacedWhileRunning();
    void unchangedValueNotWritten();
    void ringStartsAfresh();
    void recentModels();
    void recentModelsKeepTheLatest();
    void recentEntryOpensItsModel();
    void recentLabels_data();
    void recentLabels();
    void recentEntryGoneIsTakenOff_data();
    void recentEntryGoneIsTakenOff();
    void clearMenu();
    void twoViewersAddingAtOnce_data();
    void twoViewersAddingAtOnce();
    void withRecentFirst_data();
    void withRecentFirst();
    void dialogsStartWhereTheyWereLeft();
    void openDialogEndsWithAllFiles();
    void failedWriteKeepsTheFolder_data();
    void failedWriteKeepsTheFolder();
};

void TestSettings::initTestCase()
{
    // The viewer's file dialogs are Qt's own here, so a test can answer them.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    // A failure here keeps Qt Test from running the other functions, so init does not get to
    // delete the settings of whoever started the program by hand.
    QVERIFY2(qEnvironmentVariableIsSet("XDG_CONFIG_HOME"),
             "run by ctest, which gives the test a settings store of its own");
}

void TestSettings::init()
{
    // The result is ignored, since there may be no file yet. Files set aside under longer names
    // are not touched; brokenStoreSetAside clears those itself.
    QFile::remove(QDir(qEnvironmentVariable("XDG_CONFIG_HOME")).filePath("Sarvell/Sarvell.ini"));
}

void TestSettings::storeIsTheUsers()
{
    Settings::addRecentModel(outsideModel("fels.3ds"));
    // The path is spelled out instead of taken from Settings::storePath(), so the test also pins
    // where the store lies.
    const QString store =
        QDir(qEnvironmentVariable("XDG_CONFIG_HOME")).filePath("Sarvell/Sarvell.ini");
    QFile file(store);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(store));
    // Read straight after the call: the entry has to be in the file by the time addRecentModel
    // returns.
    QVERIFY(file.readAll().contains("fels.3ds"));
}

void TestSettings::geometryComesBack()
{
    QRect placed;
    {
        MainForm first;
        first.show();
        QVERIFY(QTest::qWaitForWindowExposed(&first));
        // Larger than the window's own size, so a size that was not restored shows up, and the
        // view has room to gain beyond its usual 578 x 367.
        first.resize(820, 640);
        // The window system may apply a resize later, so the size is waited for before the
        // geometry is noted.
        QTRY_COMPARE(first.size(), QSize(820, 640));
        placed = first.geometry();
        first.close();
    }
    MainForm second;
    // Compared before show() as well: the size has to be restored while the window is being made.
    QCOMPARE(second.size(), placed.size());
    second.show();
    QVERIFY(QTest::qWaitForWindowExposed(&second));
    QCOMPARE(second.size(), placed.size());
    // The view takes what the window gained.
    QVERIFY(second.GLView->width() > 578 && second.GLView->height() > 367);
}

void TestSettings::restoredGeometryFitsTheScreen_data()
{
    QTest::addColumn<QRect>("saved");
    QTest::addColumn<QRect>("expected"); // on the test display's 1280 x 1024; null: forgotten

    // The ends of int are there for sums such as left + width, which overflow unless they are done
    // in a wider type.
    const int most = std::numeric_limits<int>::max();
    const int least = std::numeric_limits<int>::min();
    const QRect whole(0, 0, 1280, 1024);
    QTest::newRow("on the screen, as it was")
        << QRect(100, 80, 700, 560) << QRect(100, 80, 700, 560);
    QTest::newRow("100000 x 100000") << QRect(0, 0, 100000, 100000) << whole;
    QTest::newRow("16384 x 16384") << QRect(10, 10, 16384, 16384) << whole;
    QTest::newRow("4000 x 3000, larger than the screen") << QRect(50, 50, 4000, 3000) << whole;
    // Each direction is fitted by itself: 4000 is cut to 1280 and x goes to 0, while 100 + 500 =
    // 600 is within 1024, so y and the height stay.
    QTest::newRow("wider than the screen only")
        << QRect(50, 100, 4000, 500) << QRect(0, 100, 1280, 500);
    // Moved, not shrunk: 1000 + 700 passes 1280, so x becomes 1280 - 700 = 580; 900 + 560 passes
    // 1024, so y becomes 1024 - 560 = 464.
    QTest::newRow("half off the bottom right")
        << QRect(1000, 900, 700, 560) << QRect(580, 464, 700, 560);
    // Its right edge is at -400 + 800 = 400, so a part is on the screen and the window is moved to
    // 0, 0 at its full size, not forgotten.
    QTest::newRow("negative, reaching onto the screen")
        << QRect(-400, -300, 800, 600) << QRect(0, 0, 800, 600);
    // Made from two corners, because the width, right - left + 1, does not fit an int and could
    // not be passed as one.
    QTest::newRow("spanning the range of int")
        << QRect(QPoint(least, least), QPoint(most, most)) << whole;
    // One past the largest int in width: from 0 to most is most + 1 pixels.
    QTest::newRow("from the middle to the end of int")
        << QRect(QPoint(0, 0), QPoint(most, most)) << whole;
    QTest::newRow("off every screen, far right") << QRect(100000, 100, 800, 600) << QRect();
    QTest::newRow("off every screen, negative") << QRect(-5000, -5000, 800, 600) << QRect();
    // The corners still fit an int here, so the rectangle is sound in itself and is dropped for
    // being off the screen.
    QTest::newRow("off every screen, at the end of int")
        << QRect(most - 1000, most - 1000, 500, 500) << QRect();
}

void TestSettings::restoredGeometryFitsTheScreen()
{
    QFETCH(QRect, saved);
    QFETCH(QRect, expected);
    // Measured while the store is still empty, for the rows whose geometry is to be forgotten:
    // such a window must come up as if none had been saved.
    QSize ownSize;
    {
        MainForm fresh;
        ownSize = fresh.size();
    }
    // Stored beside the geometry so that the last check can tell dropping a bad geometry from
    // dropping the whole store.
    Settings::addRecentModel(outsideModel("fels.3ds"));
    Settings::setWindowGeometry(savedGeometry(saved, saved));

    MainForm window;
    const QRect area = window.screen()->availableGeometry();
    // The expected rectangles are worked out for this area; on another display the test fails
    // here, not with puzzling numbers further down.
    QCOMPARE(area, QRect(0, 0, 1280, 1024));
    if (expected.isNull())
        QCOMPARE(window.size(), ownSize);
    else
        QCOMPARE(window.geometry(), expected);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(area.contains(window.geometry()));
    // The rest of the settings is kept.
    QCOMPARE(Settings::recentModels(), QStringList{outsideModel("fels.3ds")});
}

void TestSettings::brokenStoreSetAside_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("why"); // a part of the message; empty: the store is sound
    QTest::newRow("50 MB") << "50 MB"
                           << "holds 52428800 bytes";
    QTest::newRow("a section never closed") << "unclosed"
                                            << "cannot be read as settings";
    // Opening a FIFO to read waits until someone writes to it, so the kind of file has to be found
    // out before it is opened.
    QTest::newRow("a FIFO") << "FIFO"
                            << "not a regular file";
    QTest::newRow("sound: left alone") << "sound"
                                       << "";
    QTest::newRow("none there") << "none"
                                << "";
}

void TestSettings::brokenStoreSetAside()
{
    QFETCH(QString, kind);
    QFETCH(QString, why);
    const QString path = Settings::storePath();
    // Run alone, this test may come before anything has made the settings folder.
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QDir folder = QFileInfo(path).absoluteDir();
    // QDir::System makes the listing include FIFOs, which are neither files nor folders to QDir.
    // The pattern takes in the store and whatever was set aside earlier, so that exactly one such
    // file can be expected below.
    for (const QString& old : folder.entryList({"Sarvell.ini*"}, QDir::AllEntries | QDir::System))
        QVERIFY(folder.remove(old));
    const QByteArray sound = "[models]\nrecent=/tmp/a.3ds\n";
    if (kind == "50 MB") {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.write(sound) == sound.size());
        // 50 << 20 is 50 x 1048576 = 52428800, the number the message must give. The file begins
        // with sound settings and is lengthened without writing out 50 MB.
        QVERIFY(file.resize(50 << 20));
    } else if (kind == "unclosed") {
        QVERIFY(writeFileBytes(path, "[models\nrecent=/tmp/a.3ds\n"));
    } else if (kind == "FIFO") {
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (kind == "sound") {
        QVERIFY(writeFileBytes(path, sound));
    }

    QElapsedTimer clock;
    clock.start();
    const QString message = Settings::setAsideBrokenStore();
    // Bounds the time for the large file and the FIFO, which must be judged without reading the
    // one through or waiting at the other.
    QVERIFY2(clock.elapsed() < 2000, qPrintable(QString::number(clock.elapsed())));
    if (why.isEmpty()) {
        QCOMPARE(message, QString());
        // A sound store stays in its place, and a missing one is not created by the check.
        QCOMPARE(QFileInfo::exists(path), kind == "sound");
        if (kind == "sound")
            QCOMPARE(Settings::recentModels(), QStringList{"/tmp/a.3ds"});
        return;
    }
    QVERIFY2(message.contains(why) && message.contains(path) && message.contains("set aside"),
             qPrintable(message));
    QVERIFY(!QFileInfo::exists(path));
    const QStringList aside =
        folder.entryList({"Sarvell.ini.set-aside-*"}, QDir::AllEntries | QDir::System);
    QCOMPARE(aside.size(), 1);
    QVERIFY(message.contains(aside.first()));
    // Afresh: nothing remembered, and what is remembered now is kept.
    QCOMPARE(Settings::recentModels(), QStringList());
    Settings::addRecentModel(outsideModel("fels.3ds"));
    QCOMPARE(Settings::recentModels(), QStringList{outsideModel("fels.3ds")});
    QVERIFY(folder.remove(aside.first()));
}

void TestSettings::unwritableStoreSaidOnce()
{
    // Under a regular file no folder can be made, whoever runs the test.
    QTemporaryDir dir;
    QVERIFY(writeFileBytes(dir.filePath("file"), "not a folder"));
    const QByteArray usual = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.filePath("file/config")));
    QStringList told;
    {
        MainForm window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        noteMessages(window, &told);
        QVERIFY(window.openModel(outsideModel("fels.3ds")));
        QVERIFY(window.openModel(outsideModel("test1.3ds")));
        window.close();
    }
    qputenv("XDG_CONFIG_HOME", usual);
    QCOMPARE(told.size(), 1);
    QVERIFY2(told.first().contains("Settings are not remembered") &&
                 told.first().contains(dir.filePath("file/config")),
             qPrintable(told.first()));
}

void TestSettings::storeReplacedWhileRunning_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("by a FIFO") << "FIFO";
    QTest::newRow("by a 400 MB file") << "400 MB";
}

// Another program puts something at the store's name that no viewer wrote
// while one runs: the viewer neither waits on it nor reads it, goes on with
// the Recent Models it had, says once that settings are not remembered, and
// leaves the file alone; the next start sets it aside.
void TestSettings::storeReplacedWhileRunning()
{
    QFETCH(QString, kind);
    const QString fels = outsideModel("fels.3ds");
    const QString cube = outsideModel("RotatingCube.3DS");
    const QString path = Settings::storePath();
    const QByteArray start = "[models]\nrecent=/elsewhere/other.3ds\n";
    const qint64 large = qint64(400) << 20;
    QStringList told;
    std::optional<FifoReaderWatch> watch;
    qint64 peakGrowth = 0;
    qint64 closing = 0;
    {
        MainForm window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        noteMessages(window, &told);
        QVERIFY(window.openModel(fels));
        QVERIFY(QFile::remove(path));
        if (kind == "FIFO") {
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
            watch.emplace(path);
        } else {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(start), qint64(start.size()));
            QVERIFY(file.resize(large));
        }
        const qint64 peakBefore = peakMemory();

        QVERIFY(window.openModel(cube));
        QCOMPARE(recentMenuPaths(window), QStringList({cube, fels}));
        QCOMPARE(Settings::recentModels(), QStringList({cube, fels}));
        QElapsedTimer clock;
        clock.start();
        window.close();
        closing = clock.elapsed();
        peakGrowth = peakMemory() - peakBefore;
    }
    QVERIFY2(closing < 2000, qPrintable(QString::number(closing)));
    QVERIFY2(peakGrowth < (qint64(100) << 20), qPrintable(QString::number(peakGrowth)));
    QCOMPARE(told.size(), 1);
    QVERIFY2(told.first().contains("Settings are not remembered"), qPrintable(told.first()));
    if (watch) {
        QVERIFY(!watch->readerSeen());
        watch.reset();
    }
    QFileInfo left(path);
    if (kind == "FIFO") {
        struct stat status {
        };
        QCOMPARE(::lstat(QFile::encodeName(path).constData(), &status), 0);
        QVERIFY(S_ISFIFO(status.st_mode));
    } else {
        QCOMPARE(left.size(), large);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.read(start.size()), start);
    }

    const QString message = Settings::setAsideBrokenStore();
    QVERIFY2(message.contains("set aside"), qPrintable(message));
    QCOMPARE(Settings::recentModels(), QStringList());
    QDir folder = QFileInfo(path).absoluteDir();
    for (const QString& aside :
         folder.entryList({"Sarvell.ini.set-aside-*"}, QDir::AllEntries | QDir::System))
        QVERIFY(folder.remove(aside));
}

void TestSettings::unchangedValueNotWritten()
{
    Settings::setDialogFolder("open", QStringLiteral("/tmp"));
    const QString path = Settings::storePath();
    const QDateTime written = QFileInfo(path).lastModified();
    const QByteArray bytes = fileBytes(path);
    // A later write would show in the file's time; a file system's clock may
    // be coarse, so the file is also made older by hand.
    QFile file(path);
    // WriteOnly would empty the file. It has to be open for setFileTime to work.
    QVERIFY(file.open(QIODevice::ReadWrite));
    const QDateTime older = written.addSecs(-60);
    QVERIFY(file.setFileTime(older, QFileDevice::FileModificationTime));
    file.close();
    // A rewrite would stamp the file with the present time, a minute or more after older.
    Settings::setDialogFolder("open", QStringLiteral("/tmp"));
    QCOMPARE(QFileInfo(path).lastModified(), older);
    // The counterpart: another value does reach the file, so the check above is able to fail.
    Settings::setDialogFolder("open", QStringLiteral("/var"));
    QVERIFY(QFileInfo(path).lastModified() != older);
    QVERIFY(fileBytes(path) != bytes);
}

void TestSettings::ringStartsAfresh()
{
    {
        MainForm first;
        first.show();
        QVERIFY(QTest::qWaitForWindowExposed(&first));
        // Neither 9 nor 4 is a starting value (3 and 1), so a remembered ring would show in the
        // second window.
        first.SideNumSpinBox->setValue(9);
        first.TwistSpinBox->setValue(4);
        first.close();
    }
    MainForm second;
    QCOMPARE(second.SideNumSpinBox->value(), 3);
    QCOMPARE(second.TwistSpinBox->value(), 1);
}

void TestSettings::recentModels()
{
    const QString fels = outsideModel("fels.3ds");
    const QString cube = outsideModel("RotatingCube.3DS");
    {
        MainForm first;
        QVERIFY(!first.recentMenu->menuAction()->isEnabled()); // nothing opened yet
        QVERIFY(first.openModel(fels));
        QVERIFY(first.openModel(cube));
        // Opened a second time, fels moves back to the front and is not listed twice.
        QVERIFY(first.openModel(fels));
        // A file that does not open is not remembered.
        TestFolder dir;
        QVERIFY(dir.write("broken.3ds", "not a model"));
        // Has to exist before the call: the refusal is a modal message, and openModel does not
        // return until it is closed.
        ModalCloser closer;
        QVERIFY(!first.openModel(dir.filePath("broken.3ds")));
        QCOMPARE(closer.seen.size(), 1); // the refusal
        QCOMPARE(recentMenuPaths(first), QStringList({fels, cube}));
    }
    MainForm second;
    QVERIFY(second.recentMenu->menuAction()->isEnabled());
    QCOMPARE(recentMenuPaths(second), QStringList({fels, cube}));
    // Two models, then the separator, then the clear action: places 0 to 3.
    const QList<QAction*> entries = second.recentMenu->actions();
    QCOMPARE(entries[0]->text(), QStringLiteral("&1 fels.3ds"));
    QCOMPARE(entries[1]->text(), QStringLiteral("&2 RotatingCube.3DS"));
    // The text shows the file name alone; the status tip tells models of the same name in
    // different folders apart.
    QCOMPARE(entries[0]->statusTip(), QDir::toNativeSeparators(fels));
    QVERIFY(entries[2]->isSeparator());
    QCOMPARE(entries[3], second.recentClearAction);
}

void TestSettings::recentModelsKeepTheLatest()
{
    WorkingFolder dir;
    QStringList opened;
    MainForm window;
    // Copies of one model under names of their own, one with an "&".
    for (int i = 0; i < Settings::recentModelsKept + 2; ++i) {
        const QString name = QStringLiteral("cube %1%2.3ds")
                                 .arg(i)
                                 .arg(i == 0 ? QStringLiteral(" & co") : QString());
        QVERIFY(dir.copy(outsideModel("RotatingCube.3DS"), name));
        QVERIFY(window.openModel(dir.filePath(name)));
        // Newest first, as in the menu, so the front part of this list is what the menu must show.
        // Two more are opened than are kept: cubes 0 and 1 drop out, and the last has the number
        // recentModelsKept + 1.
        opened.prepend(dir.filePath(name));
    }
    QCOMPARE(recentMenuPaths(window), opened.mid(0, Settings::recentModelsKept));
    QCOMPARE(window.recentMenu->actions().first()->text(),
             QStringLiteral("&1 cube %1.3ds").arg(Settings::recentModelsKept + 1));

    // Relative names, from the working folder, are remembered whole.
    QVERIFY(window.openModel(QStringLiteral("cube 0 & co.3ds")));
    QCOMPARE(recentMenuPaths(window).first(), dir.filePath("cube 0 & co.3ds"));
    // In a menu text a single & marks the shortcut letter, so the one in the file name is doubled
    // to be shown; the path in the entry's data keeps it single.
    QCOMPARE(window.recentMenu->actions().first()->text(), QStringLiteral("&1 cube 0 && co.3ds"));
}

void TestSettings::recentEntryOpensItsModel()
{
    const QString fels = outsideModel("fels.3ds");
    Settings::addRecentModel(fels);
    MainForm window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(window.openModel(outsideModel("RotatingCube.3DS")));
    QVERIFY(!modelScene().data().nodes.empty());
    const QList<QAction*> entries = window.recentMenu->actions();
    QCOMPARE(entries[1]->data().toString(), fels);
    entries[1]->trigger();
    QVERIFY(modelScene().data().nodes.empty()); // fels has no keyframer nodes
    QCOMPARE(recentMenuPaths(window).first(), fels);
}

void TestSettings::recentLabels_data()
{
    QTest::addColumn<QStringList>("paths");
    QTest::addColumn<QStringList>("labels");
    const QString dash = QStringLiteral(" \u2014 ");
    QTest::newRow("names apart") << QStringList{"/m/a/oildrum.3ds", "/m/b/car.3ds"}
                                 << QStringList{"oildrum.3ds", "car.3ds"};
    QTest::newRow("one name in two folders")
        << QStringList{"/m/a/oildrum.3ds", "/m/b/car.3ds", "/m/b/oildrum.3ds"}
        << QStringList{"oildrum.3ds" + dash + "a", "car.3ds", "oildrum.3ds" + dash + "b"};
    QTest::newRow("alike but for case") << QStringList{"/x/Duck.dae", "/y/duck.dae"}
                                        << QStringList{"Duck.dae" + dash + "x", "duck.dae" + dash + "y"};
    QTest::newRow("the last folders alike too")
        << QStringList{"/home/u/one/models/knot.3ds", "/home/u/two/models/knot.3ds"}
        << QStringList{"knot.3ds" + dash + "one/models", "knot.3ds" + dash + "two/models"};
    QTest::newRow("one in the other's parent")
        << QStringList{"/d/models/a/knot.3ds", "/d/models/knot.3ds"}
        << QStringList{"knot.3ds" + dash + "a", "knot.3ds" + dash + "models"};
    QTest::newRow("at the root")
        << QStringList{"/knot.3ds", "/m/knot.3ds"}
        << QStringList{"knot.3ds" + dash + "/", "knot.3ds" + dash + "m"};
    QTest::newRow("three of one name")
        << QStringList{"/p/a/x.obj", "/q/a/x.obj", "/p/b/x.obj"}
        << QStringList{"x.obj" + dash + "p/a", "x.obj" + dash + "q/a", "x.obj" + dash + "p/b"};
}

// Two models of one name show the folders that tell them apart; the menu
// shows those labels, an "&" in one kept as it is.
void TestSettings::recentLabels()
{
    QFETCH(QStringList, paths);
    QFETCH(QStringList, labels);
    QCOMPARE(recentModelLabels(paths), labels);
}

void TestSettings::recentEntryGoneIsTakenOff_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("deleted") << "deleted";
    QTest::newRow("no longer a model") << "overwritten";
}

// An entry whose file has gone, or is no model any more, is taken off the
// menu, and off the list remembered, once the refusal has been shown; the
// menu then shows the other entry of the same name without its folder.
void TestSettings::recentEntryGoneIsTakenOff()
{
    QFETCH(QString, how);
    TestFolder a, b;
    QVERIFY(a.copy(outsideModel("RotatingCube.3DS"), "oildrum.3ds"));
    QVERIFY(b.copy(outsideModel("fels.3ds"), "oildrum.3ds"));
    MainForm window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(window.openModel(a.filePath("oildrum.3ds")));
    QVERIFY(window.openModel(b.filePath("oildrum.3ds")));
    QList<QAction*> entries = window.recentMenu->actions();
    QCOMPARE(entries[0]->text(),
             QStringLiteral("&1 oildrum.3ds \u2014 %1").arg(QFileInfo(b.path()).fileName()));
    if (how == "deleted")
        QVERIFY(QFile::remove(a.filePath("oildrum.3ds")));
    else
        QVERIFY(a.write("oildrum.3ds", "not a model"));
    ModalCloser closer;
    entries[1]->trigger();
    QCOMPARE(closer.seen.size(), 1); // the refusal, first
    QCOMPARE(recentMenuPaths(window), QStringList{b.filePath("oildrum.3ds")});
    QCOMPARE(Settings::recentModels(), QStringList{b.filePath("oildrum.3ds")});
    QCOMPARE(window.recentMenu->actions().first()->text(), QStringLiteral("&1 oildrum.3ds"));
    // The model playing is the one it was.
    QCOMPARE(window.modelPath(), b.filePath("oildrum.3ds"));
}

void TestSettings::clearMenu()
{
    Settings::addRecentModel(outsideModel("fels.3ds"));
    {
        MainForm first;
        QCOMPARE(recentMenuPaths(first).size(), 1);
        QVERIFY(first.recentClearAction->isEnabled());
        first.recentClearAction->trigger();
        QVERIFY(recentMenuPaths(first).isEmpty());
        QVERIFY(!first.recentMenu->menuAction()->isEnabled());
    }
    // The first window's menu was emptied in place; this one shows that the store was emptied too.
    MainForm second;
    QVERIFY(recentMenuPaths(second).isEmpty());
}

void TestSettings::twoViewersAddingAtOnce_data()
{
    QTest::addColumn<bool>("locked"); // as the viewer adds them; else read and written plainly
    QTest::newRow("under the lock: none lost") << true;
    // What the check finds without the lock, which makes it one that can fail.
    QTest::newRow("without the lock: entries lost") << false;
}

// Two viewers (processes of their own) each open four models at the same
// moment, round after round: all eight are in Recent Models after each
// round, each viewer's latest first among its own.
void TestSettings::twoViewersAddingAtOnce()
{
    QFETCH(bool, locked);
    // Without the lock most rounds lose one; a loaded machine may run the
    // two one after the other for a while, so that row goes on until one does.
    const int rounds = locked ? 10 : 40;
    const int each = Settings::recentModelsKept / 2;
    const QStringList viewers{"first", "second"};
    bool lost = false;
    for (int round = 0; round < rounds; ++round) {
        QList<QProcess*> adders;
        for (const QString& viewer : viewers) {
            auto* adder = new QProcess(this);
            QStringList arguments{viewer, QString::number(round * each), QString::number(each)};
            if (!locked)
                arguments << "--unlocked";
            adder->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            adder->start(QStringLiteral(SARVELL_RECENT_ADDER), arguments);
            QVERIFY2(adder->waitForStarted(), qPrintable(adder->errorString()));
            adders << adder;
        }
        // Both started: off at once (a write to a process waits for its
        // event loop otherwise).
        for (QProcess* adder : adders)
            adder->write("go\n");
        for (QProcess* adder : adders)
            QVERIFY(adder->waitForBytesWritten());
        for (QProcess* adder : adders) {
            QVERIFY(adder->waitForFinished(30000));
            QCOMPARE(adder->exitStatus(), QProcess::NormalExit);
            QCOMPARE(adder->exitCode(), 0);
            delete adder;
        }
        const QStringList list = Settings::recentModels();
        bool whole = list.size() == Settings::recentModelsKept;
        for (const QString& viewer : viewers) {
            QList<int> expected;
            for (int i = round * each + each - 1; i >= round * each; --i)
                expected << i;
            whole = whole && entriesOf(list, viewer) == expected;
        }
        if (locked)
            QVERIFY2(whole,
                     qPrintable(QStringLiteral("round %1: %2").arg(round).arg(list.join(", "))));
        else if (!whole) {
            lost = true;
            break;
        }
    }
    QVERIFY2(locked || lost, "no round lost an entry: the check cannot tell");
    // The lock goes with its holder.
    QCOMPARE(QFileInfo(Settings::storePath())
                 .absoluteDir()
                 .entryList({"*.lock"}, QDir::AllEntries | QDir::Hidden),
             QStringList());
}

void TestSettings::withRecentFirst_data()
{
    QTest::addColumn<QStringList>("list");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QStringList>("result");
    QTest::newRow("into nothing") << QStringList() << "/a" << QStringList{"/a"};
    QTest::newRow("new goes first")
        << QStringList{"/a", "/b"} << "/c" << QStringList{"/c", "/a", "/b"};
    QTest::newRow("again moves up, once")
        << QStringList{"/a", "/b", "/c"} << "/c" << QStringList{"/c", "/a", "/b"};
    QTest::newRow("already first") << QStringList{"/a", "/b"} << "/a" << QStringList{"/a", "/b"};
    // Exactly as many entries as are kept: the new path goes in front and the last one falls off,
    // so the length stays the same.
    QStringList full;
    for (int i = 0; i < Settings::recentModelsKept; ++i)
        full << QStringLiteral("/%1").arg(i);
    QTest::newRow("full: the oldest goes")
        << full << "/new" << (QStringList{"/new"} + full.mid(0, Settings::recentModelsKept - 1));
}

void TestSettings::withRecentFirst()
{
    QFETCH(QStringList, list);
    QFETCH(QString, path);
    QFETCH(QStringList, result);
    QCOMPARE(Settings::withRecentFirst(list, path), result);
}

// Open, Save As and Export Ring each start in the folder they were last
// left in, in the next start too; the save dialogs propose their file's
// name there, and in the working folder before they have been used.
// The Open dialog's last filter shows every file: one chosen under it
// opens.
void TestSettings::openDialogEndsWithAllFiles()
{
    TestFolder models;
    QVERIFY(models.copy(outsideModel("RotatingCube.3DS"), "cube.model"));
    Settings::setDialogFolder("open", models.path());
    MainForm window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    OpenDialogSeen seen;
    chooseUnderLastFilter(models.filePath("cube.model"), &seen);
    window.fileOpenAction->trigger();
    QVERIFY(seen.filters.size() > 2);
    QCOMPARE(seen.filters.last(), QStringLiteral("All files (*)"));
    QCOMPARE(seen.listed, QStringList{"cube.model"});
    QCOMPARE(window.modelPath(), models.filePath("cube.model"));
}

// Open, Save As and Export Ring each start in the folder they were last
// left in, in the next start too; the save dialogs propose their file's
// name there, and in the working folder before they have been used.
void TestSettings::dialogsStartWhereTheyWereLeft()
{
    TestFolder models;
    const TestFolder shots;
    const TestFolder exports;
    QVERIFY(models.copy(outsideModel("RotatingCube.3DS"), "cube.3ds"));
    const QString model = models.filePath("cube.3ds");
    // Noted before any dialog is used, as the folder the first save dialogs must fall back to.
    const QDir working = QDir::current();
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, closeOtherDialogs);
    // Runs through both windows' dialogs. Without it the export's settings and the message after a
    // write would hold up the test.
    closer.start(50);
    QString openedIn;
    QString proposed;
    {
        MainForm first;
        first.show();
        QVERIFY(QTest::qWaitForWindowExposed(&first));
        answerFileDialog(model, &openedIn);
        first.fileOpenAction->trigger();
        QCOMPARE(recentMenuPaths(first).value(0), model);

        answerFileDialog(shots.filePath("shot.png"), &openedIn, &proposed);
        first.fileSaveAsAction->trigger();
        // Waited for, as the file need not be there the moment the trigger returns.
        QTRY_VERIFY(QFile::exists(shots.filePath("shot.png")));
        QCOMPARE(startPath(openedIn, proposed), working.absoluteFilePath("SarvellSnapshot.png"));

        answerFileDialog(exports.filePath("ring.stl"), &openedIn, &proposed);
        first.fileExportRingAction->trigger();
        QTRY_VERIFY(QFile::exists(exports.filePath("ring.stl")));
        QCOMPARE(startPath(openedIn, proposed), working.absoluteFilePath("SarvellRing.stl"));
        first.close();
    }
    MainForm second;
    second.show();
    QVERIFY(QTest::qWaitForWindowExposed(&second));
    // Emptied so that a folder left from the dialog before cannot pass for this one's.
    openedIn.clear();
    answerFileDialog(QString(), &openedIn);
    second.fileOpenAction->trigger();
    // Three folders are in use by now; each dialog must come back to its own and not to the one
    // used last.
    QCOMPARE(openedIn, QDir(models.path()).absolutePath());

    openedIn.clear();
    answerFileDialog(QString(), &openedIn, &proposed);
    second.fileSaveAsAction->trigger();
    QCOMPARE(startPath(openedIn, proposed),
             QDir(shots.path()).absoluteFilePath("SarvellSnapshot.png"));

    openedIn.clear();
    answerFileDialog(QString(), &openedIn, &proposed);
    second.fileExportRingAction->trigger();
    QCOMPARE(startPath(openedIn, proposed),
             QDir(exports.path()).absoluteFilePath("SarvellRing.stl"));
}

void TestSettings::failedWriteKeepsTheFolder_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("file"); // a name of the format the dialog offers first
    QTest::newRow("Save As") << "fileSaveAsAction" << "shot.png";
    QTest::newRow("Export Ring") << "fileExportRingAction" << "ring.stl";
}

// A write that fails in a folder (one nothing can be written to, even by
// root) leaves the dialog starting where the last good write was, in the
// next start too.
void TestSettings::failedWriteKeepsTheFolder()
{
    QFETCH(QString, action);
    QFETCH(QString, file);
    const TestFolder good;
    const QString refused = QStringLiteral("/proc");
    QString openedIn;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, closeOtherDialogs);
    closer.start(50);
    // A failed QVERIFY2 in here marks the test as failed but returns from the lambda alone, not
    // from the test.
    auto trigger = [&action](MainForm& window) {
        auto* entry = window.findChild<QAction*>(action);
        QVERIFY2(entry, qPrintable(action));
        entry->trigger();
    };
    {
        MainForm first;
        first.show();
        QVERIFY(QTest::qWaitForWindowExposed(&first));
        answerFileDialog(good.filePath(file), &openedIn);
        trigger(first);
        QTRY_VERIFY(QFile::exists(good.filePath(file)));

        // The dialog is accepted with a name under /proc, where the write fails; closeOtherDialogs
        // closes the message about it.
        answerFileDialog(refused + QLatin1Char('/') + file, &openedIn);
        trigger(first);
        // This dialog opened before its own write failed, so it shows the folder of the good
        // write. Whether the failure changed anything is seen at the next opening.
        QCOMPARE(openedIn, QDir(good.path()).absolutePath());
        QVERIFY(!QFile::exists(refused + QLatin1Char('/') + file));

        openedIn.clear();
        answerFileDialog(QString(), &openedIn);
        trigger(first);
        QCOMPARE(openedIn, QDir(good.path()).absolutePath());
        first.close();
    }
    // Reads the folder from the store, so the refused one must not have been written there either.
    MainForm second;
    second.show();
    QVERIFY(QTest::qWaitForWindowExposed(&second));
    openedIn.clear();
    answerFileDialog(QString(), &openedIn);
    trigger(second);
    QCOMPARE(openedIn, QDir(good.path()).absolutePath());
}

// Widgets need a QApplication, which this main makes before it runs the tests. The class is
// declared in a .cpp file, so its moc output is included right after.
QTEST_MAIN(TestSettings)
#include "tst_settings.moc"
