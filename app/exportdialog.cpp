#include "exportdialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QSpinBox>
#include <QVBoxLayout>

namespace
{

const SolidFormat formats[] = {SolidFormat::binaryStl, SolidFormat::asciiStl, SolidFormat::obj,
                               SolidFormat::binaryPly};

} // namespace

QString solidFormatFilter(SolidFormat format)
{
    switch (format) {
    case SolidFormat::binaryStl:
        return ExportDialog::tr("Binary STL (*.stl)");
    case SolidFormat::asciiStl:
        return ExportDialog::tr("ASCII STL (*.stl)");
    case SolidFormat::obj:
        return ExportDialog::tr("OBJ with normals and texture coordinates (*.obj)");
    case SolidFormat::binaryPly:
        return ExportDialog::tr("Binary PLY (*.ply)");
    }
    return {};
}

ExportDialog::ExportDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ExportDialog"));
    setWindowTitle(tr("Export Ring"));

    formatBox = new QComboBox(this);
    formatBox->setObjectName(QStringLiteral("formatBox"));
    for (SolidFormat format : formats)
        formatBox->addItem(solidFormatFilter(format), static_cast<int>(format));

    sizeBox = new QDoubleSpinBox(this);
    sizeBox->setObjectName(QStringLiteral("sizeBox"));
    sizeBox->setRange(RingExportSettings::smallestSize, RingExportSettings::largestSize);
    sizeBox->setDecimals(1);
    sizeBox->setSuffix(tr(" mm"));

    stepsBox = new QSpinBox(this);
    stepsBox->setObjectName(QStringLiteral("stepsBox"));
    stepsBox->setRange(RingExportSettings::fewestSteps, RingExportSettings::mostSteps);
    stepsBox->setSingleStep(36);
    stepsBox->setSuffix(tr(" steps"));

    auto* form = new QFormLayout;
    form->addRow(tr("&Format:"), formatBox);
    form->addRow(tr("&Width on the bed:"), sizeBox);
    form->addRow(tr("&Smoothness:"), stepsBox);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);

    setSettings(RingExportSettings{});
}

void ExportDialog::setSettings(const RingExportSettings& settings)
{
    formatBox->setCurrentIndex(formatBox->findData(static_cast<int>(settings.format)));
    sizeBox->setValue(settings.width);
    stepsBox->setValue(settings.steps);
}

RingExportSettings ExportDialog::settings() const
{
    RingExportSettings settings;
    settings.format = static_cast<SolidFormat>(formatBox->currentData().toInt());
    settings.width = sizeBox->value();
    settings.steps = stepsBox->value();
    return settings;
}
