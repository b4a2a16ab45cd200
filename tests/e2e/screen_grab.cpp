// SPDX-License-Identifier: MIT
// screen_grab X Y W H: reads the rectangle of the X screen's root window and prints
// "<digest> <distinct colours> <RRGGBB of its top-left pixel>". The end-to-end scripts sample the
// screen many times while they wait for a picture to change and settle; ImageMagick's `import`
// takes a good part of a second for each sample on a busy machine, this a few milliseconds.

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>

int main(int argc, char *argv[])
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: screen_grab X Y W H\n");
        return 2;
    }
    const int x = std::atoi(argv[1]), y = std::atoi(argv[2]);
    const int w = std::atoi(argv[3]), h = std::atoi(argv[4]);
    if (w <= 0 || h <= 0 || w > 8192 || h > 8192) {
        std::fprintf(stderr, "screen_grab: bad size %dx%d\n", w, h);
        return 2;
    }
    int screenNumber = 0;
    xcb_connection_t *connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "screen_grab: cannot connect to the display\n");
        return 1;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&screens);
    const xcb_screen_t *screen = screens.data;
    const xcb_get_image_cookie_t cookie
        = xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, screen->root, std::int16_t(x),
                        std::int16_t(y), std::uint16_t(w), std::uint16_t(h), ~0u);
    xcb_generic_error_t *error = nullptr;
    const std::unique_ptr<xcb_get_image_reply_t, decltype(&std::free)> reply(
        xcb_get_image_reply(connection, cookie, &error), &std::free);
    if (!reply) {
        std::fprintf(stderr, "screen_grab: cannot read %dx%d+%d+%d (error %d)\n", w, h, x, y,
                     error ? error->error_code : -1);
        std::free(error);
        xcb_disconnect(connection);
        return 1;
    }
    const std::uint8_t *data = xcb_get_image_data(reply.get());
    const int length = xcb_get_image_data_length(reply.get());
    // A 24-bit screen keeps each pixel in 32 bits, blue first.
    if (reply->depth != 24 || length != w * h * 4) {
        std::fprintf(stderr, "screen_grab: depth %d, %d bytes: not a 24-bit screen\n", reply->depth,
                     length);
        xcb_disconnect(connection);
        return 1;
    }
    std::uint64_t digest = 14695981039346656037ull; // FNV-1a
    std::set<std::uint32_t> colours;
    for (int i = 0; i < w * h; ++i) {
        const std::uint32_t rgb = std::uint32_t(data[4 * i + 2]) << 16
            | std::uint32_t(data[4 * i + 1]) << 8 | data[4 * i];
        colours.insert(rgb);
        for (int shift = 0; shift < 24; shift += 8) {
            digest ^= (rgb >> shift) & 0xFF;
            digest *= 1099511628211ull;
        }
    }
    const std::uint32_t first
        = std::uint32_t(data[2]) << 16 | std::uint32_t(data[1]) << 8 | data[0];
    std::printf("%016llx %zu %06X\n", static_cast<unsigned long long>(digest), colours.size(),
                first);
    xcb_disconnect(connection);
    return 0;
}
