// The view on Mesa's software renderer: plain frames while it turns, pans,
// zooms or plays, one multisampled frame once it rests, and the pictures
// drawn off screen (snapshots, Save, Print) smooth whatever it does.
#include "ciglwidget.h"
#include "keptpictures.h"
#include "pixelcompare.h"
#include "restingview.h"
#include "testfiles.h"
#include "viewinfolder.h"

#include <QApplication>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QTest>
#include <QWheelEvent>

#include <GL/gl.h>

#include <vector>

namespace
{

// One paint as the window showed it.
struct Paint {
    int samples = 0;
    QImage picture;
};

// Keeps every paint's samples and the picture it left in the view's
// framebuffer, which the window composes.
class PaintRecordingView : public CIGLWidget
{
public:
    std::vector<Paint> paints;

protected:
    void paintGL() override
    {
        CIGLWidget::paintGL();
        paints.push_back({lastPaintSamples(), shownPicture()});
    }

private:
    QImage shownPicture() const
    {
        const qreal ratio = devicePixelRatioF();
        QImage image(qRound(width() * ratio), qRound(height() * ratio), QImage::Format_RGBA8888);
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glReadPixels(0, 0, image.width(), image.height(), GL_RGBA, GL_UNSIGNED_BYTE, image.bits());
        return image.mirrored().convertToFormat(QImage::Format_RGB32);
    }
};

enum class Move { turn, pan, zoom, keys, play };

constexpr int steps = 6;
// Well inside the rest delay, so the view keeps moving from step to step.
constexpr int stepGapMs = 20;
constexpr double frameSeconds = 1.0 / 30.0;

void sendMouseMove(QWidget* view, QPoint at, Qt::KeyboardModifiers modifiers)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(at), view->mapToGlobal(QPointF(at)), Qt::NoButton,
                     Qt::LeftButton, modifiers);
    QCoreApplication::sendEvent(view, &move);
}

void sendWheel(QWidget* view, QPoint at)
{
    QWheelEvent wheel(QPointF(at), view->mapToGlobal(QPointF(at)), QPoint(), QPoint(0, 120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(view, &wheel);
}

} // namespace

Q_DECLARE_METATYPE(Move)

class TestRestFrames : public QObject
{
    Q_OBJECT

private slots:
    void plainWhileMovingThenOneSmoothFrame_data();
    void plainWhileMovingThenOneSmoothFrame();
};

void TestRestFrames::plainWhileMovingThenOneSmoothFrame_data()
{
    QTest::addColumn<Move>("move");

    QTest::newRow("drag turns") << Move::turn;
    QTest::newRow("Shift and drag pans") << Move::pan;
    QTest::newRow("wheel zooms") << Move::zoom;
    QTest::newRow("arrow keys turn") << Move::keys;
    QTest::newRow("model plays") << Move::play;
}

void TestRestFrames::plainWhileMovingThenOneSmoothFrame()
{
    QFETCH(Move, move);
    ViewInFolder<PaintRecordingView> fixture({true, shippedFile(modelFile), {}});
    QVERIFY(fixture.shown);
    PaintRecordingView* view = fixture.view;
    double seconds = 0.0;
    view->setTimeSource([&seconds] { return seconds; });
    QTRY_VERIFY(!view->paints.empty());
    QVERIFY(view->modelMoves());
    QVERIFY2(view->plainWhileMoving(),
             reinterpret_cast<const char*>(view->context()->functions()->glGetString(GL_RENDERER)));
    // Shown at rest, the first pictures are smooth at once.
    for (const Paint& paint : view->paints)
        QVERIFY2(paint.samples > 1, qPrintable(QString::number(paint.samples)));

    const std::size_t before = view->paints.size();
    const QPoint centre = view->rect().center();
    if (move == Move::turn || move == Move::pan)
        QTest::mousePress(view, Qt::LeftButton,
                          move == Move::pan ? Qt::ShiftModifier : Qt::NoModifier, centre);
    for (int step = 1; step <= steps; ++step) {
        switch (move) {
        case Move::turn:
            sendMouseMove(view, centre + step * QPoint(9, 4), Qt::NoModifier);
            break;
        case Move::pan:
            sendMouseMove(view, centre + step * QPoint(7, -3), Qt::ShiftModifier);
            break;
        case Move::zoom:
            sendWheel(view, centre + QPoint(30, 20));
            break;
        case Move::keys:
            QTest::keyClick(view, Qt::Key_Left);
            break;
        case Move::play:
            seconds += frameSeconds;
            view->updateToNextFrame();
            break;
        }
        QVERIFY(view->inMotion());
        QTest::qWait(stepGapMs);
    }
    // Off screen the picture is smooth even while the view moves.
    QString problem;
    const QImage snapshot = view->renderFrame(view->lastFrameShown(),
                                              view->size() * view->devicePixelRatio(), &problem);
    QVERIFY2(!snapshot.isNull(), qPrintable(problem));
    if (move == Move::turn || move == Move::pan) {
        QTest::mouseRelease(view, Qt::LeftButton, {}, centre + steps * QPoint(9, 4));
        QCoreApplication::processEvents(); // the release's own paint
    }
    QVERIFY(view->inMotion());
    const std::size_t moving = view->paints.size() - before;

    QVERIFY(waitForRestingPaint(*view));
    // No more paints while it rests: one smooth frame, not a loop.
    QTest::qWait(3 * CIGLWidget::restDelayMs);
    QVERIFY(!view->inMotion());
    const std::vector<Paint> paints(view->paints.begin() + before, view->paints.end());
    QVERIFY2(
        moving >= 1 && paints.size() == moving + 1,
        qPrintable(
            QStringLiteral("%1 paints while moving, %2 in all").arg(moving).arg(paints.size())));
    for (std::size_t i = 0; i < moving; ++i)
        QCOMPARE(paints[i].samples, 0);
    QVERIFY(paints.back().samples > 1);

    const PictureComparison same(paints.back().picture, snapshot, "restframes-rest-vs-snapshot");
    QVERIFY2(same.same(), same.message());
    // The last plain frame shows the same scene with its edges unsmoothed:
    // the two part at the edges only.
    const QImage& plain = paints[moving - 1].picture;
    const PictureComparison edges(plain, paints.back().picture, "restframes-plain-vs-rest");
    const int pixels = plain.width() * plain.height();
    QVERIFY2(edges.differing() > 0 && edges.differing() < pixels / 10, edges.message());
}

int main(int argc, char** argv)
{
    setDefaultViewFormat();
    QApplication app(argc, argv);
    TestRestFrames test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_restframes.moc"
