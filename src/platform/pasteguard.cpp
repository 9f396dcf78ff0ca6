#include "pasteguard.h"

#include <chrono>

#include "x11/x11selectionprobe.h"

namespace picker {

bool PasteSourceAnswers(PasteSource source) {
  // Long enough for an owner that is busy but alive, short enough to pass for a hitch.
  constexpr std::chrono::milliseconds kBound{500};
  return X11SelectionOwnerAnswers(source == PasteSource::kClipboard ? "CLIPBOARD" : "PRIMARY",
                                  kBound);
}

}  // namespace picker
