#include "preprocessed_tokens.h"

#include <algorithm>
#include <cstring>

namespace constgen_probe {

namespace {

bool isSpace(int c) { return c == ' ' || c == '\t' || c == '\f' || c == '\v' || c == '\r'; }
bool isDigit(int c) { return c >= '0' && c <= '9'; }
bool isHexDigit(int c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
int hexValue(int c) { return isDigit(c) ? c - '0' : (c | 0x20) - 'a' + 10; }
// Bytes outside ASCII are taken as letters: UTF-8 names are the compiler's to
// judge, not ours.
bool startsName(int c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '$' || c >= 0x80; }
bool continuesName(int c) { return startsName(c) || isDigit(c); }

void appendUtf8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// The name in a line marker's string literal, its escapes undone as the
// compiler made them (a backslash before any byte, octal for the rest).
std::string unescapedName(std::string_view quoted) {
    std::string name;
    for (std::size_t i = 0; i < quoted.size(); ++i) {
        char c = quoted[i];
        if (c != '\\' || i + 1 == quoted.size()) {
            name += c;
            continue;
        }
        c = quoted[++i];
        if (c >= '0' && c <= '7') {
            int value = 0;
            for (int digits = 0; digits < 3 && i < quoted.size() && quoted[i] >= '0' && quoted[i] <= '7'; ++digits) {
                value = value * 8 + (quoted[i++] - '0');
            }
            --i;
            name += static_cast<char>(value);
        } else if (c == 'n') {
            name += '\n';
        } else if (c == 't') {
            name += '\t';
        } else {
            name += c;
        }
    }
    return name;
}

// A byte of a token, kept while the token is short enough.
void keep(Token& token, int c) {
    if (token.text.size() < kLongestName) {
        token.text += static_cast<char>(c);
    }
}

bool isStringPrefix(std::string_view word) { return word == "L" || word == "u" || word == "U" || word == "u8"; }
bool isRawPrefix(std::string_view word) {
    return word == "R" || word == "LR" || word == "uR" || word == "UR" || word == "u8R";
}

}  // namespace

int Lexer::Characters::peek(std::size_t ahead) {
    if (at_ + ahead >= end_ && !refill(ahead)) {
        return -1;
    }
    return static_cast<unsigned char>(buffer_[at_ + ahead]);
}

void Lexer::Characters::advance(std::size_t count) { at_ = std::min(end_, at_ + count); }

bool Lexer::Characters::refill(std::size_t ahead) {
    std::memmove(buffer_.data(), buffer_.data() + at_, end_ - at_);
    end_ -= at_;
    at_ = 0;
    while (!ended_ && end_ <= ahead) {
        std::size_t count = source_.read(buffer_.data() + end_, buffer_.size() - end_);
        ended_ = count == 0;
        end_ += count;
    }
    return end_ > ahead;
}

bool Lexer::next(Token& token) {
    for (int c = in_.peek(); c >= 0; c = in_.peek()) {
        if (c == '\n') {
            ++line_;
            in_.advance();
            lineStart_ = true;
        } else if (isSpace(c)) {
            in_.advance();
        } else if (lineStart_ && (c == '#' || (c == '%' && in_.peek(1) == ':'))) {
            in_.advance(c == '#' ? 1 : 2);
            directive();
        } else if (c == '/' && in_.peek(1) == '*') {
            blockComment();
        } else if (c == '/' && in_.peek(1) == '/') {
            skipLine();
        } else {
            lineStart_ = false;
            read(token);
            return true;
        }
    }
    return false;
}

void Lexer::skipLine() {
    while (in_.peek() >= 0 && in_.peek() != '\n') {
        in_.advance();
    }
}

void Lexer::blockComment() {
    in_.advance(2);
    for (int c = in_.peek(); c >= 0 && !(c == '*' && in_.peek(1) == '/'); c = in_.peek()) {
        line_ += c == '\n' ? 1 : 0;
        in_.advance();
    }
    in_.advance(2);
}

// "# 12 "name" flags" (GCC, Clang) or "#line 12 "name"": the next line is
// line 12, as the compiler counts it. Any other directive left in the
// output (#pragma, #ident) is passed over. Only a marker's first bytes
// are kept: a name longer than any path is no header's.
void Lexer::directive() {
    constexpr std::size_t kKept = 8192;
    std::string rest;
    for (; in_.peek() >= 0 && in_.peek() != '\n'; in_.advance()) {
        if (rest.size() < kKept) {
            rest += static_cast<char>(in_.peek());
        }
    }
    std::size_t i = 0;
    auto skipBlanks = [&] {
        while (i < rest.size() && isSpace(rest[i])) {
            ++i;
        }
    };
    skipBlanks();
    if (rest.compare(i, 4, "line") == 0) {
        i += 4;
        skipBlanks();
    }
    if (i >= rest.size() || !isDigit(rest[i])) {
        return;
    }
    std::uint64_t number = 0;
    while (i < rest.size() && isDigit(rest[i])) {
        number = number * 10 + static_cast<std::uint64_t>(rest[i++] - '0');
    }
    skipBlanks();
    if (i < rest.size() && rest[i] == '"') {
        std::size_t close = ++i;
        while (close < rest.size() && rest[close] != '"') {
            close += rest[close] == '\\' ? 2 : 1;
        }
        const bool names = unescapedName(std::string_view(rest).substr(i, std::min(close, rest.size()) - i)) == header_;
        bool enters = false;
        bool leaves = false;
        for (i = close + 1; i < rest.size();) {
            skipBlanks();
            const std::size_t flag = i;
            while (i < rest.size() && !isSpace(rest[i])) {
                ++i;
            }
            enters = enters || rest.compare(flag, i - flag, "1") == 0;
            leaves = leaves || rest.compare(flag, i - flag, "2") == 0;
        }
        marker(names, enters, leaves);
    } else {
        fileStart_ = false;
    }
    // The line feed that ends the directive adds the one.
    line_ = number - 1;
}

// Whose text follows a marker that names the header or not. Flag 1 enters
// an included file, flag 2 returns from it, a marker with neither is a
// #line (or the compiler's resync) in the same file: what stands at the
// header's own depth is the header's, whatever name a #line gives it, and
// a #line in another file makes nothing the header's. The header's text
// begins where a flag 1 names it, or the text's first marker (the main
// file's) does, or the #line that a file the main file includes begins
// with does: that file is a copy of the header, under its name.
void Lexer::marker(bool names, bool enters, bool leaves) {
    if (!markerSeen_) {
        markerSeen_ = true;
        mine_[0] = names && !enters;
    }
    if (enters) {
        ++depth_;
        if (depth_ < kTrackedDepth) {
            mine_[depth_] = names;
        }
        fileStart_ = true;
    } else if (leaves) {
        if (depth_ > 0 && depth_ < kTrackedDepth) {
            mine_[depth_] = false;
        }
        depth_ -= depth_ > 0 ? 1 : 0;  // a return from the main file leaves it where it is
        fileStart_ = false;
    } else {
        if (fileStart_ && names && depth_ == 1 && !mine_[0]) {
            mine_[1] = true;
        }
        fileStart_ = false;
    }
    inHeader_ = depth_ < kTrackedDepth && mine_[depth_];
}

void Lexer::read(Token& token) {
    fileStart_ = false;
    token.inHeader = inHeader_;
    token.line = line_;
    token.text.clear();
    const int c = in_.peek();
    std::uint32_t code = 0;
    if (startsName(c) || universalName(code) > 0) {
        name(token);
    } else if (isDigit(c) || (c == '.' && isDigit(in_.peek(1)))) {
        number(token);
        token.kind = TokenKind::Number;
    } else if (c == '"' || c == '\'') {
        literal(token, false);
        token.kind = TokenKind::Literal;
    } else {
        punctuator(token);
    }
}

// The length of the universal character name at the reader (\u and four
// hex digits, \U and eight), with its code point, when it names a
// character an identifier can hold outside ASCII; else 0. A backslash
// that begins none ends the name and stands alone, undecoded: a name
// taken so is then the compiler's error, not a guess of ours.
std::size_t Lexer::universalName(std::uint32_t& code) {
    if (in_.peek() != '\\') {
        return 0;
    }
    const int letter = in_.peek(1);
    const std::size_t digits = letter == 'u' ? 4 : letter == 'U' ? 8 : 0;
    if (digits == 0) {
        return 0;
    }
    code = 0;
    for (std::size_t i = 0; i < digits; ++i) {
        const int c = in_.peek(2 + i);
        if (!isHexDigit(c) || code > 0x10FFFF) {
            return 0;
        }
        code = code * 16 + static_cast<std::uint32_t>(hexValue(c));
    }
    const bool valid = code >= 0x80 && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
    return valid ? 2 + digits : 0;
}

// A name in UTF-8, GCC's universal character names decoded, so that it
// reads as Clang writes it; or a literal's prefix (L, u8, R, ...).
void Lexer::name(Token& token) {
    for (;;) {
        const int c = in_.peek();
        std::uint32_t code = 0;
        std::size_t length = 0;
        if (continuesName(c)) {
            pass(token);
        } else if ((length = universalName(code)) > 0) {
            std::string bytes;
            appendUtf8(bytes, code);
            for (char byte : bytes) {
                keep(token, static_cast<unsigned char>(byte));
            }
            in_.advance(length);
        } else {
            break;
        }
    }
    const int c = in_.peek();
    if ((c == '"' && isRawPrefix(token.text)) || ((c == '"' || c == '\'') && isStringPrefix(token.text))) {
        literal(token, c == '"' && isRawPrefix(token.text));
        token.kind = TokenKind::Literal;
        return;
    }
    token.kind = TokenKind::Identifier;
}

// One punctuator, of those the parser tells apart by more than their
// first byte; a lone ">" even where ">>" shifts, as a template argument
// list may end so.
void Lexer::punctuator(Token& token) {
    token.kind = TokenKind::Punctuator;
    const int c = in_.peek();
    const int next = in_.peek(1);
    auto spell = [&](const char* text, std::size_t length) {
        token.text = text;
        in_.advance(length);
    };
    if (c == '<' && next == '%') {
        spell("{", 2);
    } else if (c == '%' && next == '>') {
        spell("}", 2);
    } else if (c == '<' && next == ':') {
        // "<::" is "<" and "::" unless a colon or ">" follows it.
        const int fourth = in_.peek(3);
        if (in_.peek(2) == ':' && fourth != ':' && fourth != '>') {
            spell("<", 1);
        } else {
            spell("[", 2);
        }
    } else if (c == ':' && next == '>') {
        spell("]", 2);
    } else if (c == '%' && next == ':') {
        spell("#", 2);
    } else if (c == '<' && next == '=' && in_.peek(2) == '>') {
        spell("<=>", 3);
    } else {
        // A compound assignment is one token, so that "operator^=" has no "=".
        for (const char* triple : {"<<="}) {
            if (c == triple[0] && next == triple[1] && in_.peek(2) == triple[2]) {
                spell(triple, 3);
                return;
            }
        }
        for (const char* pair :
             {"::", "->", "<<", "<=", ">=", "==", "!=", "+=", "-=", "*=", "/=", "%=", "^=", "&=", "|="}) {
            if (c == pair[0] && next == pair[1]) {
                spell(pair, 2);
                return;
            }
        }
        token.text.assign(1, static_cast<char>(c));
        in_.advance();
    }
}

// The byte at the reader, kept in the token and passed; a line feed counts.
int Lexer::pass(Token& token) {
    const int c = in_.peek();
    keep(token, c);
    line_ += c == '\n' ? 1 : 0;
    in_.advance();
    return c;
}

void Lexer::number(Token& token) {
    int before = pass(token);  // a digit, or the point before one
    for (int c = in_.peek(); c >= 0; c = in_.peek()) {
        const bool signedExponent =
            (c == '+' || c == '-') && (before == 'e' || before == 'E' || before == 'p' || before == 'P');
        if (c == '\'' && continuesName(in_.peek(1))) {
            pass(token);  // a digit separator, before the digit it separates
        } else if (!signedExponent && !continuesName(c) && c != '.') {
            return;
        }
        before = pass(token);
    }
}

// A string or character literal, which the preprocessor keeps on one
// line; a raw string runs to its delimiter over any number of lines.
// Those lines are counted, as GCC's output needs; Clang 14 counts them
// not and writes as many blank lines after the string, so that in its
// output the lines that follow read that many too far, up to the next
// marker. Only the lines reported move, never what is found.
void Lexer::literal(Token& token, bool raw) {
    const int quote = pass(token);
    if (raw) {
        // The delimiter, at most 16 bytes before the "(" of the body. A
        // line feed is one of them: no compiler takes it, but a delimiter
        // spliced over two lines then ends where its copy does, and
        // nothing inside is read as code. Without the "(" the string is
        // read as one that is not raw, none of it passed over.
        constexpr std::size_t kLongestDelimiter = 16;
        std::size_t length = 0;
        while (length <= kLongestDelimiter && in_.peek(length) >= 0 && in_.peek(length) != '(') {
            ++length;
        }
        if (length <= kLongestDelimiter && in_.peek(length) == '(') {
            std::string closing = ")";
            for (; length > 0; --length) {
                closing += static_cast<char>(pass(token));
            }
            closing += '"';
            // `last`: the bytes read most recently, as many as `closing` has.
            for (std::string last; in_.peek() >= 0 && last != closing;) {
                last += static_cast<char>(pass(token));
                if (last.size() > closing.size()) {
                    last.erase(0, 1);
                }
            }
            return;
        }
    }
    for (int c = in_.peek(); c >= 0 && c != quote && c != '\n'; c = in_.peek()) {
        if (pass(token) == '\\' && in_.peek() != '\n' && in_.peek() >= 0) {
            pass(token);  // the escaped byte
        }
    }
    if (in_.peek() == quote) {
        pass(token);
    }
}

}  // namespace constgen_probe
