#include "modelrun.h"

#include "fakegl.h"
#include "modelscene.h"

#include <string>

namespace
{

constexpr int firstSteps = 4;
constexpr int stepsAtEachJump = 3;

// The view's step: the frame after current, from 0 again after the last.
int nextFrame(int current, int frameCount)
{
    return frameCount <= 0 ? 0 : (current + 1) % frameCount;
}

// As the view leaves GL when it draws the model.
void setUpViewState()
{
    for (GLenum cap :
         {GL_COLOR_MATERIAL, GL_LIGHTING, GL_LIGHT0, GL_NORMALIZE, GL_DEPTH_TEST, GL_TEXTURE_2D})
        glEnable(cap);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glScalef(0.07f, 0.07f, 0.07f);
}

} // namespace

std::vector<int> viewFrames(int frameCount)
{
    std::vector<int> frames;
    int frame = 0;
    const auto step = [&] {
        frame = nextFrame(frame, frameCount);
        frames.push_back(frame);
    };
    for (int i = 0; i < firstSteps; ++i)
        step();
    if (frameCount <= 0)
        return frames;
    for (int before : {frameCount / 2 - 1, frameCount - 2}) {
        if (before <= frame)
            continue;
        frame = before;
        for (int i = 0; i < stepsAtEachJump; ++i)
            step();
    }
    return frames;
}

ModelRun runModelFile(std::span<const std::uint8_t> bytes)
{
    FakeGl::reset();
    ModelRun run;
    {
        ModelScene scene;
        std::string reason;
        run.loaded = scene.loadBytes(bytes, &reason);
        if (!run.loaded)
            return run;
        setUpViewState();
        const FakeGl::Settings before = FakeGl::settings();
        for (int frame : viewFrames(scene.frameCount())) {
            scene.drawFrame(frame);
            ++run.framesDrawn;
            FakeGl::expectIdle("after a model frame");
            FakeGl::expectSettings(before, "by a model frame");
        }
        scene.deleteDisplayLists();
        FakeGl::expectNoLists("once the model's lists are deleted");
    }
    run.vertices = FakeGl::vertices();
    return run;
}
