#include "modelrun.h"

#include "fakegl.h"
#include "modelscene.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace
{

constexpr int firstFrames = 4;
constexpr int framesAtEachJump = 3;

// The frame after current, from 0 again after the last, as the view's clock
// plays or steps forward.
int nextFrame(int current, int frameCount)
{
    return frameCount <= 1 ? 0 : (current + 1) % frameCount;
}

// The texture map names the seed files give their materials. The player
// looks a map up in the model's folder before it asks for its image, so
// these stand there as empty files.
constexpr const char* mapNames[] = {"BERETTA_.JPG", "CWALL02.JPG", "IMAGE1.JPG",
                                    "IMAGE2.JPG",   "TEST.PNG",    "CHECKER.PNG"};

const std::string& mapFolder()
{
    static const std::string folder = [] {
        const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                           ("sarvell-fuzz-maps-" + std::to_string(getuid()));
        std::error_code error;
        std::filesystem::create_directories(path, error);
        for (const char* name : mapNames)
            std::ofstream(path / name, std::ios::app);
        return path.string();
    }();
    return folder;
}

// Stands in for the image files: an image whose size and pixels follow
// from its path, or, for some paths, none, as for a file that cannot be read.
ModelImage mapImage(const std::string& path, std::size_t maxBytes)
{
    const std::size_t hash = std::hash<std::string>{}(path);
    if (hash % 4 == 0)
        return {};
    ModelImage image;
    image.width = int(1 + hash % 8);
    image.height = int(1 + hash / 8 % 8);
    if (std::size_t(image.width) * std::size_t(image.height) * 4 > maxBytes) {
        ModelImage over;
        over.status = ModelImage::Status::overBudget;
        return over;
    }
    image.status = ModelImage::Status::read;
    image.rgba.resize(std::size_t(image.width) * std::size_t(image.height) * 4);
    for (std::size_t i = 0; i < image.rgba.size(); ++i)
        image.rgba[i] = static_cast<std::uint8_t>(hash >> (i % 8 * 8));
    return image;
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
    std::vector<int> frames{0};
    int frame = 0;
    const auto step = [&] {
        frame = nextFrame(frame, frameCount);
        frames.push_back(frame);
    };
    for (int i = 1; i < firstFrames; ++i)
        step();
    if (frameCount <= 0)
        return frames;
    for (int before : {frameCount / 2 - 1, frameCount - 2}) {
        if (before <= frame)
            continue;
        frame = before;
        for (int i = 0; i < framesAtEachJump; ++i)
            step();
    }
    return frames;
}

namespace
{

// Stands in for decoding an image a model holds: one made from its bytes.
ModelImage decodedImage(const std::vector<std::uint8_t>& bytes, int maxSide)
{
    return mapImage(std::string(bytes.begin(), bytes.begin() + std::min<std::size_t>(bytes.size(), 64)),
                    maxSide);
}

using Load = std::function<bool(ModelScene&)>;

// Loads a scene with load and, when it loads, draws it as runModelFile says.
ModelRun runLoaded(const Load& load)
{
    FakeGl::reset();
    ModelRun run;
    {
        ModelScene scene;
        scene.setImageReader(mapImage);
        scene.setImageDecoder(decodedImage);
        run.loaded = load(scene);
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
        run.textures = FakeGl::liveTextures();
        scene.deleteGlObjects();
        FakeGl::expectNoLists("once the model's lists are deleted");
        FakeGl::expectNoTextures("once the model's lists are deleted");
        FakeGl::expectNoBuffers("once the model's lists are deleted");
    }
    run.vertices = FakeGl::vertices();
    return run;
}

} // namespace

ModelRun runModelFile(std::span<const std::uint8_t> bytes)
{
    return runLoaded([bytes](ModelScene& scene) {
        std::string reason;
        return scene.loadBytes(bytes, &reason, mapFolder());
    });
}

ModelRun runSceneDescription(std::span<const std::uint8_t> bytes)
{
    return runLoaded([bytes](ModelScene& scene) {
        std::string reason;
        return scene.loadDescription(bytes, &reason, mapFolder());
    });
}
