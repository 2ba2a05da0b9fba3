// The least a window can do to show a GL frame: the same surface format and
// window size as the viewer, a view that only clears to the viewer's
// background, with as many samples as the viewer's first frame (at rest)
// has. The viewer's start-up is measured against this one's.
#include "ciglwidget.h"

#include <QApplication>
#include <QOpenGLWidget>
#include <QSurfaceFormat>

#include <GL/gl.h>

namespace
{

class BareView : public QOpenGLWidget
{
protected:
    void initializeGL() override { glClearColor(0.0f, 1.0f, 1.0f, 0.0f); }
    void paintGL() override { glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT); }
};

} // namespace

int main(int argc, char** argv)
{
    setDefaultViewFormat();
    QApplication app(argc, argv);
    BareView view;
    QSurfaceFormat format = viewFormat();
    format.setSamples(viewSamples);
    view.setFormat(format);
    view.resize(600, 498);
    view.show();
    return app.exec();
}
