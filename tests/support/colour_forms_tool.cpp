// Prints the copy menu's forms of the colours given on standard input, one "red green blue"
// per line (decimal bytes), for tests that read the texts with other programs (a browser):
// one line per form, "red green blue<TAB>form name<TAB>text", the six forms and then the
// longer menu's, in menu order. A form that does not apply prints an empty text.
#include <cstdio>
#include <iostream>
#include <span>
#include <string>

#include "colour/colourforms.h"

int main() {
  int r, g, b;
  while (std::cin >> r >> g >> b) {
    if (r < 0 || r > 255 || g < 0 || g > 255 || b < 0 || b > 255) {
      std::cerr << "not a byte: " << r << ' ' << g << ' ' << b << '\n';
      return 2;
    }
    const picker::TColor colour = picker::RgbColor(r, g, b);
    for (std::span<const picker::ColourForm> forms : {picker::CopyForms(), picker::MoreForms()}) {
      for (const picker::ColourForm& form : forms) {
        std::cout << r << ' ' << g << ' ' << b << '\t' << form.name << '\t' << form.text(colour)
                  << '\n';
      }
    }
  }
  if (!std::cin.eof()) {
    std::cerr << "expected lines of three decimal bytes\n";
    return 2;
  }
  return 0;
}
