// The two things a window manager does to a client that the end-to-end tests
// need and xdotool cannot do: ask a window to close (WM_DELETE_WINDOW), and
// check that its owner still answers (_NET_WM_PING).
//
//   e2e_wm close WINDOW
//   e2e_wm ping WINDOW SECONDS
//
// Exit status: 0 done (ping: answered), 1 no answer within SECONDS, 2 usage,
// display or protocol error.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <sys/select.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{

int usage()
{
    std::fprintf(stderr, "usage: e2e_wm close WINDOW | e2e_wm ping WINDOW SECONDS\n");
    return 2;
}

bool supportsProtocol(Display* display, Window window, Atom protocol)
{
    Atom* protocols = nullptr;
    int count = 0;
    if (!XGetWMProtocols(display, window, &protocols, &count))
        return false;
    bool found = false;
    for (int i = 0; i < count; ++i)
        found = found || protocols[i] == protocol;
    XFree(protocols);
    return found;
}

XEvent protocolMessage(Display* display, Window window, Atom protocol, long stamp)
{
    XEvent event;
    std::memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(protocol);
    event.xclient.data.l[1] = stamp;
    event.xclient.data.l[2] = static_cast<long>(window);
    return event;
}

int closeWindow(Display* display, Window window)
{
    const Atom deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
    if (!supportsProtocol(display, window, deleteWindow)) {
        std::fprintf(stderr, "e2e_wm: window 0x%lx does not take WM_DELETE_WINDOW\n", window);
        return 2;
    }
    XEvent event = protocolMessage(display, window, deleteWindow, CurrentTime);
    XSendEvent(display, window, False, NoEventMask, &event);
    XSync(display, False);
    return 0;
}

bool waitForEvent(Display* display, std::chrono::steady_clock::time_point deadline)
{
    while (!XPending(display)) {
        const auto left = deadline - std::chrono::steady_clock::now();
        if (left <= std::chrono::steady_clock::duration::zero())
            return false;
        const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(left).count();
        timeval timeout{static_cast<time_t>(micros / 1000000),
                        static_cast<suseconds_t>(micros % 1000000)};
        fd_set fds;
        FD_ZERO(&fds);
        FD_SET(ConnectionNumber(display), &fds);
        select(ConnectionNumber(display) + 1, &fds, nullptr, nullptr, &timeout);
    }
    return true;
}

// The client answers by sending the message back to the root window with the
// structure-notify mask, which any client may select there.
int pingWindow(Display* display, Window window, double seconds)
{
    const Atom ping = XInternAtom(display, "_NET_WM_PING", False);
    if (!supportsProtocol(display, window, ping)) {
        std::fprintf(stderr, "e2e_wm: window 0x%lx does not take _NET_WM_PING\n", window);
        return 2;
    }
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, StructureNotifyMask);
    // Any value the client cannot have seen before tells our answer apart.
    const long stamp =
        static_cast<long>(std::chrono::steady_clock::now().time_since_epoch().count() & 0x7fffffff);
    XEvent event = protocolMessage(display, window, ping, stamp);
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);

    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                              std::chrono::duration<double>(seconds));
    while (waitForEvent(display, deadline)) {
        XEvent answer;
        XNextEvent(display, &answer);
        if (answer.type == ClientMessage && static_cast<Atom>(answer.xclient.data.l[0]) == ping &&
            answer.xclient.data.l[1] == stamp)
            return 0;
    }
    std::fprintf(stderr, "e2e_wm: window 0x%lx did not answer a ping within %g s\n", window,
                 seconds);
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
        return usage();
    char* end = nullptr;
    const Window window = std::strtoul(argv[2], &end, 0);
    if (*end != '\0' || window == 0)
        return usage();

    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "e2e_wm: cannot open display\n");
        return 2;
    }
    int status = 2;
    if (std::strcmp(argv[1], "close") == 0 && argc == 3)
        status = closeWindow(display, window);
    else if (std::strcmp(argv[1], "ping") == 0 && argc == 4)
        status = pingWindow(display, window, std::atof(argv[3]));
    else
        status = usage();
    XCloseDisplay(display);
    return status;
}
