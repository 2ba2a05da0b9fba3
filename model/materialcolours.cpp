#include "materialcolours.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

namespace
{

float fraction(float value) noexcept
{
    return std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
}

} // namespace

// A 3DS material's MAT_SHININESS chunk (3D Studio's "glossiness", a
// percentage) is its shininess and MAT_SHIN2PCT (its "shininess strength",
// the specular level) its specular strength, each divided by 100. Glossiness
// narrows the highlight from the broadest to the sharpest: here over the
// whole of GL's exponent range, 0 to 128, linearly, but at least 1 (an
// exponent of 0 would light a face's every pixel alike). The strength
// scales the specular colour: 0 is no highlight at all. Strengths over
// 100 % are taken as 100 %.
float specularExponent(float shininess) noexcept
{
    return std::max(1.0f, 128.0f * fraction(shininess));
}

MaterialColours materialColours(const Scene::Material* material) noexcept
{
    if (!material)
        return {{0.2f, 0.2f, 0.2f, 1.0f}, {0.8f, 0.8f, 0.8f, 1.0f}, {0.0f, 0.0f, 0.0f, 1.0f}, {}};
    MaterialColours colours{};
    const float strength = fraction(material->specularStrength);
    for (std::size_t i = 0; i < 3; ++i) {
        colours.ambient[i] = fraction(material->ambient[i]);
        colours.diffuse[i] = fraction(material->diffuse[i]);
        colours.specular[i] = fraction(material->specular[i]) * strength;
    }
    colours.ambient[3] = 1.0f;
    colours.diffuse[3] = fraction(material->diffuse[3]);
    colours.specular[3] = 1.0f;
    colours.exponent = specularExponent(material->shininess);
    return colours;
}

void setMaterialColours(const Scene::Material* material)
{
    const MaterialColours colours = materialColours(material);
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, colours.ambient.data());
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, colours.diffuse.data());
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, colours.specular.data());
    if (colours.exponent)
        glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, *colours.exponent);
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_TRUE);
}
