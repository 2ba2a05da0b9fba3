#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <source_location>

// A fresh folder for one test, removed with all it holds afterwards, into
// which the test puts just the files it wants: copies of shipped ones,
// copies of others, or bytes of its own. A copy or a write that does not
// happen fails the running test at the caller's line, naming the file, so
// that no test goes on with a folder it did not ask for.
class TestFolder
{
public:
    // Copies each of shipped, a file of the source tree's data/ folder,
    // under its own name.
    explicit TestFolder(const QStringList& shipped = {},
                        std::source_location caller = std::source_location::current());

    // False once the folder or any of its files could not be made.
    bool isReady() const { return ready && dir.isValid(); }
    QString path() const { return dir.path(); }
    QString filePath(const QString& name) const { return dir.filePath(name); }

    // Replaces name with a copy of source.
    bool copy(const QString& source, const QString& name,
              std::source_location caller = std::source_location::current());
    bool write(const QString& name, const QByteArray& bytes,
               std::source_location caller = std::source_location::current());

private:
    bool fail(const QString& problem, std::source_location caller);

    QTemporaryDir dir;
    bool ready = true;
};

// A TestFolder that is the process's working folder for as long as it
// exists, for code that reads and writes files by bare name.
class WorkingFolder : public TestFolder
{
public:
    explicit WorkingFolder(const QStringList& shipped = {},
                           std::source_location caller = std::source_location::current());
    ~WorkingFolder();
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

private:
    QString previous;
};
