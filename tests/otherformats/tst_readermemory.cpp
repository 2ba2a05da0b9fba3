// Small files that would make large scenes: the viewer, and the reader it
// starts, are measured from outside as whole processes, the most memory
// either held at once, while `sarvell --snapshot` draws them or refuses them.
#include "gltffixtures.h"
#include "testfolder.h"

#include <QFile>
#include <QTest>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace
{

struct Run {
    int status = -1;
    long peakKb = -1; // of the viewer or of its reader, whichever held more
};

// getrusage of a reaped child gives the largest resident size of it and of
// the children it reaped itself: the reader's too.
Run runSnapshot(const QString& picture, const QString& model)
{
    const QByteArray program = SARVELL_TEST_VIEWER;
    const QByteArray out = QFile::encodeName(picture), in = QFile::encodeName(model);
    const char* argv[] = {program.constData(), "--snapshot", out.constData(), in.constData(),
                          nullptr};
    Run run;
    const pid_t child = ::fork();
    if (child == 0) {
        ::execv(argv[0], const_cast<char* const*>(argv));
        ::_exit(127);
    }
    if (child < 0)
        return run;
    int status = 0;
    rusage usage{};
    while (::wait4(child, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.peakKb = usage.ru_maxrss;
    return run;
}

} // namespace

class TestReaderMemory : public QObject
{
    Q_OBJECT

private slots:
    void meshShownByManyNodes_data();
    void meshShownByManyNodes();
};

void TestReaderMemory::meshShownByManyNodes_data()
{
    QTest::addColumn<int>("faces");
    QTest::addColumn<int>("nodes");
    QTest::addColumn<int>("status");
    // 15 x 131,072 faces drawn; 64 x 131,072, the 2^23 the viewer draws at
    // most; 60 x 140,000 past it. Copied for every node, the first took
    // over 300 MB.
    QTest::newRow("drawn by 15 nodes") << 131072 << 15 << 0;
    QTest::newRow("drawn by 64 nodes, at the bound") << 131072 << 64 << 0;
    QTest::newRow("more than the viewer draws") << 140000 << 60 << 1;
}

void TestReaderMemory::meshShownByManyNodes()
{
    QFETCH(int, faces);
    QFETCH(int, nodes);
    QFETCH(int, status);
    TestFolder folder;
    QVERIFY(folder.write(QStringLiteral("grid.glb"), gridShownByNodes(faces, nodes)));
    const Run run = runSnapshot(folder.filePath(QStringLiteral("out.png")),
                                folder.filePath(QStringLiteral("grid.glb")));
    QCOMPARE(run.status, status);
    QCOMPARE(QFile::exists(folder.filePath(QStringLiteral("out.png"))), status == 0);
    QVERIFY(run.peakKb > 0);
    qInfo("peak %ld MB", run.peakKb / 1024);
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer's shadow and quarantine are most of the viewer's
    // memory there: only the plain build's figure says something.
#else
    constexpr long boundKb = 280 * 1024;
    QVERIFY2(run.peakKb < boundKb, qPrintable(QStringLiteral("peak %1 MB").arg(run.peakKb / 1024)));
#endif
}

QTEST_APPLESS_MAIN(TestReaderMemory)
#include "tst_readermemory.moc"
