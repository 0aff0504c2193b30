/* The suite's pointer on a wlroots compositor: a virtual pointer driven by
 * lines on standard input, each answered with "ok" once the compositor has
 * taken it (a round trip), so the suite knows the event is in.
 *
 *   move X Y     the pointer to output pixel X,Y (the first output)
 *   press        the left button down
 *   release      the left button up
 */
#define _POSIX_C_SOURCE 200809L
#include <linux/input-event-codes.h>
#include <stdio.h>
#include <string.h>
#include <time.h>
#include <wayland-client.h>

#include "virtual-pointer-client.h"

/* Feeds pointer events to a Wayland compositor on request. The registry and output callbacks fill
   these static variables while main waits in its first two round trips, and main gives up if the
   manager, the seat or the output size is still lacking. After that each input line becomes one
   event closed by a frame, and the reply is printed only after another round trip. End of input
   takes the pointer down and ends the program. */
static struct wl_seat* seat;
static struct wl_output* output;
static struct zwlr_virtual_pointer_manager_v1* manager;
static int output_width, output_height;

/* An output may announce several modes; only the current one gives the size that moves are scaled
   against. */
static void mode(void* data, struct wl_output* o, uint32_t flags, int32_t w, int32_t h, int32_t refresh) {
    (void)data, (void)o, (void)refresh;
    if (flags & WL_OUTPUT_MODE_CURRENT) output_width = w, output_height = h;
}
static void geometry(void* d, struct wl_output* o, int32_t x, int32_t y, int32_t pw, int32_t ph, int32_t sp,
                     const char* make, const char* model, int32_t t) {
    (void)d, (void)o, (void)x, (void)y, (void)pw, (void)ph, (void)sp, (void)make, (void)model, (void)t;
}
static void done(void* d, struct wl_output* o) { (void)d, (void)o; }
static void scale(void* d, struct wl_output* o, int32_t s) { (void)d, (void)o, (void)s; }
/* The empty handlers are needed because libwayland aborts when an event arrives whose listener
   entry is null. */
static const struct wl_output_listener output_listener = {
    .geometry = geometry, .mode = mode, .done = done, .scale = scale};

static void global(void* data, struct wl_registry* r, uint32_t name, const char* interface, uint32_t version) {
    (void)data, (void)version;
    if (strcmp(interface, wl_seat_interface.name) == 0 && !seat) {
        seat = wl_registry_bind(r, name, &wl_seat_interface, 1);
    } else if (strcmp(interface, wl_output_interface.name) == 0 && !output) {
        /* Version 2 brings done and scale but none of the later events, which have no handler
           here. The listener is added at once so that the mode sent after binding is not missed. */
        output = wl_registry_bind(r, name, &wl_output_interface, 2);
        wl_output_add_listener(output, &output_listener, NULL);
    } else if (strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0) {
        manager = wl_registry_bind(r, name, &zwlr_virtual_pointer_manager_v1_interface, 1);
    }
}
static void global_remove(void* data, struct wl_registry* r, uint32_t name) { (void)data, (void)r, (void)name; }
static const struct wl_registry_listener registry_listener = {global, global_remove};

static uint32_t now_ms(void) {
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    /* Wayland event times are 32-bit milliseconds, so the cast keeps the low bits and the value
       wraps after about 49.7 days. */
    return (uint32_t)(ts.tv_sec * 1000 + ts.tv_nsec / 1000000);
}

int main(void) {
    struct wl_display* display = wl_display_connect(NULL);
    if (!display) {
        fprintf(stderr, "wl_pointer: no Wayland display\n");
        return 1;
    }
    wl_registry_add_listener(wl_display_get_registry(display), &registry_listener, NULL);
    /* Delivers the globals, whose callbacks send the bind requests; the answers to those need the
       second round trip. */
    wl_display_roundtrip(display);
    wl_display_roundtrip(display);  /* the output's mode */
    if (!manager || !seat || output_width <= 0) {
        fprintf(stderr, "wl_pointer: the compositor offers no virtual pointer, seat or output\n");
        return 1;
    }
    struct zwlr_virtual_pointer_v1* pointer = zwlr_virtual_pointer_manager_v1_create_virtual_pointer(manager, seat);

    char line[128];
    while (fgets(line, sizeof line, stdin)) {
        unsigned x, y;
        if (sscanf(line, "move %u %u", &x, &y) == 2) {
            /* The position is sent with the output size as its extent: 960 of 1920 is halfway
               across. */
            zwlr_virtual_pointer_v1_motion_absolute(pointer, now_ms(), x, y, (uint32_t)output_width,
                                                    (uint32_t)output_height);
        } else if (strncmp(line, "press", 5) == 0 || strncmp(line, "release", 7) == 0) {
            zwlr_virtual_pointer_v1_button(pointer, now_ms(), BTN_LEFT,
                                           line[0] == 'p' ? WL_POINTER_BUTTON_STATE_PRESSED
                                                          : WL_POINTER_BUTTON_STATE_RELEASED);
        } else {
            fprintf(stderr, "wl_pointer: unknown command %s", line);
            return 2;
        }
        zwlr_virtual_pointer_v1_frame(pointer);
        if (wl_display_roundtrip(display) < 0) return 1;
        printf("ok\n");
        /* Output to a pipe is buffered in blocks, so without the flush the suite would wait for a
           reply still held here. */
        fflush(stdout);
    }
    zwlr_virtual_pointer_v1_destroy(pointer);
    /* Disconnecting does not send queued requests, so this round trip gets the destroy through
       first. */
    wl_display_roundtrip(display);
    wl_display_disconnect(display);
    return 0;
}
