#pragma once

#include "ringbuild.h"
#include "ringmesh.h"
#include "testfiles.h"
#include "testfolder.h"

#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>

// What the working folder holds besides nothing.
struct ViewFolderFiles {
    bool texture = false; // the shipped Texture.png
    QString model;        // a 3DS file copied in as knot3.3DS, when not empty
    QString textureFile;  // an image copied in as Texture.png instead, when not empty
};

// A view of type View (a CIGLWidget) filling a plain window, as it sits in
// the main window, started in a fresh working folder so that the files it
// reads at GL set-up are exactly the ones asked for (a file that cannot be
// copied in fails the test, named). The ring is the one the window starts
// with.
template <typename View> class ViewInFolder
{
public:
    explicit ViewInFolder(const ViewFolderFiles& files, QSize size = QSize(400, 300),
                          std::source_location caller = std::source_location::current())
    {
        if (files.texture)
            folder.copy(shippedFile(textureFile), textureFile, caller);
        if (!files.textureFile.isEmpty())
            folder.copy(files.textureFile, textureFile, caller);
        if (!files.model.isEmpty())
            folder.copy(files.model, modelFile, caller);
        buildRing(ring, 3, 1);
        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        view = new View;
        view->ring = &ring;
        layout->addWidget(view);
        window->resize(size);
        window->show();
        shown = folder.isReady() && QTest::qWaitForWindowExposed(window.get());
    }
    // The view goes before the folder stops being the working folder.
    ~ViewInFolder() { window.reset(); }

    WorkingFolder folder;
    RingMesh ring;
    std::unique_ptr<QWidget> window;
    View* view = nullptr; // owned by window
    bool shown = false;
};
