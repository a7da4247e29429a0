#include "platform/desktop/native_image_sink.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <memory>
#include <span>
#include <array>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "graphics/image_ops.h"

namespace {

class X11ImageSink : public ImageSink {
public:
    static void preferDefaultVisual();
    // Null when the window is not an X11 window (or its visual cannot be read).
    static std::unique_ptr<X11ImageSink> forWindow(SDL_Window* window);
    ~X11ImageSink() override;
    X11ImageSink(const X11ImageSink&) = delete;
    X11ImageSink& operator=(const X11ImageSink&) = delete;

    // False when the X server's image could not be made.
    bool put(const Image& image, std::span<const Rect> areas) override;

private:
    struct Connection;
    explicit X11ImageSink(std::unique_ptr<Connection> connection);
    static unsigned long colormapOf(Connection& x, unsigned long own);
    std::unique_ptr<Connection> x_;
};

// A 4 x 4 ordered dither, in sixteenths of one colour step.
constexpr int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

// Levels of each primary in the colour cube of a colour-mapped visual:
// 6 x 6 x 6 = 216 of the 256 cells, leaving some for other programs.
constexpr int kCubeLevels = 6;
constexpr int kGreyLevels = 32;

// The nearest lower step of a channel and whether the dither lifts it one
// step up.
int ditheredLevel(int channel, int levels, int x, int y) {
    const int scaled = channel * (levels - 1);
    const int level = scaled / 255;
    const int fraction = scaled % 255;  // in 1/255 of a step
    return level + (level < levels - 1 && fraction * 16 > kBayer[y & 3][x & 3] * 255 + 127 ? 1 : 0);
}

}  // namespace

struct X11ImageSink::Connection {
    Display* display = nullptr;  // SDL's connection, not owned
    ::Window window = 0;
    Visual* visual = nullptr;
    int depth = 0;
    GC gc = nullptr;
    XImage* image = nullptr;  // the window's size, reused for every put
    bool mapped = false;      // colour-mapped or grey: a palette instead of masks
    bool grey = false;
    std::array<std::array<unsigned long, 256>, 3> channel{};  // true colour: a channel's value in place
    std::vector<unsigned long> palette;                          // cube (r, g, b) or grey ramp

    ~Connection() {
        if (image) XDestroyImage(image);  // frees its pixels too
        if (gc) XFreeGC(display, gc);
    }

    void learnTrueColour() {
        const unsigned long masks[] = {visual->red_mask, visual->green_mask, visual->blue_mask};
        for (int c = 0; c < 3; ++c) {
            const unsigned long mask = masks[c];
            const int shift = mask ? std::countr_zero(mask) : 0;
            const unsigned long top = mask >> shift;
            for (unsigned long v = 0; v < 256; ++v) channel[c][v] = ((v * top + 127) / 255) << shift;
        }
    }

    // Read-only cells in the window's colormap; where the colormap is full
    // (other programs took its cells), the nearest colour it holds.
    void allocatePalette(Colormap colormap) {
        const int count = grey ? kGreyLevels : kCubeLevels * kCubeLevels * kCubeLevels;
        std::vector<XColor> existing;  // read when first needed
        for (int i = 0; i < count; ++i) {
            XColor colour{};
            auto level = [](int step, int levels) { return static_cast<unsigned short>(step * 65535 / (levels - 1)); };
            if (grey) {
                colour.red = colour.green = colour.blue = level(i, kGreyLevels);
            } else {
                colour.red = level(i / (kCubeLevels * kCubeLevels), kCubeLevels);
                colour.green = level(i / kCubeLevels % kCubeLevels, kCubeLevels);
                colour.blue = level(i % kCubeLevels, kCubeLevels);
            }
            colour.flags = DoRed | DoGreen | DoBlue;
            const XColor wanted = colour;
            if (XAllocColor(display, colormap, &colour)) {
                palette.push_back(colour.pixel);
                continue;
            }
            if (existing.empty()) {
                existing.resize(static_cast<std::size_t>(visual->map_entries));
                for (std::size_t cell = 0; cell < existing.size(); ++cell) existing[cell].pixel = cell;
                XQueryColors(display, colormap, existing.data(), static_cast<int>(existing.size()));
            }
            auto distance = [&](const XColor& c) {
                auto d = [](int a, int b) { return static_cast<std::int64_t>(a - b) * (a - b); };
                return d(c.red, wanted.red) + d(c.green, wanted.green) + d(c.blue, wanted.blue);
            };
            const auto nearest = std::ranges::min_element(existing, {}, distance);
            palette.push_back(nearest == existing.end() ? BlackPixel(display, DefaultScreen(display)) : nearest->pixel);
        }
    }

    unsigned long pixelFor(std::uint32_t argb, int x, int y) const {
        const int r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
        if (!mapped) return channel[0][r] | channel[1][g] | channel[2][b];
        if (grey) return palette[ditheredLevel((r * 77 + g * 150 + b * 29) >> 8, kGreyLevels, x, y)];
        const int index = (ditheredLevel(r, kCubeLevels, x, y) * kCubeLevels + ditheredLevel(g, kCubeLevels, x, y)) *
                              kCubeLevels +
                          ditheredLevel(b, kCubeLevels, x, y);
        return palette[index];
    }

    bool ensureImage(int width, int height) {
        if (image && image->width == width && image->height == height) return true;
        if (image) XDestroyImage(image);
        image = XCreateImage(display, visual, static_cast<unsigned>(depth), ZPixmap, 0, nullptr,
                             static_cast<unsigned>(width), static_cast<unsigned>(height), 32, 0);
        if (!image) return false;
        image->data = static_cast<char*>(std::calloc(static_cast<std::size_t>(image->bytes_per_line), height));
        if (!image->data) {
            XDestroyImage(image);
            image = nullptr;
        }
        return image != nullptr;
    }

    void convert(const Image& from, const Rect& r) {
        const bool native = image->byte_order == (std::endian::native == std::endian::little ? LSBFirst : MSBFirst);
        // The common 24-bit screen holds the program's own pixels: rows are
        // copied as they are (the X server ignores the top byte).
        const bool same = native && !mapped && image->bits_per_pixel == 32 && visual->red_mask == 0xFF0000 &&
                          visual->green_mask == 0xFF00 && visual->blue_mask == 0xFF;
        for (int y = r.y; y < r.bottom(); ++y) {
            char* row = image->data + static_cast<std::size_t>(y) * image->bytes_per_line;
            const std::uint32_t* in = from.address(r.x, y);
            if (same) {
                std::memcpy(row + static_cast<std::size_t>(r.x) * 4, in, static_cast<std::size_t>(r.width) * 4);
                continue;
            }
            for (int x = r.x; x < r.right(); ++x, ++in) {
                const unsigned long pixel = pixelFor(*in, x, y);
                if (native && image->bits_per_pixel == 32) {
                    const auto value = static_cast<std::uint32_t>(pixel);
                    std::memcpy(row + x * 4, &value, 4);
                } else if (native && image->bits_per_pixel == 16) {
                    const auto value = static_cast<std::uint16_t>(pixel);
                    std::memcpy(row + x * 2, &value, 2);
                } else if (image->bits_per_pixel == 8) {
                    row[x] = static_cast<char>(pixel);
                } else {
                    XPutPixel(image, x, y, pixel);
                }
            }
        }
    }
};

void X11ImageSink::preferDefaultVisual() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "x11") != 0) return;
    Display* display = XOpenDisplay(nullptr);  // SDL's own is not known before a window exists
    if (!display) return;
    Visual* visual = DefaultVisual(display, DefaultScreen(display));
    if (visual->c_class != TrueColor) {
        const std::string id = std::to_string(XVisualIDFromVisual(visual));
        SDL_SetHint(SDL_HINT_VIDEO_X11_WINDOW_VISUALID, id.c_str());
    }
    XCloseDisplay(display);
}

// SDL gives every window a colormap of its own, which only a window manager
// installs; without one the screen shows the default colormap. Where the
// window has the screen's default visual, the window takes the default
// colormap instead, so that its colours are right with or without one.
Colormap X11ImageSink::colormapOf(Connection& x, Colormap own) {
    const int screen = DefaultScreen(x.display);
    if (x.visual != DefaultVisual(x.display, screen)) return own;
    const Colormap shared = DefaultColormap(x.display, screen);
    XSetWindowColormap(x.display, x.window, shared);
    return shared;
}

std::unique_ptr<X11ImageSink> X11ImageSink::forWindow(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
    auto x = std::make_unique<Connection>();
    x->display = info.info.x11.display;
    x->window = info.info.x11.window;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(x->display, x->window, &attributes) || !attributes.visual) return nullptr;
    x->visual = attributes.visual;
    x->depth = attributes.depth;
    switch (x->visual->c_class) {
    case TrueColor:
    case DirectColor: x->learnTrueColour(); break;
    case StaticGray:
    case GrayScale:
        x->mapped = x->grey = true;
        x->allocatePalette(colormapOf(*x, attributes.colormap));
        break;
    default:
        x->mapped = true;
        x->allocatePalette(colormapOf(*x, attributes.colormap));
        break;
    }
    x->gc = XCreateGC(x->display, x->window, 0, nullptr);
    if (!x->gc) return nullptr;
    return std::unique_ptr<X11ImageSink>(new X11ImageSink(std::move(x)));
}

X11ImageSink::X11ImageSink(std::unique_ptr<Connection> connection) : x_(std::move(connection)) {}
X11ImageSink::~X11ImageSink() = default;

bool X11ImageSink::put(const Image& image, std::span<const Rect> areas) {
    if (!x_->ensureImage(image.width, image.height)) {
        SDL_SetError("the X server's image could not be made");
        return false;
    }
    for (const Rect& area : areas) {
        const Rect r = area.intersected(boundsOf(image));
        if (r.empty()) continue;
        x_->convert(image, r);
        XPutImage(x_->display, x_->window, x_->gc, x_->image, r.x, r.y, r.x, r.y, static_cast<unsigned>(r.width),
                  static_cast<unsigned>(r.height));
    }
    // One flush for every area, so that they reach the screen together.
    XFlush(x_->display);
    return true;
}

void prepareNativeImageSink() { X11ImageSink::preferDefaultVisual(); }

std::unique_ptr<ImageSink> nativeImageSink(SDL_Window* window) { return X11ImageSink::forWindow(window); }
