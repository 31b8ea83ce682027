// Build-time helper: writes the window icon (WindowIcon(), 32 x 32, 16 colours) as an
// .ico file for the resource script, so Explorer shows the same picture as the windows.
//   make_icon out.ico
#include <cstdint>
#include <cstdio>
#include <vector>

#include "ui/toolkit/toolkit.h"

namespace {

void Put16(std::vector<unsigned char>& out, unsigned v) {
  out.push_back(static_cast<unsigned char>(v & 0xFF));
  out.push_back(static_cast<unsigned char>((v >> 8) & 0xFF));
}
void Put32(std::vector<unsigned char>& out, std::uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_icon out.ico\n");
    return 2;
  }
  const paramkey::ui::IconImage& image = paramkey::ui::WindowIcon();
  const int n = paramkey::ui::IconImage::kSize;
  const int xorStride = n / 2;                // 4 bits a pixel; 16 bytes, already 4-aligned
  const int andStride = ((n + 31) / 32) * 4;  // 1 bit a pixel, rows padded to 4 bytes
  const std::uint32_t imageBytes = 40 + 16 * 4 + xorStride * n + andStride * n;

  std::vector<unsigned char> ico;
  Put16(ico, 0);                                 // ICONDIR
  Put16(ico, 1);                                 // icon
  Put16(ico, 1);                                 // one image
  ico.push_back(static_cast<unsigned char>(n));  // ICONDIRENTRY
  ico.push_back(static_cast<unsigned char>(n));
  ico.push_back(16);  // colours
  ico.push_back(0);
  Put16(ico, 1);  // planes
  Put16(ico, 4);  // bits per pixel
  Put32(ico, imageBytes);
  Put32(ico, 6 + 16);  // offset of the image

  Put32(ico, 40);  // BITMAPINFOHEADER; the height counts the colour and the mask rows
  Put32(ico, static_cast<std::uint32_t>(n));
  Put32(ico, static_cast<std::uint32_t>(2 * n));
  Put16(ico, 1);
  Put16(ico, 4);
  for (int i = 0; i < 6; ++i) Put32(ico, 0);
  for (unsigned rgb : image.palette) {  // BGR0
    ico.push_back(static_cast<unsigned char>(rgb & 0xFF));
    ico.push_back(static_cast<unsigned char>((rgb >> 8) & 0xFF));
    ico.push_back(static_cast<unsigned char>((rgb >> 16) & 0xFF));
    ico.push_back(0);
  }
  auto index = [&](int x, int y) {
    const char c = image.rows[y][x];
    return c >= 'a' ? c - 'a' + 10 : c - '0';
  };
  for (int y = n - 1; y >= 0; --y)  // bottom-up
    for (int x = 0; x < n; x += 2) {
      // Transparent pixels are black in the colour part, so the mask alone decides.
      const int a = index(x, y) == image.transparentIndex ? 0 : index(x, y);
      const int b = index(x + 1, y) == image.transparentIndex ? 0 : index(x + 1, y);
      ico.push_back(static_cast<unsigned char>((a << 4) | b));
    }
  for (int y = n - 1; y >= 0; --y)
    for (int byte = 0; byte < andStride; ++byte) {
      unsigned char bits = 0;
      for (int bit = 0; bit < 8; ++bit) {
        const int x = byte * 8 + bit;
        if (x < n && index(x, y) == image.transparentIndex)
          bits |= static_cast<unsigned char>(0x80 >> bit);
      }
      ico.push_back(bits);
    }

  std::FILE* f = std::fopen(argv[1], "wb");
  if (!f || std::fwrite(ico.data(), 1, ico.size(), f) != ico.size() || std::fclose(f) != 0) {
    std::fprintf(stderr, "make_icon: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
