/*
 * Holds the program's window icon as plain data, a palette and rows of text with one character per
 * pixel, so the picture needs no image file and no window library here.
 */
#include "ui/toolkit/toolkit.h"

namespace paramkey::ui {

// A parameter table with a key across its corner, in the 16 standard colours; magenta (d)
// is the transparent background.
const IconImage& WindowIcon() {
  // Each character is a hexadecimal index into the palette above the rows: b is 11 and picks
  // 0xFFFF00, d is 13 and picks 0xFF00FF. The closing 13 names that same background entry as a
  // number, so reordering the palette means changing both the rows and this index. The picture is
  // 32 rows of 32 characters.
  static const IconImage kIcon = {
      {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0, 0x808080,
       0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF},
      {
          "dddddddddddddddddddddddddddddddd", "dd000000000000000000000ddddddddd",
          "dd0ccccccccccccccccccc0ddddddddd", "dd0cffffffcffffffffccc0ddddddddd",
          "dd0ccccccccccccccccccc0ddddddddd", "dd0ccccccccccccccccccc0ddddddddd",
          "dd000000000000000000000ddddddddd", "dd0ffffff7ffffffffffff0ddddddddd",
          "dd0f8888f7f44444ffffff0ddddddddd", "dd0ffffff7ffffffffffff0ddddddddd",
          "dd077777777777777777770ddddddddd", "dd0ffffff7ffffffffffff0ddddddddd",
          "dd0f8888f7f4444444ffff0ddddddddd", "dd0ffffff7ffffffffffff0ddddddddd",
          "dd077777777777777777770ddddddddd", "dd0ffffff7ffffffffffff0ddddddddd",
          "dd0f8888f7f444444444ff033333dddd", "dd0ffffff7fffffffffff33bbbbb33dd",
          "dd07777777777777777733bbbbbbb33d", "dd0ffffff7ffffffffff3bbb333bbb3d",
          "dd0f8888f7f44444fff3bbb3ddd3bbb3", "dd0fff33333333333333bb3ddddd3bb3",
          "dd07773bbbbbbbbbbbbbbb3ddddd3bb3", "dd0fff3bbbbbbbbbbbbbbb3ddddd3bb3",
          "dd000033333333333333bbb3ddd3bbb3", "ddddddddd3b3d3b3dddd3bbb333bbb3d",
          "ddddddddd3b3d3b3dddd33bbbbbbb33d", "ddddddddd3b3d3b3ddddd33bbbbb33dd",
          "ddddddddd333d333ddddddd33333dddd", "dddddddddddddddddddddddddddddddd",
          "dddddddddddddddddddddddddddddddd", "dddddddddddddddddddddddddddddddd",
      },
      13,
  };
  // The reference stays valid after the call because the image is static: it is built once, and
  // every caller shares it.
  return kIcon;
}

}  // namespace paramkey::ui
