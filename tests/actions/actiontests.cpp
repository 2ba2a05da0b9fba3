/*
 * Each question MainForm would put to the user is answered at once from fields the test has filled
 * in beforehand. dialogsAsked counts the questions, so a test can also prove that none was asked.
 */
#include "actiontests.h"

#include <QPrinter>

QString ScriptedForm::askModelFileName()
{
    ++dialogsAsked;
    return modelFileName;
}

QString ScriptedForm::askSnapshotFileName(QByteArray* format)
{
    ++dialogsAsked;
    *format = snapshotFormat;
    return snapshotFileName;
}

bool ScriptedForm::askPrinter(QPrinter& printer)
{
    ++dialogsAsked;
    // An empty name plays the cancelled dialog, and the printer is left as it came.
    if (pdfFileName.isEmpty())
        return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdfFileName);
    return true;
}

bool ScriptedForm::askExportSettings(RingExportSettings* settings)
{
    ++dialogsAsked;
    *settings = exportSettings;
    return exportAnswer;
}

QString ScriptedForm::askExportFileName(SolidFormat format)
{
    ++dialogsAsked;
    askedFormat = format;
    return exportFileName;
}

QColor ScriptedForm::askBackgroundColour(const QColor& current)
{
    ++dialogsAsked;
    backgroundAsked = current;
    return backgroundAnswer;
}
