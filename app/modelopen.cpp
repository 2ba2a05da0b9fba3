/*
 * Wraps loadModel with a check that the scene has something to show, turning either failure into a
 * reason for the user.
 */
#include "modelopen.h"

#include "ciglwidget.h"
#include "modelbounds.h"
#include "modelscene.h"

#include <QCoreApplication>
#include <QFile>

#include <string>

bool loadModelToShow(ModelScene& scene, const QString& path, QString* reason,
                     const ReaderWait& waiting)
{
    std::string why;
    if (!loadModel(scene, QFile::encodeName(path).constData(), &why, waiting)) {
        if (reason)
            *reason = QString::fromStdString(why);
        return false;
    }
    if (sceneBounds(scene, 0).empty) {
        // Reading succeeded, so the scene is emptied to keep a refused model from reaching the
        // caller.
        scene = ModelScene();
        if (reason)
            *reason = QCoreApplication::translate("MainForm", "it holds nothing to draw");
        return false;
    }
    return true;
}
