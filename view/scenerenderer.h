#pragma once

#include "camera.h"
#include "matrix4x4.h"
#include "modelplacement.h"
#include "readerprocess.h"
#include "viewstyle.h"

#include "modelbounds.h"
#include "scenedata.h"

#include <QSize>

#include <functional>
#include <optional>
#include <string>

class ModelScene;
class OffscreenFrame;
class QImage;
class QString;

// The samples per pixel every picture of the scene is drawn with, where GL
// has them: edges come out smooth.
constexpr int viewSamples = 4;
class RingMesh;

// The program's one model.
ModelScene& modelScene();
// Loads path into scene the way the viewer loads every model, its texture
// maps read with the same bounds as the ring's texture: 3DS here, other
// formats through the reader process, while which waiting is called
// about every 50 ms.
bool loadModel(ModelScene& scene, const char* path, std::string* reason = nullptr,
               const ReaderWait& waiting = {});

// Draws the viewer's picture: the ring under the camera, and the model
// inside it at its placement, into whatever framebuffer is current, at any
// size. Not a widget: the window, its pictures and the display-free
// snapshot all draw through one. Needs the GL context current in
// initialize, draw and its steps, and forgetModelLists.
class SceneRenderer
{
public:
    // GL state that never changes, the ring's texture and, unless one has
    // been given, the start-up model; the camera at its start, for a view
    // of width × height.
    void initialize(int width, int height);
    // The view's size in its own (mouse) pixels.
    void resize(int width, int height) noexcept;
    int width() const noexcept { return viewWidth; }
    int height() const noexcept { return viewHeight; }

    // The whole picture of the model at frame, at pixels.
    void draw(int frame, QSize pixels);
    // The picture of frame at size pixels in a framebuffer of its own, with
    // viewSamples; null, with the reason, when GL cannot make one that large.
    QImage drawOffscreen(int frame, QSize size, QString* problem);
    // As drawOffscreen, into a target made beforehand, bound, at its size.
    QImage drawOffscreen(int frame, const OffscreenFrame& target);
    // The picture of frame drawn as drawOffscreen draws it, with viewSamples,
    // and resolved into framebuffer, which is bound, pixels large and
    // single-sampled, its colour in colourFormat. Returns the samples drawn
    // with: 0 where GL gives none or has no room for them at this size, the
    // picture then drawn straight into framebuffer.
    int drawMultisampled(int frame, QSize pixels, unsigned int framebuffer,
                         unsigned int colourFormat);
    // draw is these, in this order.
    // Viewport, projection, texture matrix, clear, light, camera and colour.
    void beginFrame(QSize pixels);
    void drawRing();
    // The floor grid, where the style asks for it.
    void drawGrid();
    // The model's placement multiplied in, then the model at frame as the
    // style draws it.
    void drawModel(int frame);
    // The axis triad in the view's corner, where the style asks for it.
    void drawAxes(QSize pixels);

    // Plays scene in place of the current model, at the start-up model's
    // placement or fitted into the ring's hole. The lists of the one
    // replaced must have been forgotten in their context first.
    void replaceModel(ModelScene&& scene, bool fit);
    void forgetModelLists();
    bool modelWasGiven() const noexcept { return modelGiven; }
    void setModelFitted(bool fit) noexcept;
    // Turns the model's up axis (ModelScene::setUpAxis) and measures it
    // again, its fit kept on or off.
    void setModelUp(std::optional<Scene::UpAxis> up);
    bool modelFitted() const noexcept { return !(placement == startupPlacement()); }
    const Matrix4x4& modelPlacement() const noexcept { return placement; }

    // The camera as it started.
    void resetView() noexcept;
    // The camera looking along view at the scene's centre: the ring's, or
    // the model's while the ring is hidden.
    void lookFrom(StandardView view);
    // The middle of the model's box as it is placed at its first frame;
    // the origin for no model.
    Point3 modelCentre() const;
    // Moves the camera so that the model as it is at frame fills the view;
    // false, and the camera as it was, when there is no model to frame.
    bool frameModel(int frame);

    // The near and far planes the next frame is drawn with.
    Camera::Depths depths() const noexcept { return camera.depths(Point3(), reach()); }

    RingMesh* ring = nullptr; // not owned; no ring is drawn while null
    Camera camera;
    bool ringShown = true;
    ViewStyle style;

private:
    void loadTexture();
    void measureModel();
    void drawModelFaces(int frame);
    // How far from the origin the scene drawn reaches, for the depth range.
    float reach() const noexcept;

    Matrix4x4 placement = startupPlacement();
    // The current model's fit, worked out when it came.
    Matrix4x4 fitted;
    // Its box at its first frame, in its own units.
    ModelBounds firstBounds;
    // How far the model reaches from the origin where it is placed.
    float modelReach = 0.0f;
    int viewWidth = 1;
    int viewHeight = 1;
    // Whether replaceModel has given the renderer its model, which the
    // start-up model must then not replace.
    bool modelGiven = false;
    // Qt binds textures of its own in a widget's context when it (re)makes
    // its framebuffer, so the ring's texture is bound again per frame.
    unsigned int texture = 0;
};
