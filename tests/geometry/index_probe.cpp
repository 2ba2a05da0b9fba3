// Reads one component of a Point3 or Point4 by index, so that a test can see
// what an out-of-range index does to a whole process.
#include "point3.h"
#include "point4.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    const int index = std::atoi(argv[2]);
    float value = 0.0f;
    if (std::strcmp(argv[1], "point3") == 0) {
        const Point3 p(1.0f, 2.0f, 3.0f);
        value = p[index];
    } else {
        const Point4 p(1.0f, 2.0f, 3.0f, 4.0f);
        value = p[index];
    }
    std::printf("%g\n", value);
    return 0;
}
