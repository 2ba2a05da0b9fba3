// Writes that fail, whoever runs the tests: the rename that puts the
// finished temporary file in place is refused by the system; in a folder
// that takes no new file, the file written over in place meets a full disk
// at its reservation or half way through its bytes. The file there before
// must stay as it was (or the message must say it was damaged), no
// temporary file may be left, and the write must say it failed. Nothing but
// a regular file is ever replaced, by any of the writers.
#include "processlimits.h"
#include "ringexport.h"
#include "safewrite.h"
#include "snapshot.h"
#include "testfiles.h"
#include "testfolder.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPrinter>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <dlfcn.h>
#include <optional>
#include <stdio.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

namespace
{

// While set, every rename in this process fails as a disk gone bad would.
bool renamesFail = false;

// How the writes of a file in place meet a full disk: the reservation of
// room fails, or the writes after the first fail (the first writing only
// half of what it is given), or every write after the first fails, the
// putting back of the old bytes too.
enum class FullDisk { never, atReservation, halfWay, halfWayAndAfter };
FullDisk fullDisk = FullDisk::never;
int writesSeen = 0;
int writesPuttingBack = 0; // writes after the failing one

ssize_t fakePwrite(int fd, const void* bytes, size_t count, off_t offset)
{
    static const auto real =
        reinterpret_cast<ssize_t (*)(int, const void*, size_t, off_t)>(dlsym(RTLD_NEXT, "pwrite"));
    if (fullDisk == FullDisk::halfWay || fullDisk == FullDisk::halfWayAndAfter) {
        ++writesSeen;
        if (writesSeen == 1)
            return real(fd, bytes, count / 2 > 0 ? count / 2 : count, offset);
        if (writesSeen == 2 || fullDisk == FullDisk::halfWayAndAfter) {
            if (writesSeen > 2)
                ++writesPuttingBack;
            errno = ENOSPC;
            return -1;
        }
        ++writesPuttingBack;
    }
    return real(fd, bytes, count, offset);
}

int fakeFallocate(int fd, off_t offset, off_t length)
{
    if (fullDisk == FullDisk::atReservation)
        return ENOSPC;
    static const auto real =
        reinterpret_cast<int (*)(int, off_t, off_t)>(dlsym(RTLD_NEXT, "posix_fallocate"));
    return real(fd, offset, length);
}

template <typename Call> Call next(const char* name)
{
    return reinterpret_cast<Call>(dlsym(RTLD_NEXT, name));
}

} // namespace

Q_DECLARE_METATYPE(FullDisk)

// The program's own rename and renameat come before the C library's, for Qt
// too; each hands over to the C library's unless told to fail.
extern "C" int rename(const char* from, const char* to)
{
    if (renamesFail) {
        errno = EIO;
        return -1;
    }
    static const auto real = next<int (*)(const char*, const char*)>("rename");
    return real(from, to);
}

extern "C" int renameat(int fromDir, const char* from, int toDir, const char* to)
{
    if (renamesFail) {
        errno = EIO;
        return -1;
    }
    static const auto real = next<int (*)(int, const char*, int, const char*)>("renameat");
    return real(fromDir, from, toDir, to);
}

extern "C" ssize_t pwrite(int fd, const void* bytes, size_t count, off_t offset)
{
    return fakePwrite(fd, bytes, count, offset);
}

extern "C" ssize_t pwrite64(int fd, const void* bytes, size_t count, off_t offset)
{
    return fakePwrite(fd, bytes, count, offset);
}

extern "C" int posix_fallocate(int fd, off_t offset, off_t length)
{
    return fakeFallocate(fd, offset, length);
}

extern "C" int posix_fallocate64(int fd, off_t offset, off_t length)
{
    return fakeFallocate(fd, offset, length);
}

namespace
{

bool allowWriting(const QString& dir, bool writable)
{
    const QFile::Permissions readAndEnter = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                                            QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    const QFile::Permissions write = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    return QFile::setPermissions(dir, writable ? readAndEnter | write : readAndEnter);
}

ino_t inodeOf(const QString& path)
{
    struct stat status {
    };
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_ino : 0;
}

mode_t kindOf(const QString& path)
{
    struct stat status {
    };
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & S_IFMT : 0;
}

// A node of the kind named at path; false when it could not be made.
bool makeNode(const QString& kind, const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    if (kind == "FIFO")
        return ::mkfifo(name.constData(), 0600) == 0;
    if (kind == "device") // the null device's numbers, as mknod makes it
        return ::mknod(name.constData(), S_IFCHR | 0666, makedev(1, 3)) == 0 ||
               QFile::link(QStringLiteral("/dev/null"), path);
    if (kind == "socket") {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (fd < 0 || size_t(name.size()) >= sizeof address.sun_path)
            return false;
        std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
        const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        ::close(fd);
        return bound;
    }
    if (kind == "folder")
        return QDir().mkdir(path);
    if (kind == "link to itself")
        return QFile::link(path, path);
    if (kind == "link to a FIFO") {
        const QString fifo = path + QStringLiteral(".fifo");
        return ::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0 && QFile::link(fifo, path);
    }
    return false;
}

// The bytes a writer puts at path; false with reason when it refused.
bool writeWith(const QString& writer, const QString& path, QString* reason)
{
    if (writer == "snapshot") {
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::red);
        return writeSnapshot(image, path, "PNG", reason);
    }
    if (writer == "export")
        return exportRing(5, 2, RingExportSettings(), path, reason);
    if (writer == "print") {
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::red);
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        return printSnapshot(image, printer, reason);
    }
    return writeFileSafely("new bytes", path, reason);
}

// Users no account names: the owners a shared folder's files may have.
constexpr uid_t linkMaker = 4001;
constexpr uid_t fileOwner = 4002;
constexpr uid_t folderOwner = 4003;
constexpr gid_t fileGroup = 4102;

struct Owner {
    uid_t user = 0;
    gid_t group = 0;
    mode_t mode = 0; // permission bits and set-user, set-group, sticky
    ino_t inode = 0;
    friend bool operator==(const Owner&, const Owner&) = default;
};

Owner ownerOf(const QString& path)
{
    struct stat status {
    };
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return {};
    return {status.st_uid, status.st_gid, mode_t(status.st_mode & 07777), status.st_ino};
}

bool setOwner(const QString& path, uid_t user, gid_t group, mode_t mode)
{
    const QByteArray name = QFile::encodeName(path);
    return ::chown(name.constData(), user, group) == 0 && ::chmod(name.constData(), mode) == 0;
}

QStringList entriesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden |
                                  QDir::System);
}

} // namespace

class TestSafeWrite : public QObject
{
    Q_OBJECT

private slots:
    void finalRename_data();
    void finalRename();
    void inPlaceKeepsTheOldBytes_data();
    void inPlaceKeepsTheOldBytes();
    void onlyRegularFilesReplaced_data();
    void onlyRegularFilesReplaced();
    void refusedWriteKeepsTheOldFile_data();
    void refusedWriteKeepsTheOldFile();
    void printToFileKeepsTheOldFile_data();
    void printToFileKeepsTheOldFile();
    void whereOnlyTheFileIsWritable_data();
    void whereOnlyTheFileIsWritable();
    void linksInSharedFolders_data();
    void linksInSharedFolders();
    void replacedFileKeepsOwnerGroupAndMode_data();
    void replacedFileKeepsOwnerGroupAndMode();
};

void TestSafeWrite::finalRename_data()
{
    QTest::addColumn<bool>("fails");
    QTest::newRow("rename done: the new bytes") << false;
    QTest::newRow("rename refused: the old bytes, and the failure said") << true;
}

void TestSafeWrite::finalRename()
{
    QFETCH(bool, fails);
    TestFolder dir;
    QVERIFY(dir.write("shot.png", "the previous snapshot"));
    const QString path = dir.filePath("shot.png");

    renamesFail = fails;
    QString reason;
    const bool written = writeFileSafely("the new snapshot, longer than the old", path, &reason);
    renamesFail = false;

    QCOMPARE(written, !fails);
    QCOMPARE(reason.isEmpty(), !fails);
    QCOMPARE(fileBytes(path), fails ? QByteArray("the previous snapshot")
                                    : QByteArray("the new snapshot, longer than the old"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{"shot.png"});
}

void TestSafeWrite::inPlaceKeepsTheOldBytes_data()
{
    QTest::addColumn<FullDisk>("disk");
    QTest::addColumn<int>("fileSizeLimit"); // 0: none; else files stop at this many bytes
    QTest::addColumn<bool>("longer");       // the new bytes are longer than the old
    QTest::addColumn<QString>("outcome");   // "written", "kept" or "damaged"
    QTest::addColumn<QString>("told");      // a part of the reason

    QTest::newRow("room enough, longer") << FullDisk::never << 0 << true << "written"
                                         << "";
    QTest::newRow("room enough, shorter: cut to the new length")
        << FullDisk::never << 0 << false << "written"
        << "";
    QTest::newRow("no room to reserve: nothing touched")
        << FullDisk::atReservation << 0 << true << "kept"
        << "No space left on device";
    // The system itself refuses to let the file grow, as a full disk would.
    QTest::newRow("file size limit below the new length: nothing touched")
        << FullDisk::never << 3000 << true << "kept"
        << "File too large";
    QTest::newRow("disk full half way: the old bytes put back")
        << FullDisk::halfWay << 0 << true << "kept"
        << "the file was left as it was";
    QTest::newRow("disk full half way, shorter: the old bytes put back")
        << FullDisk::halfWay << 0 << false << "kept"
        << "the file was left as it was";
    QTest::newRow("disk full half way and after: the damage told")
        << FullDisk::halfWayAndAfter << 0 << true << "damaged"
        << "the file was damaged";
}

void TestSafeWrite::inPlaceKeepsTheOldBytes()
{
    QFETCH(FullDisk, disk);
    QFETCH(int, fileSizeLimit);
    QFETCH(bool, longer);
    QFETCH(QString, outcome);
    QFETCH(QString, told);

    TestFolder dir;
    QByteArray old(2000, 'o');
    old.append("the old end");
    const QByteArray fresh = longer ? QByteArray(5000, 'n') : QByteArray(700, 'n');
    QVERIFY(dir.write("shot.stl", old));
    const QString path = dir.filePath("shot.stl");
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                            QFile::WriteGroup | QFile::ReadOther |
                                            QFile::WriteOther));
    const ino_t before = inodeOf(path);
    QVERIFY(allowWriting(dir.path(), false));

    fullDisk = disk;
    writesSeen = 0;
    writesPuttingBack = 0;
    QString reason;
    bool written = false;
    {
        // Root may make files anywhere: the folder takes none from nobody.
        const UnprivilegedUser user;
        std::optional<FileSizeLimit> limit;
        if (fileSizeLimit > 0)
            limit.emplace(rlim_t(fileSizeLimit));
        written = writeFileSafely(fresh, path, &reason);
    }
    fullDisk = FullDisk::never;
    QVERIFY(allowWriting(dir.path(), true));

    QCOMPARE(inodeOf(path), before); // written where it stands, not replaced
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{"shot.stl"});
    if (outcome == "written") {
        QVERIFY2(written, qPrintable(reason));
        QCOMPARE(fileBytes(path), fresh);
        return;
    }
    QVERIFY(!written);
    QVERIFY2(reason.contains(told), qPrintable(reason));
    if (outcome == "kept") {
        QCOMPARE(fileBytes(path), old);
        QVERIFY2(reason.contains("the file was left as it was"), qPrintable(reason));
        if (disk == FullDisk::halfWay)
            QVERIFY(writesPuttingBack > 0); // it was changed, then mended
    } else {
        QVERIFY(fileBytes(path) != old);
        QVERIFY(writesPuttingBack > 0);
    }
}

void TestSafeWrite::onlyRegularFilesReplaced_data()
{
    QTest::addColumn<QString>("writer");
    QTest::addColumn<QString>("kind");
    for (const char* writer : {"bytes", "snapshot", "export", "print"})
        for (const char* kind :
             {"FIFO", "device", "socket", "folder", "link to a FIFO", "link to itself"})
            QTest::addRow("%s over a %s", writer, kind) << QString(writer) << QString(kind);
}

void TestSafeWrite::onlyRegularFilesReplaced()
{
    QFETCH(QString, writer);
    QFETCH(QString, kind);
    TestFolder dir;
    const QString path = dir.filePath(writer == "export"  ? "out.stl"
                                      : writer == "print" ? "out.pdf"
                                                          : "out.png");
    QVERIFY(makeNode(kind, path));
    const mode_t before = kindOf(path);
    const QStringList entries =
        QDir(dir.path())
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);

    QString reason;
    QVERIFY(!writeWith(writer, path, &reason));
    QCOMPARE(reason, QStringLiteral("not a regular file"));
    QCOMPARE(kindOf(path), before);
    QCOMPARE(QDir(dir.path())
                 .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
             entries);
}

void TestSafeWrite::refusedWriteKeepsTheOldFile_data()
{
    QTest::addColumn<QString>("cause");
    QTest::newRow("folder not writable") << "read-only";
    // Anyone may make the temporary file in a sticky folder, but only its
    // owner may replace the old file there: the final rename fails.
    QTest::newRow("commit refused: sticky folder, another user's file") << "commit";
}

void TestSafeWrite::refusedWriteKeepsTheOldFile()
{
    QFETCH(QString, cause);
    TestFolder dir;
    const QString path = dir.filePath("SarvellSnapshot.png");
    const QByteArray before(5000, 'o');
    QVERIFY(writeFileBytes(path, before));

    bool written = true;
    QString reason;
    {
        if (cause == "commit") {
            if (geteuid() != 0)
                QSKIP("the folder and the old file must belong to another user: run as root");
            QCOMPARE(::chmod(QFile::encodeName(dir.path()).constData(), 01777), 0);
        } else {
            QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner |
                                                          QFile::ReadOther | QFile::ExeOther));
        }
        const UnprivilegedUser user;
        written = writeFileSafely(QByteArray(9000, 'n'), path, &reason);
    }
    QVERIFY(QFile::setPermissions(dir.path(),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

    QVERIFY(!written);
    QVERIFY(!reason.isEmpty());
    QCOMPARE(fileBytes(path), before);
    // No half-written temporary file is left behind.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
             QStringList("SarvellSnapshot.png"));
}

void TestSafeWrite::printToFileKeepsTheOldFile_data()
{
    QTest::addColumn<int>("fileSizeLimit"); // 0: none; else files stop at this many bytes
    QTest::newRow("room enough: the whole document") << 0;
    // The picture alone is larger than that: the document cannot fit.
    QTest::newRow("disk full part way: the old document kept") << 4096;
}

void TestSafeWrite::printToFileKeepsTheOldFile()
{
    QFETCH(int, fileSizeLimit);
    TestFolder dir;
    const QString path = dir.filePath("print.pdf");
    const QByteArray before = "%PDF-1.4 the previous print";
    QVERIFY(writeFileBytes(path, before));
    QImage image(300, 200, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 7 ^ y * 13, x * y, y * 3));
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);

    QString reason;
    bool printed = false;
    {
        std::optional<FileSizeLimit> limit;
        if (fileSizeLimit > 0)
            limit.emplace(rlim_t(fileSizeLimit));
        printed = printSnapshot(image, printer, &reason);
    }

    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{"print.pdf"});
    if (fileSizeLimit == 0) {
        QVERIFY2(printed, qPrintable(reason));
        const QByteArray pdf = fileBytes(path);
        QVERIFY(pdf.startsWith("%PDF-"));
        QVERIFY(pdf.size() > 4096);
        QVERIFY(pdf.trimmed().endsWith("%%EOF"));
        return;
    }
    QVERIFY(!printed);
    QVERIFY2(reason.contains("File too large"), qPrintable(reason));
    QCOMPARE(fileBytes(path), before);
}

void TestSafeWrite::whereOnlyTheFileIsWritable_data()
{
    QTest::addColumn<bool>("folderWritable"); // the folder of the file written
    QTest::addColumn<bool>("fileThere");
    QTest::addColumn<bool>("throughLink"); // the name links to a file in another folder
    QTest::addColumn<QString>("expected"); // "replaced", "in place" or "refused"

    QTest::newRow("folder writable: replaced whole") << true << true << false << "replaced";
    QTest::newRow("only the file writable: written in place")
        << false << true << false << "in place";
    QTest::newRow("read-only folder, no file yet") << false << false << false << "refused";
    // The link's own folder is made the opposite of its file's: the file's
    // folder is the one that counts.
    QTest::newRow("link to a file in a writable folder") << true << true << true << "replaced";
    QTest::newRow("link to a writable file in a read-only folder")
        << false << true << true << "in place";
}

void TestSafeWrite::whereOnlyTheFileIsWritable()
{
    QFETCH(bool, folderWritable);
    QFETCH(bool, fileThere);
    QFETCH(bool, throughLink);
    QFETCH(QString, expected);

    const QString name = QStringLiteral("SarvellSnapshot.png");
    TestFolder folder;
    TestFolder elsewhere;
    const QString file = throughLink ? elsewhere.filePath("target.png") : folder.filePath(name);
    const QString fileFolder = throughLink ? elsewhere.path() : folder.path();
    const QByteArray older(1 << 20, 'x'); // longer than the new bytes: a write in place must cut it
    const QByteArray newer(70000, 'n');
    if (fileThere) {
        QVERIFY(writeFileBytes(file, older));
        QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner |
                                                QFile::ReadGroup | QFile::WriteGroup |
                                                QFile::ReadOther | QFile::WriteOther));
    }
    if (throughLink)
        QVERIFY(QFile::link(file, folder.filePath(name)));
    auto inode = [](const QString& path) {
        struct stat status {
        };
        return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_ino : 0;
    };
    const ino_t inodeBefore = inode(file);

    auto allowWriting = [](const QString& dir, bool writable) {
        const QFile::Permissions readAndEnter = QFile::ReadOwner | QFile::ExeOwner |
                                                QFile::ReadGroup | QFile::ExeGroup |
                                                QFile::ReadOther | QFile::ExeOther;
        const QFile::Permissions write = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
        return QFile::setPermissions(dir, writable ? readAndEnter | write : readAndEnter);
    };
    QVERIFY(allowWriting(fileFolder, folderWritable));
    if (throughLink)
        QVERIFY(allowWriting(folder.path(), !folderWritable));
    bool written = false;
    QString reason;
    {
        const UnprivilegedUser user;
        written = writeFileSafely(newer, folder.filePath(name), &reason);
    }
    QVERIFY(allowWriting(folder.path(), true));
    QVERIFY(allowWriting(elsewhere.path(), true));

    if (expected == "refused") {
        QVERIFY(!written);
        QVERIFY(!reason.isEmpty());
        QVERIFY(QDir(fileFolder).entryList(QDir::Files | QDir::System).isEmpty());
        return;
    }
    QVERIFY2(written, qPrintable(reason));
    QCOMPARE(fileBytes(file), newer);
    if (expected == "in place")
        QCOMPARE(inode(file), inodeBefore);
    else
        QVERIFY(inode(file) != inodeBefore);
    if (throughLink) {
        QVERIFY(QFileInfo(folder.filePath(name)).isSymLink());
        QCOMPARE(QFileInfo(folder.filePath(name)).symLinkTarget(), file);
    }
    // Nothing else is left beside the file.
    QCOMPARE(QDir(fileFolder).entryList(QDir::Files | QDir::System),
             QStringList(QFileInfo(file).fileName()));
}

void TestSafeWrite::linksInSharedFolders_data()
{
    QTest::addColumn<QString>("writer");
    QTest::addColumn<int>("folderMode"); // of the folder the link is in
    QTest::addColumn<uint>("folderOwnedBy");
    QTest::addColumn<uint>("linkOwnedBy");   // 0: the writer, root
    QTest::addColumn<bool>("fileThere");     // the file the link names exists
    QTest::addColumn<bool>("reachedByLink"); // the name written is a link to that link
    QTest::addColumn<bool>("followed");

    for (const char* writer : {"bytes", "snapshot", "export"})
        QTest::addRow("%s: another user's link in a sticky world-writable folder: refused", writer)
            << QString(writer) << 01777 << 0u << uint(linkMaker) << true << false << false;
    QTest::newRow("another user's link in a third user's shared folder: refused")
        << "bytes" << 01777 << uint(folderOwner) << uint(linkMaker) << true << false << false;
    QTest::newRow("another user's link to a file not there yet: refused, nothing made")
        << "bytes" << 01777 << 0u << uint(linkMaker) << false << false << false;
    QTest::newRow("the writer's link to another user's link there: refused")
        << "bytes" << 01777 << 0u << uint(linkMaker) << true << true << false;
    QTest::newRow("the writer's own link there: followed")
        << "bytes" << 01777 << uint(folderOwner) << 0u << true << false << true;
    QTest::newRow("the folder owner's link there: followed")
        << "bytes" << 01777 << uint(folderOwner) << uint(folderOwner) << true << false << true;
    QTest::newRow("another user's link, folder world-writable but not sticky: followed")
        << "bytes" << 0777 << uint(folderOwner) << uint(linkMaker) << true << false << true;
    QTest::newRow("another user's link, folder sticky but only its owner's to write: followed")
        << "bytes" << 01755 << uint(folderOwner) << uint(linkMaker) << true << false << true;
    QTest::newRow("snapshot: the folder owner's link there: followed")
        << "snapshot" << 01777 << uint(folderOwner) << uint(folderOwner) << true << false << true;
}

// A link in a folder everyone may write to, such as /tmp, leads a write only
// where the kernel's protected_symlinks lets it: its owner is the writer or
// the folder's. Otherwise another user's link there would have root replace
// a file of that user's choosing.
void TestSafeWrite::linksInSharedFolders()
{
    QFETCH(QString, writer);
    QFETCH(int, folderMode);
    QFETCH(uint, folderOwnedBy);
    QFETCH(uint, linkOwnedBy);
    QFETCH(bool, fileThere);
    QFETCH(bool, reachedByLink);
    QFETCH(bool, followed);
    if (::geteuid() != 0)
        QSKIP("the folder, the link and the file must belong to other users: run as root");

    TestFolder base;
    const QString shared = base.filePath("shared");
    const QString files = base.filePath("files");
    const QString mine = base.filePath("mine");
    for (const QString& folder : {shared, files, mine})
        QVERIFY(QDir().mkdir(folder));
    QVERIFY(setOwner(shared, folderOwnedBy, folderOwnedBy, mode_t(folderMode)));
    const QString suffix = writer == "export" ? "stl" : "png";
    const QString file = files + "/target." + suffix;
    const QByteArray before = "the other user's file";
    if (fileThere) {
        QVERIFY(writeFileBytes(file, before));
        QVERIFY(setOwner(file, fileOwner, fileGroup, 0644));
    }
    const QString link = shared + "/shot." + suffix;
    QVERIFY(QFile::link(file, link));
    QCOMPARE(::lchown(QFile::encodeName(link).constData(), linkOwnedBy, linkOwnedBy), 0);
    QString named = link;
    if (reachedByLink) {
        named = mine + "/shot." + suffix;
        QVERIFY(QFile::link(link, named));
    }
    const Owner fileBefore = ownerOf(file);
    const QStringList filesBefore = entriesIn(files);
    const QStringList sharedBefore = entriesIn(shared);

    QString reason;
    const bool written = writeWith(writer, named, &reason);

    QCOMPARE(entriesIn(shared), sharedBefore);
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(QFileInfo(link).symLinkTarget(), file);
    if (!followed) {
        QVERIFY(!written);
        QCOMPARE(reason, QStringLiteral("it is another user's link in a shared folder"));
        QCOMPARE(entriesIn(files), filesBefore);
        if (fileThere) {
            QCOMPARE(fileBytes(file), before);
            QCOMPARE(ownerOf(file), fileBefore);
        }
        return;
    }
    QVERIFY2(written, qPrintable(reason));
    QVERIFY(fileBytes(file) != before);
    QCOMPARE(entriesIn(files), filesBefore);
    const Owner after = ownerOf(file);
    QVERIFY(after.inode != fileBefore.inode); // replaced, not written over
    QCOMPARE(after.user, fileOwner);
    QCOMPARE(after.group, fileGroup);
}

void TestSafeWrite::replacedFileKeepsOwnerGroupAndMode_data()
{
    QTest::addColumn<bool>("asRoot"); // else as the user nobody, with root's group
    QTest::addColumn<bool>("throughLink");
    QTest::addColumn<int>("mode"); // the old file's
    QTest::addColumn<uint>("expectedUser");
    QTest::addColumn<uint>("expectedGroup");
    QTest::addColumn<int>("expectedMode");

    QTest::newRow("root: another user's file keeps its owner, group and mode")
        << true << false << 0640 << uint(fileOwner) << uint(fileGroup) << 0640;
    QTest::newRow("root, through a link: the file it names keeps them")
        << true << true << 0604 << uint(fileOwner) << uint(fileGroup) << 0604;
    // They were given to the old bytes, not to these.
    QTest::newRow("root: set-user and set-group bits are not carried over")
        << true << false << 06755 << uint(fileOwner) << uint(fileGroup) << 0755;
    // Nobody may give neither: the new file is its own, in its group.
    QTest::newRow("another writer: owner and group its own, the mode kept")
        << false << false << 0666 << 65534u << 0u << 0666;
}

void TestSafeWrite::replacedFileKeepsOwnerGroupAndMode()
{
    QFETCH(bool, asRoot);
    QFETCH(bool, throughLink);
    QFETCH(int, mode);
    QFETCH(uint, expectedUser);
    QFETCH(uint, expectedGroup);
    QFETCH(int, expectedMode);
    if (::geteuid() != 0)
        QSKIP("the old file must belong to another user: run as root");

    TestFolder dir;
    const QString files = dir.filePath("files");
    QVERIFY(QDir().mkdir(files));
    // Anyone may make a file here, but it is not sticky: anyone may replace one.
    QVERIFY(setOwner(dir.path(), 0, 0, 0755));
    QVERIFY(setOwner(files, 0, 0, 0777));
    const QString file = files + "/shot.png";
    QVERIFY(writeFileBytes(file, "the old bytes"));
    QVERIFY(setOwner(file, fileOwner, fileGroup, mode_t(mode)));
    QString named = file;
    if (throughLink) {
        named = dir.filePath("link.png");
        QVERIFY(QFile::link(file, named));
    }
    const ino_t inodeBefore = ownerOf(file).inode;

    QString reason;
    bool written = false;
    {
        std::optional<UnprivilegedUser> user;
        if (!asRoot)
            user.emplace();
        written = writeFileSafely("the new bytes", named, &reason);
    }

    QVERIFY2(written, qPrintable(reason));
    QCOMPARE(fileBytes(file), QByteArray("the new bytes"));
    const Owner after = ownerOf(file);
    QVERIFY(after.inode != inodeBefore);
    QCOMPARE(after.user, uid_t(expectedUser));
    QCOMPARE(after.group, gid_t(expectedGroup));
    QCOMPARE(after.mode, mode_t(expectedMode));
    QCOMPARE(entriesIn(files), QStringList{"shot.png"});
}

QTEST_GUILESS_MAIN(TestSafeWrite)
#include "tst_safewrite.moc"
