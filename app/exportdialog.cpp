/*
 * Builds a small form of three fields and converts between those fields and a RingExportSettings
 * value. A caller fills it with setSettings, lets the user accept or cancel, and reads the choice
 * back with settings. Neither method touches a file, and settings reads the fields as they stand,
 * so whether the dialog was accepted is for the caller to check.
 */
#include "exportdialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QSpinBox>
#include <QVBoxLayout>

ExportDialog::ExportDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ExportDialog"));
    setWindowTitle(tr("Export Ring"));

    formatBox = new QComboBox(this);
    formatBox->setObjectName(QStringLiteral("formatBox"));
    // The format travels as the item's data, so the rows can be reordered or translated freely.
    for (const ExportFormat& row : exportFormats())
        formatBox->addItem(solidFormatFilter(row.format), static_cast<int>(row.format));

    sizeBox = new QDoubleSpinBox(this);
    sizeBox->setObjectName(QStringLiteral("sizeBox"));
    sizeBox->setRange(ringLimits::exportWidth.lowest, ringLimits::exportWidth.highest);
    sizeBox->setDecimals(1);
    sizeBox->setSuffix(tr(" mm"));

    stepsBox = new QSpinBox(this);
    stepsBox->setObjectName(QStringLiteral("stepsBox"));
    stepsBox->setRange(ringLimits::exportSteps.lowest, ringLimits::exportSteps.highest);
    // The arrows move by 36, but values in between can still be typed.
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

    // Comes after the ranges are set, because the spin boxes clamp values to the range they have
    // at that moment.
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
