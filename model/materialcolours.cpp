#include "materialcolours.h"

#include <GL/gl.h>
#include <lib3ds/material.h>

#include <algorithm>
#include <cmath>

namespace
{

float fraction(float value) noexcept
{
    return std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
}

} // namespace

// lib3ds reads a material's MAT_SHININESS chunk (3D Studio's "glossiness",
// a percentage) into shininess and MAT_SHIN2PCT (its "shininess strength",
// the specular level) into shin_strength, each divided by 100. Glossiness
// narrows the highlight from the broadest to the sharpest: here over the
// whole of GL's exponent range, 0 to 128, linearly, but at least 1 (an
// exponent of 0 would light a face's every pixel alike). The strength
// scales the specular colour: 0 is no highlight at all. Strengths over
// 100 % are taken as 100 %.
float specularExponent(float shininess) noexcept
{
    return std::max(1.0f, 128.0f * fraction(shininess));
}

MaterialColours materialColours(const Lib3dsMaterial* material) noexcept
{
    if (!material)
        return {{0.2f, 0.2f, 0.2f, 1.0f}, {0.8f, 0.8f, 0.8f, 1.0f}, {0.0f, 0.0f, 0.0f, 1.0f}, {}};
    MaterialColours colours{};
    colours.ambient = {0.0f, 0.0f, 0.0f, 1.0f};
    const float strength = fraction(material->shin_strength);
    for (int i = 0; i < 3; ++i) {
        colours.diffuse[std::size_t(i)] = fraction(material->diffuse[i]);
        colours.specular[std::size_t(i)] = fraction(material->specular[i]) * strength;
    }
    colours.diffuse[3] = 1.0f - fraction(material->transparency);
    colours.specular[3] = 1.0f;
    colours.exponent = specularExponent(material->shininess);
    return colours;
}

void setMaterialColours(const Lib3dsMaterial* material)
{
    const MaterialColours colours = materialColours(material);
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, colours.ambient.data());
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, colours.diffuse.data());
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, colours.specular.data());
    if (colours.exponent)
        glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, *colours.exponent);
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_TRUE);
}
