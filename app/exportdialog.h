#pragma once

#include "ringexport.h"

#include <QDialog>

class QComboBox;
class QDoubleSpinBox;
class QSpinBox;

// Asks how File -> Export Ring writes the ring: the format, the width of
// the ring lying flat in millimetres and how smooth it is, in sweep steps.
class ExportDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ExportDialog(QWidget* parent = nullptr);

    void setSettings(const RingExportSettings& settings);
    RingExportSettings settings() const;

    QComboBox* formatBox;
    QDoubleSpinBox* sizeBox;
    QSpinBox* stepsBox;
};
