// What the compiled constants' sources and the check's messages are made of.
#pragma once

#include <string>
#include <string_view>

namespace constgen {

// `text` as a C string literal that means the same bytes: quotes,
// backslashes, question marks (trigraphs), control bytes and bytes outside
// ASCII escaped.
std::string quotedForC(std::string_view text);

// The identifier that `member` consists of, blanks and tabs around it
// dropped; empty when it is anything else.
std::string_view plainMemberName(std::string_view member);

}  // namespace constgen
