#pragma once

#include <QImage>
#include <QString>

#include <map>
#include <vector>

class QPixmap;

// Images by name, with one program-wide default factory. The default factory
// answers from its own store first and then asks each added factory in turn,
// so a collection of pictures can make itself reachable by name without the
// callers knowing it exists.
class MimeSourceFactory
{
public:
    MimeSourceFactory() = default;
    MimeSourceFactory(const MimeSourceFactory&) = delete;
    MimeSourceFactory& operator=(const MimeSourceFactory&) = delete;
    virtual ~MimeSourceFactory();

    static MimeSourceFactory* defaultFactory();
    // The default factory does not own added factories: remove one before
    // deleting it.
    static void addFactory(MimeSourceFactory* factory);
    static void removeFactory(MimeSourceFactory* factory);

    // The image stored under abs_name, or null. The pointer lives as long as
    // the factory; storing the name again changes the image it points at.
    virtual const QImage* data(const QString& abs_name) const;
    virtual void setImage(const QString& abs_name, const QImage& image);

private:
    const QImage* storedImage(const QString& abs_name) const;
    const QImage* askAddedFactories(const QString& abs_name) const;

    std::map<QString, QImage> images;
    std::vector<MimeSourceFactory*> added;
};

// The default factory's image for abs_name as a pixmap; a null pixmap when
// nothing answers. Needs a QGuiApplication, as every pixmap does.
QPixmap pixmapFromMimeSource(const QString& abs_name);
