/*
 * Finds another process's window through the X server, then reads its pixels back or sends it key
 * events. Colour share and picture hash take one path: the process id is matched against the
 * top-level windows, the chosen window's image is fetched, reduced to a number and destroyed. The
 * constructor opens the display and gets the atom that the search compares by, so isOpen() has to
 * hold before the other calls. The window is looked up afresh on each call, so a window replaced
 * in the meantime is still found.
 */
#include "windowprobe.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdint>
#include <initializer_list>

namespace
{

// Windows come and go while they are looked at; a request on one that has
// just gone is no failure of ours.
int ignoreError(Display*, XErrorEvent*)
{
    // Xlib's default handler ends the process on a protocol error. With this one in place the
    // failed request shows in its return value, which the code below tests.
    return 0;
}

long propertyPid(Display* display, Window window, Atom pidAtom)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    long pid = -1;
    // Xlib hands back format 32 data as an array of C long, also where long has 64 bits, so the
    // value is read through a long pointer.
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format,
                           &count, &remaining, &data) == Success &&
        data && format == 32 && count == 1)
        pid = *reinterpret_cast<const long*>(data);
    // Freed outside the test above, because a property of the wrong format comes back in a buffer
    // too.
    if (data)
        XFree(data);
    return pid;
}

bool isStandardTrueColour(const XImage* image)
{
    return image->bits_per_pixel == 32 && image->red_mask == 0xff0000 &&
           image->green_mask == 0x00ff00 && image->blue_mask == 0x0000ff;
}

// The mask drops the top byte, which may hold alpha or padding: 0xff00ffff and 0x0000ffff both
// count as 0x00ffff.
long countColour(XImage* image, unsigned long rgb)
{
    long count = 0;
    if (isStandardTrueColour(image)) {
        for (int y = 0; y < image->height; ++y) {
            const auto* row =
                reinterpret_cast<const std::uint32_t*>(image->data + y * image->bytes_per_line);
            for (int x = 0; x < image->width; ++x)
                count += (row[x] & 0xffffffu) == rgb ? 1 : 0;
        }
        return count;
    }
    // XGetPixel unpacks the layouts that the direct read above cannot, at the price of a call for
    // each pixel.
    for (int y = 0; y < image->height; ++y)
        for (int x = 0; x < image->width; ++x)
            count += (XGetPixel(image, x, y) & 0xffffffu) == rgb ? 1 : 0;
    return count;
}

} // namespace

WindowProbe::WindowProbe()
{
    // The handler belongs to the whole process, not to one display connection.
    XSetErrorHandler(ignoreError);
    display = XOpenDisplay(nullptr);
    if (display)
        pidAtom = XInternAtom(display, "_NET_WM_PID", False);
}

WindowProbe::~WindowProbe()
{
    if (display)
        XCloseDisplay(display);
}

// Takes the viewable child of the root with the largest area among those carrying the process id,
// so a 600x400 main window wins over a 200x100 tooltip. 0 means there is none.
unsigned long WindowProbe::windowOf(pid_t pid)
{
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        return 0;
    Window found = 0;
    long largest = 0;
    for (unsigned int i = 0; i < count; ++i) {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(display, children[i], &attributes) ||
            attributes.map_state != IsViewable)
            continue;
        const long area = static_cast<long>(attributes.width) * attributes.height;
        // The area is compared first because reading the property costs a round trip to the
        // server.
        if (area > largest && propertyPid(display, children[i], pidAtom) == pid) {
            largest = area;
            found = children[i];
        }
    }
    if (children)
        XFree(children);
    return found;
}

bool WindowProbe::pressKey(pid_t pid, const char* keyName)
{
    const Window window = windowOf(pid);
    // An unknown key name gives no keysym, and that in turn gives key code 0, tested below.
    const KeyCode code = XKeysymToKeycode(display, XStringToKeysym(keyName));
    if (!window || !code)
        return false;
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    XKeyEvent key{};
    key.display = display;
    key.window = window;
    key.root = DefaultRootWindow(display);
    key.same_screen = True;
    key.keycode = code;
    key.time = CurrentTime;
    for (int type : {KeyPress, KeyRelease}) {
        key.type = type;
        XEvent event{};
        event.xkey = key;
        XSendEvent(display, window, True, type == KeyPress ? KeyPressMask : KeyReleaseMask,
                   &event);
    }
    // Flushes the requests and waits until the server has handled them; without it the events
    // could stay in the output buffer after the return.
    XSync(display, False);
    return true;
}

XImage* WindowProbe::windowImage(pid_t pid)
{
    const Window window = windowOf(pid);
    if (!window)
        return nullptr;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes))
        return nullptr;
    return XGetImage(display, window, 0, 0, attributes.width, attributes.height, AllPlanes,
                     ZPixmap);
}

std::uint64_t WindowProbe::pictureHash(pid_t pid, double topShare)
{
    XImage* image = windowImage(pid);
    if (!image)
        return 0;
    // FNV-1a over the rows' pixel bytes, without the padding at their ends.
    std::uint64_t hash = 14695981039346656037ull;
    // For 600 pixels of 32 bits this is 2400 bytes, whatever bytes_per_line adds.
    const int rowBytes = image->width * image->bits_per_pixel / 8;
    // Rounded down. topShare must lie between 0 and 1, as the loop below reads this many rows.
    const int rows = static_cast<int>(image->height * topShare);
    for (int y = 0; y < rows; ++y) {
        const auto* row = reinterpret_cast<const unsigned char*>(image->data) +
                          std::size_t(y) * std::size_t(image->bytes_per_line);
        for (int x = 0; x < rowBytes; ++x)
            hash = (hash ^ row[x]) * 1099511628211ull;
    }
    XDestroyImage(image);
    // 0 is kept for a missing window, so a picture that hashes to 0 reports 1.
    return hash == 0 ? 1 : hash;
}

double WindowProbe::colourShare(pid_t pid, unsigned long rgb)
{
    XImage* image = windowImage(pid);
    if (!image)
        return 0.0;
    const double share = static_cast<double>(countColour(image, rgb)) /
                         (static_cast<double>(image->width) * image->height);
    XDestroyImage(image);
    return share;
}
