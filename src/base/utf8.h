// UTF-8 decoding and encoding, one character at a time.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace picker {

// The character that starts at text[i], moving `i` past it. An ill-formed sequence
// (stray or missing continuation bytes, overlong forms, surrogates, values above
// U+10FFFF) gives nothing and moves `i` past its maximal ill-formed part, as Unicode
// recommends: the byte that broke a sequence starts anew. `i` must be inside `text`.
std::optional<char32_t> DecodeUtf8At(std::string_view text, std::size_t& i);

// Appends a character (at most U+10FFFF, no surrogate) in UTF-8.
void AppendUtf8(std::string& out, char32_t c);

}  // namespace picker
