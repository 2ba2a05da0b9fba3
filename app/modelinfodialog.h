#pragma once

#include <QString>

struct ModelInformation;
class QWidget;

// What Model Information shows of a model: the same as --info prints, as
// a table in the user's language.
QString modelInformationText(const ModelInformation& information);

// Shows it in a modal message box over parent, named
// "modelInformationDialog".
void showModelInformation(QWidget* parent, const ModelInformation& information);
