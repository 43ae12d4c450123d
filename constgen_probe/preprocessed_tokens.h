// The tokens of a preprocessor's output (`-E`, with line markers), as the
// enumeration scanner reads them: each with the header's line it stands at
// and whether it stands in the header's own text, which the markers' flags
// and include depth tell. Comments and directives are passed over, a
// universal character name in a name is decoded to UTF-8, a digraph is spelt
// as the punctuator it stands for. The text is read in blocks, so memory
// does not grow with it.
#pragma once

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "byte_stream.h"

namespace constgen_probe {

enum class TokenKind { Identifier, Number, Literal, Punctuator };

// Only so much of a token's text is kept: no compiler's enumerator is
// longer, and a gigabyte of letters (or of a string) must not take a
// gigabyte. A name cut short is no enumerator's, nor a scope spelt from a
// literal cut short any class's, and the compiler says so when it is tried.
constexpr std::size_t kLongestName = std::size_t{64} * 1024;

// Every token keeps its text, as far as kLongestName: a specialisation's
// arguments are spelt from them.
struct Token {
    TokenKind kind = TokenKind::Punctuator;
    std::string text;
    bool inHeader = false;
    std::uint64_t line = 0;

    // A punctuator's text, "" for any other token: a name or a literal never
    // reads as a bracket.
    std::string_view punctuation() const {
        return kind == TokenKind::Punctuator ? std::string_view(text) : std::string_view();
    }
};

class Lexer {
public:
    // `header`: the name the line markers give the header (see
    // findHeaderEnumerations()).
    Lexer(dostext::ByteSource& source, std::string_view header) : in_(source), header_(header) {}

    // The next token, or false at the end of the text. Throws FileError when
    // the source fails.
    bool next(Token& token);

private:
    // The bytes of a source, a few at a time, through a fixed buffer.
    class Characters {
    public:
        explicit Characters(dostext::ByteSource& source) : source_(source), buffer_(std::size_t{64} * 1024) {}

        // The byte `ahead` places on (at most 16), or -1 past the end.
        int peek(std::size_t ahead = 0);
        void advance(std::size_t count = 1);

    private:
        bool refill(std::size_t ahead);

        dostext::ByteSource& source_;
        std::vector<char> buffer_;
        std::size_t at_ = 0;
        std::size_t end_ = 0;
        bool ended_ = false;
    };

    void skipLine();
    void blockComment();
    void directive();
    void marker(bool names, bool enters, bool leaves);
    void read(Token& token);
    std::size_t universalName(std::uint32_t& code);
    void name(Token& token);
    void punctuator(Token& token);
    int pass(Token& token);
    void number(Token& token);
    void literal(Token& token, bool raw);

    Characters in_;
    std::string header_;
    std::uint64_t line_ = 1;
    // See marker(). Includes nest no deeper than kTrackedDepth (no compiler
    // allows more than 200); a file deeper still is not the header's.
    static constexpr std::size_t kTrackedDepth = 256;
    std::uint64_t depth_ = 0;
    std::bitset<kTrackedDepth> mine_;  // at each depth open: whether its text is the header's
    bool markerSeen_ = false;
    bool fileStart_ = false;  // a file was entered, and nothing of it read yet
    bool inHeader_ = false;
    bool lineStart_ = true;
};

}  // namespace constgen_probe
