#pragma once

#include "readerprocess.h"

#include <QString>
#include <QStringList>

#include <functional>

class ModelScene;

// Reads the model file at path into scene as loadModel does, and refuses a
// file that reads but holds nothing to draw (no faces at usable points),
// which would otherwise stand in for the model shown with nothing at all.
// False, with reason (when given) in words for the user, when refused.
// waiting is called while a reader process runs, as loadModel says.
bool loadModelToShow(ModelScene& scene, const QString& path, QString* reason,
                     const ReaderWait& waiting = {});

// What the viewer says of the model scene holds, read from path: the maps
// that show no image and why, a skin that follows its joints face by face,
// a file cut short. One sentence each, in the user's language; none when
// there is nothing to say. The window's status bar and --snapshot say the
// same.
QStringList modelMessages(const ModelScene& scene, const QString& path);

// Plays scene's animation of number, counted from 1 as the View menu lists
// them; false, with why in words for the user, when it has no such one.
bool playAnimationNumbered(ModelScene& scene, int number, QString* reason);
