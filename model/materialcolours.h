#pragma once

#include "scenedata.h"

#include <array>
#include <optional>

// The GL material a model's material lights its faces with.
struct MaterialColours {
    using Rgba = std::array<float, 4>;
    Rgba ambient;
    Rgba diffuse;  // alpha: the opacity, 1 − transparency
    Rgba specular; // the specular colour scaled by the shininess strength
    // GL's specular exponent; none for the default material, which leaves
    // the one set before.
    std::optional<float> exponent;
};

// Without a material (a face naming none, or one that is not there): the
// default material's colours.
MaterialColours materialColours(const Scene::Material* material) noexcept;
// GL's exponent, 1 to 128, for a 3DS shininess of 0 to 1.
float specularExponent(float shininess) noexcept;

// Sets the material for both sides of the faces that follow, and lights
// both: a model's faces show from behind too, whatever the material says,
// and a face whose normals point away from the viewer is not black.
void setMaterialColours(const Scene::Material* material);
