// kerumina_e2e_screen: the end-to-end suite's separate X client.
//
//   origin WIN                      "x y width height" of the window on the root
//   title WIN                       the window's title (UTF-8)
//   grab WIN X Y W H OUT.ppm        screen pixels of a rectangle given in window coordinates
//   sample WIN X1 Y1 X2 Y2 PERIOD_MS MAX_S OUT
//                                   sample two window points until SIGTERM/SIGINT or MAX_S
//   close WIN                       ask the window to close, as a close box does
//   cursor root                     "width height light dark" of the pointer's cursor image
//
// WIN is a decimal or 0x-prefixed X window id, or "root" for the whole
// screen. Exit status 0 on success.

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/resource.h>
#include <vector>

#include "sampler.h"
#include "xscreen.h"

namespace {

std::atomic<bool> g_stop{false};

void OnSignal(int) { g_stop.store(true); }

int Usage() {
    std::fprintf(stderr,
                 "usage: kerumina_e2e_screen origin|title|close WIN\n"
                 "       kerumina_e2e_screen cursor|compositor root\n"
                 "       kerumina_e2e_screen grab WIN X Y W H OUT.ppm\n"
                 "       kerumina_e2e_screen sample WIN X1 Y1 X2 Y2 PERIOD_MS MAX_S OUT\n");
    return 2;
}

int Int(const char* s) { return static_cast<int>(std::strtol(s, nullptr, 0)); }

int Grab(Display* dpy, const e2e::Placement& at, char** argv) {
    int x = Int(argv[0]), y = Int(argv[1]), w = Int(argv[2]), h = Int(argv[3]);
    auto pixels = e2e::GrabRoot(dpy, at.x + x, at.y + y, w, h);
    if (pixels.empty()) return 1;
    std::FILE* out = std::fopen(argv[4], "wb");
    if (!out) return 1;
    std::fprintf(out, "P6\n%d %d\n255\n", w, h);
    for (const auto& p : pixels) {
        const unsigned char rgb[3] = {p.r, p.g, p.b};
        std::fwrite(rgb, 1, 3, out);
    }
    return std::fclose(out) == 0 ? 0 : 1;
}

int Sample(Display* dpy, const e2e::Placement& at, char** argv) {
    e2e::SamplePoints points{at.x + Int(argv[0]), at.y + Int(argv[1]), at.x + Int(argv[2]), at.y + Int(argv[3])};
    int periodMicros = Int(argv[4]) * 1000;
    double maxSeconds = std::atof(argv[5]);
    std::FILE* out = std::fopen(argv[6], "w");
    if (!out || periodMicros <= 0) return 1;
    std::signal(SIGTERM, OnSignal);
    std::signal(SIGINT, OnSignal);
    // A late sample blurs an edge; ask for a little more of the CPU when allowed.
    setpriority(PRIO_PROCESS, 0, -5);
    long n = e2e::RunSampler(dpy, points, periodMicros, maxSeconds, g_stop, out);
    std::fclose(out);
    return n > 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return Usage();
    const std::string cmd = argv[1];
    Display* dpy = e2e::OpenDisplay();
    if (!dpy) {
        std::fprintf(stderr, "cannot open display\n");
        return 1;
    }
    const std::string which = argv[2];
    const Window win =
        which == "root" ? DefaultRootWindow(dpy) : static_cast<Window>(std::strtoul(argv[2], nullptr, 0));
    e2e::Placement at;
    if (!e2e::WindowPlacement(dpy, win, at)) {
        std::fprintf(stderr, "no such window: %s\n", argv[2]);
        return 1;
    }
    int rc = 0;
    if (cmd == "origin" && argc == 3) {
        std::printf("%d %d %d %d\n", at.x, at.y, at.width, at.height);
    } else if (cmd == "title" && argc == 3) {
        std::printf("%s\n", e2e::WindowTitle(dpy, win).c_str());
    } else if (cmd == "cursor" && argc == 3) {
        e2e::CursorLook look;
        rc = e2e::CurrentCursor(dpy, look) ? 0 : 1;
        if (rc == 0) std::printf("%d %d %d %d\n", look.width, look.height, look.light, look.dark);
    } else if (cmd == "compositor" && argc == 3) {
        // 0 while a compositing manager owns the screen's selection.
        const std::string name = "_NET_WM_CM_S" + std::to_string(DefaultScreen(dpy));
        rc = XGetSelectionOwner(dpy, XInternAtom(dpy, name.c_str(), False)) != None ? 0 : 1;
    } else if (cmd == "close" && argc == 3) {
        rc = e2e::RequestClose(dpy, win) ? 0 : 1;
    } else if (cmd == "grab" && argc == 8) {
        rc = Grab(dpy, at, argv + 3);
    } else if (cmd == "sample" && argc == 10) {
        rc = Sample(dpy, at, argv + 3);
    } else {
        rc = Usage();
    }
    XCloseDisplay(dpy);
    return rc;
}
