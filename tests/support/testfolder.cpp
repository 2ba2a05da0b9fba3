/*
 * Fills a temporary folder with the files a test asks for and can make it the working folder. A
 * copy or write that goes wrong passes through fail, which marks the folder not ready and reports
 * to QtTest at the caller's line. qFail does not leave the test function, so a test has to look at
 * the result or at isReady.
 */
#include "testfolder.h"

#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QTest>

TestFolder::TestFolder(const QStringList& shipped, std::source_location caller)
{
    if (!dir.isValid()) {
        fail(QStringLiteral("no temporary folder: ") + dir.errorString(), caller);
        return;
    }
    for (const QString& name : shipped)
        copy(shippedFile(name), name, caller);
}

bool TestFolder::copy(const QString& source, const QString& name, std::source_location caller)
{
    const QString target = filePath(name);
    // QFile::copy does not overwrite, so an earlier file of that name has to go first.
    QFile::remove(target);
    QFile from(source);
    if (!from.copy(target))
        return fail(
            QStringLiteral("could not copy %1 to %2: %3").arg(source, target, from.errorString()),
            caller);
    return true;
}

bool TestFolder::write(const QString& name, const QByteArray& bytes, std::source_location caller)
{
    QFile file(filePath(name));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        return fail(
            QStringLiteral("could not write %1: %2").arg(file.fileName(), file.errorString()),
            caller);
    return true;
}

bool TestFolder::fail(const QString& problem, std::source_location caller)
{
    ready = false;
    QTest::qFail(qPrintable(problem), caller.file_name(), int(caller.line()));
    return false;
}

WorkingFolder::WorkingFolder(const QStringList& shipped, std::source_location caller)
    : TestFolder(shipped, caller), previous(QDir::currentPath())
{
    QDir::setCurrent(path());
}

WorkingFolder::~WorkingFolder()
{
    // Runs before the base class removes its folder, so the process has left it by then.
    QDir::setCurrent(previous);
}
