#pragma once

#include <sys/types.h>

#include <cstdint>

struct _XDisplay;
struct _XImage;

// Looks at what the X server shows of another process's window, the way a
// screenshot would.
class WindowProbe
{
public:
    WindowProbe();
    ~WindowProbe();
    WindowProbe(const WindowProbe&) = delete;
    WindowProbe& operator=(const WindowProbe&) = delete;

    bool isOpen() const noexcept { return display != nullptr; }

    // The share of the pixels of process pid's largest mapped top-level
    // window that have the colour rgb (0xRRGGBB); 0 while it has none.
    double colourShare(pid_t pid, unsigned long rgb);
    // A hash of what the top rows of that window (topShare of its height)
    // show now, to tell one picture from the next; 0 while it has none.
    std::uint64_t pictureHash(pid_t pid, double topShare);
    // Gives that window the keyboard and presses and releases the key named
    // (an X keysym name, "space"), as a user's keyboard would; false when
    // there is no such window or key.
    bool pressKey(pid_t pid, const char* keyName);

private:
    unsigned long windowOf(pid_t pid);
    // The window's pixels now, for XDestroyImage; null while it has none.
    _XImage* windowImage(pid_t pid);

    _XDisplay* display = nullptr;
    unsigned long pidAtom = 0;
};
