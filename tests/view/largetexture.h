#pragma once

#include <QString>

// Writes the shipped texture blown up to side × side pixels as an RGB PNG at
// path: a valid texture larger than Qt decodes by default, which still looks
// like the shipped one once read at a reduced size. False when it could not
// be written.
bool writeLargeTexture(const QString& path, int side);
