/* The suite's reader of the two patches on a wlroots compositor: copies the
 * screen around two output pixels on every frame the compositor shows
 * (screencopy), and writes one line per frame, as the X11 sampler does:
 *
 *   <shown µs> <shown µs> <r g b at the first pixel> <r g b at the second>
 *
 * The time is the frame's presentation time, so a line says exactly which
 * frame showed the colours. Runs until it is killed; each line is flushed.
 *
 *   wl_sampler X1 Y1 X2 Y2 OUT
 */
#define _GNU_SOURCE
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include "screencopy-client.h"

static struct wl_shm* shm;
static struct wl_output* output;
static struct zwlr_screencopy_manager_v1* manager;

static void global(void* data, struct wl_registry* r, uint32_t name, const char* interface, uint32_t version) {
    (void)data, (void)version;
    if (strcmp(interface, wl_shm_interface.name) == 0) {
        shm = wl_registry_bind(r, name, &wl_shm_interface, 1);
    } else if (strcmp(interface, wl_output_interface.name) == 0 && !output) {
        output = wl_registry_bind(r, name, &wl_output_interface, 1);
    } else if (strcmp(interface, zwlr_screencopy_manager_v1_interface.name) == 0) {
        manager = wl_registry_bind(r, name, &zwlr_screencopy_manager_v1_interface, 1);
    }
}
static void global_remove(void* data, struct wl_registry* r, uint32_t name) { (void)data, (void)r, (void)name; }
static const struct wl_registry_listener registry_listener = {global, global_remove};

/* One copy: the buffer it was given, what the compositor said about it. */
struct copy {
    struct wl_buffer* buffer;
    unsigned char* pixels;
    size_t size;
    uint32_t format, width, height, stride, flags;
    int state; /* 0 waiting, 1 ready, -1 failed */
    unsigned long long shown_us;
};

static void on_buffer(void* data, struct zwlr_screencopy_frame_v1* frame, uint32_t format, uint32_t width,
                      uint32_t height, uint32_t stride) {
    struct copy* c = data;
    if (!c->buffer) {
        c->format = format, c->width = width, c->height = height, c->stride = stride;
        c->size = (size_t)stride * height;
        int fd = memfd_create("wl_sampler", MFD_CLOEXEC);
        if (fd < 0 || ftruncate(fd, (off_t)c->size) < 0) exit(1);
        c->pixels = mmap(NULL, c->size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        if (c->pixels == MAP_FAILED) exit(1);
        struct wl_shm_pool* pool = wl_shm_create_pool(shm, fd, (int32_t)c->size);
        c->buffer = wl_shm_pool_create_buffer(pool, 0, (int32_t)width, (int32_t)height, (int32_t)stride, format);
        wl_shm_pool_destroy(pool);
        close(fd);
    } else if (width != c->width || height != c->height || stride != c->stride || format != c->format) {
        fprintf(stderr, "wl_sampler: the frame's buffer changed shape\n");
        exit(1);
    }
    zwlr_screencopy_frame_v1_copy(frame, c->buffer);
}
static void on_flags(void* data, struct zwlr_screencopy_frame_v1* frame, uint32_t flags) {
    (void)frame;
    ((struct copy*)data)->flags = flags;
}
static void on_ready(void* data, struct zwlr_screencopy_frame_v1* frame, uint32_t sec_hi, uint32_t sec_lo,
                     uint32_t nsec) {
    (void)frame;
    struct copy* c = data;
    c->shown_us = ((((unsigned long long)sec_hi << 32) | sec_lo) * 1000000ULL) + nsec / 1000;
    c->state = 1;
}
static void on_failed(void* data, struct zwlr_screencopy_frame_v1* frame) {
    (void)frame;
    ((struct copy*)data)->state = -1;
}
static const struct zwlr_screencopy_frame_v1_listener frame_listener = {on_buffer, on_flags, on_ready, on_failed};

/* r, g, b of the copy's pixel x,y: 32-bit little-endian formats only. */
static void rgb(const struct copy* c, uint32_t x, uint32_t y, int out[3]) {
    if (c->flags & ZWLR_SCREENCOPY_FRAME_V1_FLAGS_Y_INVERT) y = c->height - 1 - y;
    const unsigned char* p = c->pixels + (size_t)y * c->stride + (size_t)x * 4;
    switch (c->format) {
    case WL_SHM_FORMAT_ARGB8888:
    case WL_SHM_FORMAT_XRGB8888:
        out[0] = p[2], out[1] = p[1], out[2] = p[0];
        break;
    case WL_SHM_FORMAT_ABGR8888:
    case WL_SHM_FORMAT_XBGR8888:
        out[0] = p[0], out[1] = p[1], out[2] = p[2];
        break;
    default:
        fprintf(stderr, "wl_sampler: unexpected pixel format %#x\n", c->format);
        exit(1);
    }
}

int main(int argc, char** argv) {
    if (argc != 6) {
        fprintf(stderr, "usage: wl_sampler X1 Y1 X2 Y2 OUT\n");
        return 2;
    }
    const int x1 = atoi(argv[1]), y1 = atoi(argv[2]), x2 = atoi(argv[3]), y2 = atoi(argv[4]);
    FILE* out = fopen(argv[5], "w");
    struct wl_display* display = wl_display_connect(NULL);
    if (!out || !display) {
        fprintf(stderr, "wl_sampler: cannot open %s or the Wayland display\n", argv[5]);
        return 1;
    }
    wl_registry_add_listener(wl_display_get_registry(display), &registry_listener, NULL);
    wl_display_roundtrip(display);
    if (!shm || !output || !manager) {
        fprintf(stderr, "wl_sampler: the compositor offers no screencopy, shm or output\n");
        return 1;
    }
    /* Only the box around the two pixels is copied: a few hundred bytes a frame. */
    const int left = x1 < x2 ? x1 : x2, top = y1 < y2 ? y1 : y2;
    const int width = abs(x2 - x1) + 1, height = abs(y2 - y1) + 1;
    struct copy c = {0};
    for (;;) {
        c.state = 0;
        struct zwlr_screencopy_frame_v1* frame =
            zwlr_screencopy_manager_v1_capture_output_region(manager, 0, output, left, top, width, height);
        zwlr_screencopy_frame_v1_add_listener(frame, &frame_listener, &c);
        while (c.state == 0)
            if (wl_display_dispatch(display) < 0) return 1;
        zwlr_screencopy_frame_v1_destroy(frame);
        if (c.state < 0) {
            fprintf(stderr, "wl_sampler: the compositor could not copy a frame\n");
            return 1;
        }
        int a[3], b[3];
        rgb(&c, (uint32_t)(x1 - left), (uint32_t)(y1 - top), a);
        rgb(&c, (uint32_t)(x2 - left), (uint32_t)(y2 - top), b);
        fprintf(out, "%llu %llu %d %d %d %d %d %d\n", c.shown_us, c.shown_us, a[0], a[1], a[2], b[0], b[1], b[2]);
        fflush(out);
    }
}
