#pragma once

#include <QImage>
#include <QRect>
#include <QString>

// Pictures a test draws are written to disk only when the test fails, so
// that the failure can be looked at, all in one folder of the build,
// keptPicturesFolder(). With SARVELL_KEEP_PICTURES=1 in the environment they
// are written whatever the outcome, to look at what the tests draw. A
// picture kept by an earlier run under the same name goes when the test
// passes.
QString keptPicturesFolder();

// Keeps one picture under name if the running test fails before this goes
// out of scope: hold it in a local, `const KeptPicture kept = keepImage(...)`.
class [[nodiscard]] KeptPicture
{
public:
    KeptPicture(const QImage& image, const QString& name);
    ~KeptPicture();
    KeptPicture(const KeptPicture&) = delete;
    KeptPicture& operator=(const KeptPicture&) = delete;

    // Where the picture is written, for a failure message to name.
    QString path() const { return file; }

private:
    QImage image;
    QString file;
};

KeptPicture keepImage(const QImage& image, const QString& name);

// Writes the picture now, for a failure already found, and says where, for
// the failure message to name.
QString keepForFailure(const QImage& image, const QString& name);

// Compares a drawn picture with what it should be, or with another it
// should (or should not) resemble, pixel for pixel with the tolerance of
// pixelsDiffer(). Should the running test fail while this is in scope,
// name-actual.png, name-expected.png and name-diff.png (the differing pixels
// in red over the expected picture in grey) are kept.
class [[nodiscard]] PictureComparison
{
public:
    PictureComparison(const QImage& actual, const QImage& expected, const QString& name,
                      int tolerance = 0);
    ~PictureComparison();
    PictureComparison(const PictureComparison&) = delete;
    PictureComparison& operator=(const PictureComparison&) = delete;

    int differing() const { return count; }
    QRect bounds() const; // of the differing pixels
    bool same() const { return count == 0; }
    // "N of M pixels differ; on failure see
    // FOLDER/program-name-{actual,expected,diff}.png".
    QByteArray message() const;

private:
    QImage actual;
    QImage expected;
    QString name;
    int tolerance = 0;
    int count = 0;
};
