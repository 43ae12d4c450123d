/*
 * Lists the unscoped enumerations that one header defines, from the compiler's preprocessed
 * output. The lexer splits the text into tokens and follows the line markers, so that each token
 * knows its line and whether it came from the header. The parser then walks the tokens once with a
 * stack of scopes, judging at each opening brace, from the tokens before it, whether the names
 * inside can be reached from outside and with what qualifier. Tokens are views into the
 * preprocessed text and the parser points into the token list, so both must outlive the parse; the
 * results own their strings.
 */
#include "preprocessed_enums.h"

#include <cstddef>

namespace constgen {

namespace {

enum class Kind { Identifier, Number, Literal, Punctuator };

// `inHeader` and `line` are fixed when the token is made, from the line marker last read, so the
// parser needs no knowledge of markers.
struct Token {
    Kind kind;
    std::string_view text;
    bool inHeader;
    std::uint64_t line;
};

// The line feed is left out on purpose: the lexer has to see it, to count lines and to know where
// a directive may start.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\f' || c == '\v' || c == '\r'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
// Bytes outside ASCII are taken as letters: UTF-8 names are the compiler's to
// judge, not ours.
bool startsName(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '$' ||
           static_cast<unsigned char>(c) >= 0x80;
}
bool continuesName(char c) { return startsName(c) || isDigit(c); }

// The name in a line marker's string literal, its escapes undone as the
// compiler made them (a backslash before any byte, octal for the rest).
std::string unescapedName(std::string_view quoted) {
    std::string name;
    for (std::size_t i = 0; i < quoted.size(); ++i) {
        char c = quoted[i];
        // A backslash at the very end has nothing to escape and is kept as it is.
        if (c != '\\' || i + 1 == quoted.size()) {
            name += c;
            continue;
        }
        c = quoted[++i];
        // Up to three octal digits make one byte: \303\251 gives 0xC3 0xA9, the two UTF-8 bytes of
        // one accented letter.
        if (c >= '0' && c <= '7') {
            int value = 0;
            for (int digits = 0; digits < 3 && i < quoted.size() && quoted[i] >= '0' && quoted[i] <= '7'; ++digits) {
                value = value * 8 + (quoted[i++] - '0');
            }
            // The digit loop stops one past the last digit, and the outer loop steps on by itself.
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

// One pass over the text, with `at_`, `line_` and `inHeader_` moving along together. Nothing
// resets them, so tokens() is good for one call.
class Lexer {
public:
    Lexer(std::string_view text, std::string_view header) : text_(text), header_(header) {}

    std::vector<Token> tokens() {
        std::vector<Token> tokens;
        bool lineStart = true;
        while (at_ < text_.size()) {
            char c = text_[at_];
            if (c == '\n') {
                ++line_;
                ++at_;
                lineStart = true;
            } else if (isSpace(c)) {
                ++at_;
            } else if (c == '#' && lineStart) {
                // Blanks and comments leave `lineStart` set, so a directive may be indented. After
                // a token on the same line, '#' is plain punctuation.
                directive();
            } else if (c == '/' && next(1) == '*') {
                blockComment();
            } else if (c == '/' && next(1) == '/') {
                skipLine();
            } else {
                lineStart = false;
                tokens.push_back(token());
            }
        }
        return tokens;
    }

private:
    // Gives a zero byte past the end, so callers can look ahead without checking bounds.
    char next(std::size_t ahead) const { return at_ + ahead < text_.size() ? text_[at_ + ahead] : '\0'; }

    void skipLine() {
        while (at_ < text_.size() && text_[at_] != '\n') {
            ++at_;
        }
    }

    void blockComment() {
        at_ += 2;
        while (at_ < text_.size() && !(text_[at_] == '*' && next(1) == '/')) {
            line_ += text_[at_] == '\n' ? 1 : 0;
            ++at_;
        }
        at_ = at_ < text_.size() ? at_ + 2 : at_;
    }

    // "# 12 "name" flags" (GCC, Clang) or "#line 12 "name"" (others): the
    // next line is line 12 of that file. Any other directive left in the
    // output (#pragma, #ident) is passed over.
    void directive() {
        std::size_t end = text_.find('\n', at_);
        end = end == std::string_view::npos ? text_.size() : end;
        std::string_view rest = text_.substr(at_ + 1, end - at_ - 1);
        // Stops at the line feed rather than behind it: tokens() consumes it and counts the line.
        at_ = end;
        std::size_t i = 0;
        auto skipBlanks = [&] {
            while (i < rest.size() && isSpace(rest[i])) {
                ++i;
            }
        };
        skipBlanks();
        if (rest.substr(i, 4) == "line") {
            i += 4;
            skipBlanks();
        }
        if (i >= rest.size() || !isDigit(rest[i])) {
            return;
        }
        // Without a quoted name after the number, the marker changes the line but leaves
        // `inHeader_` as it was.
        std::uint64_t number = 0;
        while (i < rest.size() && isDigit(rest[i])) {
            number = number * 10 + static_cast<std::uint64_t>(rest[i++] - '0');
        }
        skipBlanks();
        if (i < rest.size() && rest[i] == '"') {
            std::size_t close = ++i;
            while (close < rest.size() && rest[close] != '"') {
                // An escape counts as two characters, so an escaped quote does not end the name.
                // This may step past the end of `rest`, which substr then cuts to size.
                close += rest[close] == '\\' ? 2 : 1;
            }
            inHeader_ = unescapedName(rest.substr(i, close - i)) == header_;
        }
        // The line feed that ends the directive adds the one.
        line_ = number - 1;
    }

    // The token's text runs from `begin` to `at_`, so the scan must be finished before this is
    // called. The line is passed in because a raw string moves `line_` on while it is scanned.
    Token make(Kind kind, std::size_t begin, std::uint64_t line) const {
        return {kind, text_.substr(begin, at_ - begin), inHeader_, line};
    }

    // Each path moves `at_` by at least one byte, which is what lets the loop in tokens() end.
    Token token() {
        const std::size_t begin = at_;
        const std::uint64_t line = line_;
        char c = text_[at_];
        if (startsName(c)) {
            while (at_ < text_.size() && continuesName(text_[at_])) {
                ++at_;
            }
            // A literal's prefix (L, u8, R, ...) belongs to the literal.
            if (at_ < text_.size() && (text_[at_] == '"' || text_[at_] == '\'')) {
                std::string_view prefix = text_.substr(begin, at_ - begin);
                literal(!prefix.empty() && prefix.back() == 'R' && text_[at_] == '"');
                return make(Kind::Literal, begin, line);
            }
            return make(Kind::Identifier, begin, line);
        }
        if (isDigit(c) || (c == '.' && isDigit(next(1)))) {
            number();
            return make(Kind::Number, begin, line);
        }
        if (c == '"' || c == '\'') {
            literal(false);
            return make(Kind::Literal, begin, line);
        }
        // "::" is kept as one token so that the parser can tell it from the single colon of an
        // access label, a base list or an underlying type. Other operators are split into single
        // characters, so ">>" becomes two tokens.
        at_ += (c == ':' && next(1) == ':') ? 2 : 1;
        return make(Kind::Punctuator, begin, line);
    }

    void number() {
        ++at_;  // a digit, or the point before one
        while (at_ < text_.size()) {
            char c = text_[at_];
            char before = text_[at_ - 1];
            // A sign belongs to the number only straight after an exponent letter: 1e+5 is one
            // token, 1+5 is three.
            bool signedExponent =
                (c == '+' || c == '-') && (before == 'e' || before == 'E' || before == 'p' || before == 'P');
            if (c == '\'' && continuesName(next(1))) {
                at_ += 2;  // a digit separator
            } else if (signedExponent || continuesName(c) || c == '.') {
                ++at_;
            } else {
                break;
            }
        }
    }

    // A string or character literal, which the preprocessor keeps on one
    // line; a raw string runs to its delimiter over any number of lines.
    void literal(bool raw) {
        const char quote = text_[at_++];
        if (raw) {
            std::size_t open = text_.find('(', at_);
            if (open != std::string_view::npos) {
                // For R"ab(x)ab" the delimiter is ab and the closing text is )ab", so quotes and
                // line feeds before that are content. If it is not found, the literal takes the
                // rest of the text.
                std::string closing = ")" + std::string(text_.substr(at_, open - at_)) + "\"";
                std::size_t end = text_.find(closing, open);
                end = end == std::string_view::npos ? text_.size() : end + closing.size();
                for (std::size_t i = at_; i < end; ++i) {
                    line_ += text_[i] == '\n' ? 1 : 0;
                }
                at_ = end;
                return;
            }
        }
        // An unclosed quote ends at the line feed, which stays unread so that the line count and
        // the next directive are not lost.
        while (at_ < text_.size() && text_[at_] != quote && text_[at_] != '\n') {
            at_ += (text_[at_] == '\\' && next(1) != '\n') ? 2 : 1;
        }
        at_ = (at_ < text_.size() && text_[at_] == quote) ? at_ + 1 : at_;
    }

    std::string_view text_;
    std::string_view header_;
    std::size_t at_ = 0;
    std::uint64_t line_ = 1;
    bool inHeader_ = false;
};

// What a pair of braces is, for the names declared inside it.
struct Scope {
    // Open adds nothing to a name, Named requires the qualifier, and Hidden means that the names
    // inside can't be written from outside, as in a function body.
    enum Kind { Open, Named, Hidden } kind;
    std::string qualifier;  // with Named: "ns::" or "Class::"
    bool isClass = false;
    bool isPublic = true;   // with a class: the access where the parser stands
    bool reachable = true;  // every scope around it is public
};

// `scopes_` holds the braces open at the current token, `head_` the tokens since the last
// statement or brace. opened() reads both to classify a new brace. The results are moved out at
// the end, so a parser serves for one call.
class Parser {
public:
    Parser(const std::vector<Token>& tokens, SourceLanguage language)
        : tokens_(tokens), cxx_(language == SourceLanguage::Cxx) {}

    std::vector<Enumeration> enumerations() {
        // The file's own scope. It is not popped even at a stray closing brace, so scopes_.back()
        // is valid throughout.
        scopes_.push_back({Scope::Open, "", false, true, true});
        while (at_ < tokens_.size()) {
            const Token& token = tokens_[at_];
            // On success enumeration() has moved `at_` behind the body, so an enumeration's braces
            // do not become a scope. On failure `at_` is unchanged and the keyword is treated like
            // any other token.
            if (token.kind == Kind::Identifier && token.text == "enum" && enumeration()) {
                continue;
            }
            ++at_;
            if (token.kind == Kind::Identifier && scopes_.back().isClass && at_ < tokens_.size() &&
                is(tokens_[at_], ":") &&
                (token.text == "public" || token.text == "private" || token.text == "protected")) {
                scopes_.back().isPublic = token.text == "public";
            } else if (is(token, "{")) {
                // opened() reads `head_`, so the head is cleared afterwards.
                scopes_.push_back(opened());
                head_.clear();
            } else if (is(token, "}")) {
                if (scopes_.size() > 1) {
                    scopes_.pop_back();
                }
                head_.clear();
                // A brace inside parentheses, such as a lambda's body in a call, leaves the count
                // above zero. It starts afresh here, and the closing parenthesis that follows is
                // ignored at zero.
                parentheses_ = 0;
            } else if (is(token, ";") && parentheses_ == 0) {
                head_.clear();
            } else {
                if (is(token, "(") || is(token, "[")) {
                    ++parentheses_;
                } else if ((is(token, ")") || is(token, "]")) && parentheses_ > 0) {
                    --parentheses_;
                }
                head_.push_back(&token);
            }
        }
        return std::move(found_);
    }

private:
    static bool is(const Token& token, std::string_view text) { return token.text == text; }

    // An index past the end matches nothing, so lookahead needs no separate check.
    bool at(std::size_t index, std::string_view text) const {
        return index < tokens_.size() && tokens_[index].text == text;
    }

    // Past a balanced (...), [...] or {...} that starts at `index`.
    std::size_t pastBalanced(std::size_t index) const {
        int depth = 0;
        for (; index < tokens_.size(); ++index) {
            std::string_view t = tokens_[index].text;
            if (tokens_[index].kind != Kind::Punctuator) {
                continue;
            }
            if (t == "(" || t == "[" || t == "{") {
                ++depth;
            } else if ((t == ")" || t == "]" || t == "}") && --depth == 0) {
                return index + 1;
            }
        }
        return index;
    }

    // Past attributes and alignment, in any of the compilers' spellings.
    std::size_t pastAttributes(std::size_t index) const {
        while (index < tokens_.size()) {
            std::string_view t = tokens_[index].text;
            if ((t == "__attribute__" || t == "__attribute" || t == "__declspec" || t == "alignas" ||
                 t == "_Alignas") &&
                at(index + 1, "(")) {
                index = pastBalanced(index + 1);
            } else if (t == "[" && at(index + 1, "[")) {
                index = pastBalanced(index);
            } else {
                return index;
            }
        }
        return index;
    }

    // Past a name, qualified or not; `name` gets it.
    std::size_t pastName(std::size_t index, std::string& name) const {
        name.clear();
        if (at(index, "::")) {
            name += "::";
            ++index;
        }
        while (index < tokens_.size() && tokens_[index].kind == Kind::Identifier) {
            name += tokens_[index++].text;
            // A name without "::" behind it is the last part, so "enum E x" yields E and leaves x.
            if (!at(index, "::")) {
                break;
            }
            name += "::";
            ++index;
        }
        return index;
    }

    // What the brace just passed opens, from the tokens since the last
    // statement or brace.
    Scope opened() const {
        const Scope& outer = scopes_.back();
        // Uses the access in force at this brace: a class that opens under "private:" stays
        // unreachable, even if the class around it turns public again later.
        const bool reachable = outer.reachable && outer.isPublic;
        // Combines the new scope with the one around it: Hidden spreads to everything inside, Open
        // takes over the outer kind and qualifier, and Named extends the qualifier. A class B in
        // namespace a gets "a::B::".
        auto inner = [&](Scope::Kind kind, const std::string& name, bool isClass, bool isPublic) {
            if (outer.kind == Scope::Hidden || kind == Scope::Hidden) {
                return Scope{Scope::Hidden, "", isClass, isPublic, reachable};
            }
            if (kind == Scope::Open) {
                return Scope{outer.kind, outer.qualifier, isClass, isPublic, reachable};
            }
            return Scope{Scope::Named, outer.qualifier + name + "::", isClass, isPublic, reachable};
        };
        // A brace within parentheses belongs to an argument or a lambda, and one with no tokens
        // before it is a bare block.
        if (parentheses_ > 0 || head_.empty()) {
            return inner(Scope::Hidden, "", false, true);
        }
        std::size_t first = 0;
        if (head_[0]->text == "inline" && head_.size() > 1) {
            first = 1;
        }
        if (head_[first]->text == "namespace") {
            // "namespace a::b" gives the name "a::b" in one scope. An unnamed namespace counts as
            // Open, since its members are used with no qualifier of their own.
            std::string name;
            for (std::size_t i = first + 1; i < head_.size() && head_[i]->text != "["; ++i) {
                name += head_[i]->kind == Kind::Identifier || head_[i]->text == "::" ? std::string(head_[i]->text) : "";
            }
            return name.empty() ? inner(Scope::Open, "", false, true) : inner(Scope::Named, name, false, true);
        }
        if (head_.size() == 2 && head_[0]->text == "extern" && head_[1]->kind == Kind::Literal) {
            return inner(Scope::Open, "", false, true);  // a linkage block
        }
        // Names inside a class template need its arguments, which a plain qualifier can't give.
        if (head_[0]->text == "template") {
            return inner(Scope::Hidden, "", false, true);
        }
        for (std::size_t i = 0; i < head_.size(); ++i) {
            std::string_view t = head_[i]->text;
            if (t == "=" || t == "(") {
                break;  // an initialiser or a function body
            }
            if (t != "struct" && t != "union" && t != "class") {
                continue;
            }
            // The class's name, after its attributes: it must be followed by
            // nothing, its bases or "final" for these braces to be its body.
            std::size_t j = i + 1;
            while (j < head_.size() && (head_[j]->text == "__attribute__" || head_[j]->text == "__declspec" ||
                                        head_[j]->text == "alignas" || head_[j]->text == "(" || head_[j]->text == ")" ||
                                        head_[j]->text == "[" || head_[j]->text == "]" ||
                                        head_[j]->kind == Kind::Literal || head_[j]->kind == Kind::Number)) {
                j = head_[j]->text == "__attribute__" || head_[j]->text == "__declspec" || head_[j]->text == "alignas"
                        ? skipHeadParentheses(j + 1)
                        : j + 1;
            }
            std::string name;
            while (j < head_.size() && (head_[j]->kind == Kind::Identifier || head_[j]->text == "::") &&
                   head_[j]->text != "final") {
                name += head_[j++]->text;
            }
            // Something else after the name, as in "struct S * p { 0 }", means that the braces
            // hold a value and not the class's members.
            if (j < head_.size() && head_[j]->text != ":" && head_[j]->text != "final") {
                break;
            }
            bool isPublic = t != "class";
            if (!cxx_) {
                return inner(Scope::Open, "", true, true);  // C's members are the file's
            }
            // A class without a name leaves nothing to write before "::", so its enumerators can't
            // be qualified.
            return name.empty() ? inner(Scope::Hidden, "", true, isPublic) : inner(Scope::Named, name, true, isPublic);
        }
        return inner(Scope::Hidden, "", false, true);
    }

    // Does for the pointers in `head_` what pastBalanced() does for `tokens_`, counting
    // parentheses alone.
    std::size_t skipHeadParentheses(std::size_t index) const {
        int depth = 0;
        for (; index < head_.size(); ++index) {
            if (head_[index]->text == "(") {
                ++depth;
            } else if (head_[index]->text == ")" && --depth <= 0) {
                return index + 1;
            }
        }
        return index;
    }

    // At an `enum` keyword: a definition is read whole and true returned;
    // anything else (a use of a tag, an opaque declaration) returns false.
    bool enumeration() {
        const Token& keyword = tokens_[at_];
        std::size_t i = at_ + 1;
        bool scoped = false;
        if (cxx_ && (at(i, "class") || at(i, "struct"))) {
            scoped = true;
            ++i;
        }
        i = pastAttributes(i);
        std::string tag;
        i = pastAttributes(pastName(i, tag));
        if (at(i, ":") && !at(i, "::")) {
            // The underlying type, up to the body or the end of the declaration.
            while (i < tokens_.size() && !at(i, "{") && !at(i, ";") && !at(i, ")") && !at(i, ",")) {
                ++i;
            }
        }
        if (!at(i, "{")) {
            return false;
        }
        // Found even for an enumeration that is not recorded, because the walk has to go on behind
        // the body.
        const std::size_t end = pastBalanced(i);
        const Scope& scope = scopes_.back();
        // The keyword's place decides for the whole enumeration. A scoped one is left out because
        // its enumerators need the tag in front of them.
        if (keyword.inHeader && !scoped && scope.kind != Scope::Hidden && scope.isPublic && scope.reachable) {
            Enumeration enumeration{keyword.line, {}};
            std::size_t j = i + 1;
            // `end` is one past the closing brace, so j + 1 < end keeps `j` before that brace. In
            // "{ A , }" the comma leads straight to the brace and the loop ends, so a trailing
            // comma adds no enumerator.
            while (j + 1 < end) {
                // One enumerator: a name, then its attributes and value up to
                // the next comma outside brackets.
                if (tokens_[j].kind == Kind::Identifier) {
                    const Token& name = tokens_[j];
                    enumeration.enumerators.push_back({std::string(name.text), scope.qualifier + std::string(name.text),
                                                       name.inHeader ? name.line : 0});
                }
                while (j + 1 < end && !at(j, ",")) {
                    // Jumps over brackets whole: in "A = F(1, 2), B" the comma between 1 and 2
                    // does not start an enumerator.
                    j = (at(j, "(") || at(j, "[") || at(j, "{")) ? pastBalanced(j) : j + 1;
                }
                ++j;
            }
            found_.push_back(std::move(enumeration));
        }
        // What follows the body (a typedef's name, a variable) continues the
        // declaration that the keyword began.
        head_.push_back(&keyword);
        at_ = end;
        return true;
    }

    const std::vector<Token>& tokens_;
    bool cxx_;
    std::size_t at_ = 0;
    std::vector<Scope> scopes_;
    // Pointers into `tokens_`, which stay valid because the list is const and does not grow during
    // the parse.
    std::vector<const Token*> head_;
    // Parentheses and square brackets open at the current token, counted together.
    int parentheses_ = 0;
    std::vector<Enumeration> found_;
};

}  // namespace

std::vector<Enumeration> findHeaderEnumerations(std::string_view preprocessed, std::string_view header,
                                                SourceLanguage language) {
    // Held in a local so that it outlives the parser, which keeps a reference to it. `header` must
    // equal the name in the line markers once their escapes are undone, because the two are
    // compared byte for byte.
    const std::vector<Token> tokens = Lexer(preprocessed, header).tokens();
    return Parser(tokens, language).enumerations();
}

}  // namespace constgen
