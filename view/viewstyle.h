#pragma once

// How the model's faces are drawn; the ring keeps its own look whatever
// the choice.
enum class DrawMode { shaded, wireframe, shadedEdges, points };

// A colour's red, green and blue, 0 to 1.
struct Rgb {
    float red = 0.0f;
    float green = 0.0f;
    float blue = 0.0f;
    bool operator==(const Rgb&) const = default;
};

// How the scene is drawn, beyond the camera: every picture of it (the
// window, Save, Print, --snapshot) takes the same.
struct ViewStyle {
    DrawMode draw = DrawMode::shaded;
    // The start-up look's cyan.
    Rgb background{0.0f, 1.0f, 1.0f};
    // A light at the eye, lighting both sides of what it shows, instead of
    // GL's own light shining along the line of sight.
    bool headlight = false;
    // A floor grid under the model, and the scene's axes in a corner.
    bool grid = false;
    bool axes = false;
    bool operator==(const ViewStyle&) const = default;
};
