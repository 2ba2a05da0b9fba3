/*
 * Looks pictures up by name in a map, and lets one shared factory pass on what it cannot answer to
 * others registered with it. A lookup through pixmapFromMimeSource starts at that shared factory
 * and ends at the first picture found.
 */
#include "mimesourcefactory.h"

#include <QPixmap>

#include <algorithm>

MimeSourceFactory::~MimeSourceFactory() = default;

MimeSourceFactory* MimeSourceFactory::defaultFactory()
{
    // Built on first use, so that registrations made during static
    // initialisation of other files find it whatever the link order.
    static MimeSourceFactory instance;
    return &instance;
}

void MimeSourceFactory::addFactory(MimeSourceFactory* factory)
{
    auto& list = defaultFactory()->added;
    // Null and repeated registrations are ignored, so one removal is enough.
    if (factory && std::find(list.begin(), list.end(), factory) == list.end())
        list.push_back(factory);
}

void MimeSourceFactory::removeFactory(MimeSourceFactory* factory)
{
    auto& list = defaultFactory()->added;
    list.erase(std::remove(list.begin(), list.end(), factory), list.end());
}

const QImage* MimeSourceFactory::data(const QString& abs_name) const
{
    if (const QImage* image = storedImage(abs_name))
        return image;
    // Other factories answer from their own store alone, which keeps a lookup from being passed
    // round.
    if (this == defaultFactory())
        return askAddedFactories(abs_name);
    return nullptr;
}

void MimeSourceFactory::setImage(const QString& abs_name, const QImage& image)
{
    // Map entries stay where they are as others are added, so pointers handed out earlier remain
    // good.
    images[abs_name] = image;
}

const QImage* MimeSourceFactory::storedImage(const QString& abs_name) const
{
    const auto it = images.find(abs_name);
    return it == images.end() ? nullptr : &it->second;
}

const QImage* MimeSourceFactory::askAddedFactories(const QString& abs_name) const
{
    for (const MimeSourceFactory* factory : added) {
        // Registered with itself, the default factory would otherwise call itself without end.
        if (factory == this)
            continue;
        if (const QImage* image = factory->data(abs_name))
            return image;
    }
    return nullptr;
}

QPixmap pixmapFromMimeSource(const QString& abs_name)
{
    const QImage* image = MimeSourceFactory::defaultFactory()->data(abs_name);
    return image ? QPixmap::fromImage(*image) : QPixmap();
}
