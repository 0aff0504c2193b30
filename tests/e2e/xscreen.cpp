/*
 * Reads window geometry, titles, screen pixels and the cursor image from the X server through
 * Xlib, and posts a close request to a window. OpenDisplay comes first: it gives the connection
 * that the other functions take and installs the handler that lets a request on a vanished window
 * come back as a failed call. The functions keep no state of their own; each asks the server
 * afresh and tells failure through its return value.
 */
#include "xscreen.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xfixes.h>

#include <cstdio>

namespace e2e {
namespace {

// Xlib ignores the returned value. What counts is that this takes the place of the default
// handler, which prints the error and exits.
int QuietErrors(Display*, XErrorEvent*) { return 0; }

// Position of the lowest set bit of a visual's colour mask and its width, so
// that any TrueColor depth maps to 8-bit channels.
std::uint8_t Channel(unsigned long pixel, unsigned long mask) {
    // A zero mask has no set bit for the loop below to stop at, so it has to leave here.
    if (mask == 0) return 0;
    int shift = 0;
    while (((mask >> shift) & 1UL) == 0) ++shift;
    // Shifted down, a mask of adjacent bits is also the channel's largest value: 0xF800 gives
    // shift 11 and max 31, so 31 becomes 255 and 16 becomes 131.
    unsigned long max = mask >> shift;
    unsigned long value = (pixel & mask) >> shift;
    return static_cast<std::uint8_t>(value * 255UL / max);
}

}  // namespace

Display* OpenDisplay() {
    Display* dpy = XOpenDisplay(nullptr);
    // The handler is set for the whole process, not for this connection alone.
    if (dpy) XSetErrorHandler(QuietErrors);
    return dpy;
}

bool WindowPlacement(Display* dpy, Window win, Placement& out) {
    XWindowAttributes attrs;
    if (!XGetWindowAttributes(dpy, win, &attrs)) return false;
    Window child = 0;
    // The position in attrs is relative to the parent, which may be a window manager's frame, so
    // the window's own origin is translated to the root instead.
    if (!XTranslateCoordinates(dpy, win, DefaultRootWindow(dpy), 0, 0, &out.x, &out.y, &child)) return false;
    out.width = attrs.width;
    out.height = attrs.height;
    return true;
}

std::string WindowTitle(Display* dpy, Window win) {
    Atom netName = XInternAtom(dpy, "_NET_WM_NAME", False);
    Atom utf8 = XInternAtom(dpy, "UTF8_STRING", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string title;
    // The length is counted in 32-bit units, so up to 4096 bytes of title are read.
    if (XGetWindowProperty(dpy, win, netName, 0, 1024, False, utf8, &type, &format, &count, &after, &data) ==
            Success &&
        data && type == utf8) {
        title.assign(reinterpret_cast<char*>(data), count);
    } else {
        char* name = nullptr;
        if (XFetchName(dpy, win, &name) && name) {
            title = name;
            XFree(name);
        }
    }
    // A property of another type takes the fallback branch yet can still have allocated data, so
    // it is freed for both branches.
    if (data) XFree(data);
    return title;
}

std::vector<Rgb> GrabRoot(Display* dpy, int x, int y, int width, int height) {
    std::vector<Rgb> pixels;
    XImage* image = XGetImage(dpy, DefaultRootWindow(dpy), x, y, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    // The server refuses a rectangle that reaches outside the root window.
    if (!image) return pixels;
    pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int row = 0; row < height; ++row) {
        for (int col = 0; col < width; ++col) {
            unsigned long p = XGetPixel(image, col, row);
            pixels.push_back({Channel(p, image->red_mask), Channel(p, image->green_mask), Channel(p, image->blue_mask)});
        }
    }
    XDestroyImage(image);
    return pixels;
}

bool CurrentCursor(Display* dpy, CursorLook& out) {
    int event = 0, error = 0;
    if (!XFixesQueryExtension(dpy, &event, &error)) return false;
    XFixesCursorImage* image = XFixesGetCursorImage(dpy);
    if (!image) return false;
    out = {image->width, image->height, 0, 0};
    for (int i = 0; i < image->width * image->height; ++i) {
        unsigned long argb = image->pixels[i];
        // Alpha below half counts as see-through and goes into neither sum.
        if (((argb >> 24) & 0xFF) < 128) continue;  // transparent
        unsigned long sum = ((argb >> 16) & 0xFF) + ((argb >> 8) & 0xFF) + (argb & 0xFF);
        (sum >= 3 * 128 ? out.light : out.dark) += 1;
    }
    XFree(image);
    return true;
}

bool RequestClose(Display* dpy, Window win) {
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = win;
    ev.xclient.message_type = XInternAtom(dpy, "WM_PROTOCOLS", False);
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = static_cast<long>(XInternAtom(dpy, "WM_DELETE_WINDOW", False));
    ev.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server delivers the event to the client that created the
    // window.
    bool sent = XSendEvent(dpy, win, False, NoEventMask, &ev) != 0;
    XSync(dpy, False);
    return sent;
}

}  // namespace e2e
