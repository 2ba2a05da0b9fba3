#pragma once

#include <QByteArray>

// A PNG of width × height black pixels, grey (colour type 0) or RGB (2), 8
// bits, made without ever holding its pixels: a file of a few megabytes can
// declare billions of them. Empty when zlib fails.
QByteArray blackPng(int width, int height, int colourType);
