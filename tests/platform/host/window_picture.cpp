// Reads a window's picture from the X server, as a screenshot tool would, and prints its size and
// the colour at each point asked for; with --save FILE, writes it as a PNG to look at. Run by
// window_test.sh on the virtual display.
//
//   window_picture WINDOW [--save FILE] [X,Y ...]

#include <SDL.h>
#include <SDL_image.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr const char* kUsage =
    "usage: window_picture WINDOW [--save FILE] [X,Y ...]\n"
    "Prints the size of the X window WINDOW (an id as xdotool gives it) and the colour at each\n"
    "point, one \"X,Y R G B\" line each; --save writes the window's picture as a PNG.\n";

// The pixel at x, y is at index y * width + x, with no padding between rows.
struct Picture {
  int width = 0, height = 0;
  std::vector<Uint32> pixels;  // 0x00RRGGBB, row by row
};

// Fills the picture only once the whole image has been read; on failure it prints the reason and
// leaves the picture as it was. Each return after the display is opened closes it first.
bool grab(const char* id, Picture& picture) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "window_picture: no display\n");
    return false;
  }
  // Base 0 accepts the id in decimal as well as in hexadecimal with 0x.
  const Window window = std::strtoul(id, nullptr, 0);
  XWindowAttributes attributes{};
  XImage* image = nullptr;
  // Xlib returns zero for failure here, the reverse of IMG_SavePNG below.
  if (XGetWindowAttributes(display, window, &attributes) != 0) {
    image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                      static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
  }
  if (image == nullptr) {
    std::fprintf(stderr, "window_picture: cannot read window %s\n", id);
    XCloseDisplay(display);
    return false;
  }
  picture.width = attributes.width;
  picture.height = attributes.height;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      // Keeps the 24 colour bits and clears whatever the server has in the top byte.
      picture.pixels.push_back(static_cast<Uint32>(XGetPixel(image, x, y) & 0xffffff));
    }
  }
  XDestroyImage(image);
  XCloseDisplay(display);
  return true;
}

// The surface borrows the picture's pixels without copying or freeing them, so the picture must
// outlive it; SDL takes them through a non-const pointer, hence the non-const reference.
bool save(Picture& picture, const char* file) {
  const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
      SDL_CreateRGBSurfaceWithFormatFrom(picture.pixels.data(), picture.width, picture.height, 32,
                                         picture.width * 4, SDL_PIXELFORMAT_RGB888),
      SDL_FreeSurface);
  if (!surface || IMG_SavePNG(surface.get(), file) != 0) {
    std::fprintf(stderr, "window_picture: %s: cannot write (%s)\n", file, SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace

// Exits with 2 for bad arguments and 1 when the window cannot be read or the file cannot be
// written. Arguments are handled in order, so lines for earlier points are already printed when a
// later one fails.
int main(int argc, char** argv) {
  if (argc < 2 || std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h") {
    std::fputs(kUsage, argc < 2 ? stderr : stdout);
    return argc < 2 ? 2 : 0;
  }
  Picture picture;
  // Read once, so the saved file and all the points show the same moment.
  if (!grab(argv[1], picture)) {
    return 1;
  }
  std::printf("size %d %d\n", picture.width, picture.height);
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    // A --save with no file after it falls through to the point parser and is refused there.
    if (arg == "--save" && i + 1 < argc) {
      if (!save(picture, argv[++i])) {
        return 1;
      }
      continue;
    }
    int x = -1, y = -1;
    if (std::sscanf(arg.c_str(), "%d,%d", &x, &y) != 2 || x < 0 || y < 0 || x >= picture.width ||
        y >= picture.height) {
      std::fprintf(stderr, "window_picture: %s is no point of the window\n", arg.c_str());
      return 2;
    }
    // Widened before multiplying; in a window 480 wide, point 3,2 is index 2 * 480 + 3 = 963.
    const Uint32 p = picture.pixels[static_cast<std::size_t>(y) * picture.width + x];
    // For example, 0x336699 prints as 51 102 153.
    std::printf("%d,%d %u %u %u\n", x, y, (p >> 16) & 0xff, (p >> 8) & 0xff, p & 0xff);
  }
  return 0;
}
