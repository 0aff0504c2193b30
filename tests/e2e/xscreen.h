#pragma once
// What the end-to-end suite reads off the X server: where a window lies on the
// screen, its title, and the screen's pixels there. Pixels are always taken
// from the root window, so they are what a person (or a robot's light sensor)
// would see, whatever window happens to be on top.

#include <X11/Xlib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace e2e {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
};

// Opens the display from $DISPLAY and keeps X errors from ending the process
// (a window may vanish while we look at it).
Display* OpenDisplay();

struct Placement {
    int x = 0, y = 0;           // the window's (0,0) in root coordinates
    int width = 0, height = 0;  // its size
};
bool WindowPlacement(Display* dpy, Window win, Placement& out);

// _NET_WM_NAME (UTF-8), or WM_NAME when that is missing.
std::string WindowTitle(Display* dpy, Window win);

// A rectangle of the screen in root coordinates, row by row; empty on failure.
std::vector<Rgb> GrabRoot(Display* dpy, int x, int y, int width, int height);

// The pointer's current cursor image: its size and how many of its opaque
// pixels are light and how many dark (a white arrow against a black one).
struct CursorLook {
    int width = 0, height = 0;
    int light = 0, dark = 0;
};
bool CurrentCursor(Display* dpy, CursorLook& out);

// Asks the window to close the way a window manager's close box does.
bool RequestClose(Display* dpy, Window win);

}  // namespace e2e
