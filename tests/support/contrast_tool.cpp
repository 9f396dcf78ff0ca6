// Prints the program's contrast of the pairs given on standard input, one "text red green
// blue background red green blue" per line (decimal bytes), for a test that compares them
// with other programs' (the reference checkers under Node): one line per pair, tab
// separated: the six bytes, the WCAG ratio and APCA's Lc (digits that read back exactly), the line
// the loupe shows and the words it tells.
#include <charconv>
#include <iostream>
#include <string>
#include <string_view>

#include "colour/contrast.h"

namespace {

bool IsByte(int value) {
  return value >= 0 && value <= 255;
}

}  // namespace

int main() {
  int tr, tg, tb, br, bg, bb;
  while (std::cin >> tr >> tg >> tb >> br >> bg >> bb) {
    if (!IsByte(tr) || !IsByte(tg) || !IsByte(tb) || !IsByte(br) || !IsByte(bg) || !IsByte(bb)) {
      std::cerr << "not a byte in: " << tr << ' ' << tg << ' ' << tb << ' ' << br << ' ' << bg
                << ' ' << bb << '\n';
      return 2;
    }
    const picker::Contrast contrast =
        picker::ContrastOf(picker::RgbColor(tr, tg, tb), picker::RgbColor(br, bg, bb));
    std::cout << tr << ' ' << tg << ' ' << tb << ' ' << br << ' ' << bg << ' ' << bb;
    for (const double value : {contrast.ratio, contrast.lc}) {
      // The shortest digits that read back exactly, in no locale.
      char number[32];
      const auto end = std::to_chars(number, number + sizeof number, value).ptr;
      std::cout << '\t' << std::string_view(number, end - number);
    }
    std::cout << '\t' << picker::ContrastLine(contrast) << '\t' << picker::ContrastWords(contrast)
              << '\n';
  }
  if (!std::cin.eof()) {
    std::cerr << "expected lines of six decimal bytes\n";
    return 2;
  }
  return 0;
}
