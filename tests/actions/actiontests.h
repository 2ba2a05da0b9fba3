#pragma once

#include "ciglwidget.h"
#include "mainform.h"
#include "ringexport.h"

#include <QApplication>
#include <QByteArray>
#include <QColor>
#include <QString>
#include <QTest>

class QPrinter;

// The dialogs answer from the test, not from a person.
class ScriptedForm : public MainForm
{
public:
    QString modelFileName;
    QString snapshotFileName;
    QByteArray snapshotFormat;
    QString pdfFileName;
    bool exportAnswer = true;
    RingExportSettings exportSettings;
    QString exportFileName;
    SolidFormat askedFormat = SolidFormat::asciiStl;
    QColor backgroundAnswer; // invalid: the colour dialog cancelled
    QColor backgroundAsked;  // the colour the dialog was started from
    int dialogsAsked = 0;

protected:
    QString askModelFileName() override;
    QString askSnapshotFileName(QByteArray* format) override;
    bool askPrinter(QPrinter& printer) override;
    bool askExportSettings(RingExportSettings* settings) override;
    QString askExportFileName(SolidFormat format) override;
    QColor askBackgroundColour(const QColor& current) override;
};

// Runs the tests of Test in the application the window lives in: the view's
// GL format set before it starts, and kept when a test closes its last
// window; the one test that runs the event loop, Exit's, ends it itself.
template <typename Test> int runActionTests(int argc, char** argv)
{
    setDefaultViewFormat();
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    Test test;
    return QTest::qExec(&test, argc, argv);
}
