// A write whose final step fails, whoever runs the tests: the rename that
// puts the finished temporary file in place is refused by the system. The
// file there before must stay as it was, no temporary file may be left, and
// the write must say it failed.
#include "safewrite.h"
#include "testfiles.h"
#include "testfolder.h"

#include <QDir>
#include <QTest>

#include <cerrno>
#include <dlfcn.h>
#include <stdio.h>

namespace
{

// While set, every rename in this process fails as a disk gone bad would.
bool renamesFail = false;

template <typename Call> Call next(const char* name)
{
    return reinterpret_cast<Call>(dlsym(RTLD_NEXT, name));
}

} // namespace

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

class TestSafeWrite : public QObject
{
    Q_OBJECT

private slots:
    void finalRename_data();
    void finalRename();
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

QTEST_GUILESS_MAIN(TestSafeWrite)
#include "tst_safewrite.moc"
