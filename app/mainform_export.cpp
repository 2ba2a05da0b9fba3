// File -> Export Ring: the ring leaves the program as a closed solid.
#include "mainform.h"

#include "exportdialog.h"
#include "ringexport.h"
#include "settings.h"
#include "warningbox.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QSpinBox>

void MainForm::fileExportRing()
{
    RingExportSettings settings = lastExportSettings;
    if (!askExportSettings(&settings))
        return;
    lastExportSettings = settings;
    const QString path = askExportFileName(settings.format);
    // A folder the ring could not be written to is not one to start in
    // next time.
    if (!path.isEmpty() && exportRingAs(path, settings))
        Settings::setDialogFolder("export", QFileInfo(path).absolutePath());
}

bool MainForm::exportRingAs(const QString& path, const RingExportSettings& settings)
{
    QString reason;
    if (!exportRing(SideNumSpinBox->value(), TwistSpinBox->value(), settings, path, &reason)) {
        warnWithDetail(this, tr("Could not export ring"),
                       tr("%1: %2").arg(shownPath(path), reason));
        return false;
    }
    tellWritten(path);
    QMessageBox::information(this, QStringLiteral("Sarvell"), tr("Exported ring"));
    return true;
}

bool MainForm::askExportSettings(RingExportSettings* settings)
{
    ExportDialog dialog(this);
    dialog.setSettings(*settings);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    *settings = dialog.settings();
    return true;
}

QString MainForm::askExportFileName(SolidFormat format)
{
    const QString typed = QFileDialog::getSaveFileName(
        this, tr("Export Ring"),
        Settings::dialogStart("export", QStringLiteral("SarvellRing.") + solidFormatSuffix(format)),
        solidFormatFilter(format));
    if (typed.isEmpty())
        return typed;
    const QString path = withSolidFormatSuffix(typed, format);
    // The dialog asked about replacing the name as typed, not this one.
    if (path != typed && QFileInfo::exists(path) && !confirmReplace(path))
        return QString();
    return path;
}
