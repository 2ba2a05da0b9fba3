/*
 * Loads a model for showing and puts into words what failed or was left out. loadModelToShow comes
 * first, as the other two functions work on the scene it fills. A refusal is false with a reason,
 * while problems that still leave something to show come back from modelMessages as sentences.
 */
#include "modelopen.h"

#include "ciglwidget.h"
#include "modelbounds.h"
#include "modelscene.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <algorithm>
#include <string>
#include <vector>

namespace
{

// The window's own words: the status bar says them.
struct Said {
    Q_DECLARE_TR_FUNCTIONS(MainForm)
};

// The names are bytes in the file system's encoding; decodeName undoes what encodeName does for
// the path in loadModelToShow.
QString fileNames(const std::vector<std::string>& files)
{
    QStringList names;
    for (const std::string& file : files)
        names << QFile::decodeName(QByteArray::fromStdString(file));
    return names.join(QStringLiteral(", "));
}

QStringList mapMessages(const MapProblems& problems, const QString& model)
{
    QStringList told;
    // One image and several have separate sentences, since tr is given no count here to choose a
    // plural by.
    if (const std::size_t n = problems.notFound.size(); n == 1)
        told << Said::tr("1 texture image not found beside %1: %2").arg(model, fileNames(problems.notFound));
    else if (n > 1)
        told << Said::tr("%1 texture images not found beside %2: %3")
                    .arg(QString::number(n), model, fileNames(problems.notFound));
    if (const std::size_t n = problems.unreadable.size(); n == 1)
        told << Said::tr("1 texture image not readable: %1").arg(fileNames(problems.unreadable));
    else if (n > 1)
        told << Said::tr("%1 texture images not readable: %2")
                    .arg(QString::number(n), fileNames(problems.unreadable));
    // Shifting by 20 bits divides by 1048576, so a budget of 67108864 bytes would be told as 64
    // MB.
    if (const std::size_t n = problems.overBudget.size(); n > 0)
        told << Said::tr("%1 of its texture images left plain: together they would take over %2 MB")
                    .arg(QString::number(n), QString::number(MaterialTextures::budgetBytes >> 20));
    return told;
}

} // namespace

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
        // The load itself worked, so scene holds the refused model by now; an empty scene replaces
        // it before returning.
        scene = ModelScene();
        if (reason)
            *reason = Said::tr("it holds nothing to draw");
        return false;
    }
    return true;
}

QStringList modelMessages(const ModelScene& scene, const QString& path)
{
    const QString model = QFileInfo(path).fileName();
    // Maps come first, then the reader's incomplete reason, then the cut; one model can give all
    // of these at once.
    QStringList told = mapMessages(scene.mapProblems(), model);
    if (const std::string& incomplete = scene.data().incompleteReason; !incomplete.empty())
        told << Said::tr("%1: %2; what it holds is shown")
                    .arg(model, QString::fromStdString(incomplete));
    if (const std::optional<CutShort>& cut = scene.cutShort())
        told << Said::tr("%1: the file is cut short, it holds %2 of the %3 bytes it declares; what lies "
                   "whole before the cut is shown")
                    .arg(model, QLocale().toString(qulonglong(cut->held)),
                         QLocale().toString(qulonglong(cut->declared)));
    return told;
}

// reason is written without a check on failure, so unlike in loadModelToShow it must not be null.
bool playAnimationNumbered(ModelScene& scene, int number, QString* reason)
{
    // Number 3 plays index 2. The test against 1 has to come first: 0 less one, converted to
    // std::size_t, would wrap round to the largest index.
    if (number >= 1 && scene.playAnimation(std::size_t(number - 1)))
        return true;
    // The count told is at least 1, even for a scene whose list of animations is empty.
    const std::size_t animations = std::max<std::size_t>(scene.data().animations.size(), 1);
    *reason = Said::tr("it has no animation %1, only %2").arg(number).arg(animations);
    return false;
}
