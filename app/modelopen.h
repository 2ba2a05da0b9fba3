#pragma once

#include "readerprocess.h"

#include <QString>

#include <functional>

class ModelScene;

// Reads the model file at path into scene as loadModel does, and refuses a
// file that reads but holds nothing to draw (no faces at usable points),
// which would otherwise stand in for the model shown with nothing at all.
// False, with reason (when given) in words for the user, when refused.
// waiting is called while a reader process runs, as loadModel says.
bool loadModelToShow(ModelScene& scene, const QString& path, QString* reason,
                     const ReaderWait& waiting = {});
