// Texts of the About window that are built from other texts.
#pragma once

#include <string>
#include <string_view>

namespace picker {

// The operating system text as the About window shows it: the first "Microsoft " (with
// its blank, case-sensitive) removed, later ones kept.
std::string OsVersionLabelText(std::string_view osVersion);

// The mail request "mailto:<address>?subject=from [<fileName>] user". Neither part is
// escaped: the request goes to the opener exactly as written. The scheme is written in
// lower case, its canonical form: xdg-open looks up the handler of
// x-scheme-handler/<scheme> with the scheme as written, so "MailTo:" would find none.
std::string MailRequest(std::string_view address, std::string_view fileName);

}  // namespace picker
