#include "ciglwidget.h"
#include "mainform.h"

#include <QApplication>

int main(int argc, char** argv)
{
    setDefaultViewFormat();

    QApplication app(argc, argv);
    MainForm window(nullptr, nullptr, Qt::Window);
    window.show();
    QObject::connect(&app, &QGuiApplication::lastWindowClosed, &app, &QCoreApplication::quit);
    return app.exec();
}
