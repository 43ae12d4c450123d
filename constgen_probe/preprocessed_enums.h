// The enumerations a header defines, as its compiler sees them: found in the
// preprocessor's output, where macros are expanded, false #if branches are
// gone and line markers say which file and line every token comes from.
//
// An enumeration is the header's when its `enum` keyword stands in the
// header's text; then every enumerator of it counts, wherever its name is
// spelt (an X-macro list in another header). The header's text is what
// stands at its own include depth, by the markers' flags: a #line in it (a
// parser generator's "grammar.y", the header's own relative name) moves the
// lines only, and one in another file makes nothing the header's. Every
// `enum` keyword of the header that begins a body is accounted for: its
// enumerators are found, or it is left out for a reason a program can see
// (it can't name them from outside), or the scan fails at its line. Nothing
// is dropped unseen.
//
// The scanner only proposes: every name it takes is compiled afterwards, by
// the name the language gives it, so that a name taken wrongly is the
// compiler's error, never another constant's value.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "byte_stream.h"

namespace constgen_probe {

enum class SourceLanguage { C, Cxx };

struct Enumerator {
    // As declared, in UTF-8: a universal character name the preprocessor
    // wrote (GCC's caf\U000000e9) is decoded, so both compilers give one name.
    std::string name;
    std::uint64_t line;  // of the header where the name is spelt; 0 elsewhere
    // C++: the comma before it may have separated template arguments, which
    // the scanner can't tell apart: the compile must check this name above
    // all.
    bool uncertain = false;
};

struct Enumeration {
    std::uint64_t line;  // of the header, of its `enum` keyword
    // In C++, what names its enumerators from outside: "" at file scope,
    // else the namespaces' and classes' names with "::" after each
    // ("a::b::S::"); inline namespaces included, anonymous ones not; an
    // explicit specialisation with its arguments ("Box<int>::"), a class that
    // has no name by the typedef's that names it. Always "" in C, where an
    // enumeration in a struct belongs to the file.
    std::string scope;
    std::vector<Enumerator> enumerators;

    // The line of `enumerator`, one of these: where its name is spelt, else
    // the enumeration's own.
    std::uint64_t lineOf(const Enumerator& enumerator) const { return enumerator.line > 0 ? enumerator.line : line; }
};

// Every enumerator of `enumerations`, in order, with its index among them
// all (the index of its value in the object):
//   for (const EnumeratorAt& at : everyEnumerator(list.enumerations)) ...
struct EnumeratorAt {
    std::size_t index;
    std::size_t enumerationIndex;  // of `enumeration` in the list
    const Enumeration& enumeration;
    const Enumerator& enumerator;

    std::uint64_t line() const { return enumeration.lineOf(enumerator); }
};

class EveryEnumerator {
public:
    class Iterator {
    public:
        Iterator(const std::vector<Enumeration>& enumerations, std::size_t enumeration)
            : enumerations_(&enumerations), enumeration_(enumeration) {
            skipEmpty();
        }
        EnumeratorAt operator*() const {
            const Enumeration& enumeration = (*enumerations_)[enumeration_];
            return {index_, enumeration_, enumeration, enumeration.enumerators[enumerator_]};
        }
        Iterator& operator++() {
            ++index_;
            if (++enumerator_ == (*enumerations_)[enumeration_].enumerators.size()) {
                enumerator_ = 0;
                ++enumeration_;
                skipEmpty();
            }
            return *this;
        }
        bool operator!=(const Iterator& other) const { return enumeration_ != other.enumeration_; }

    private:
        void skipEmpty() {
            while (enumeration_ < enumerations_->size() && (*enumerations_)[enumeration_].enumerators.empty()) {
                ++enumeration_;
            }
        }

        const std::vector<Enumeration>* enumerations_;
        std::size_t enumeration_;
        std::size_t enumerator_ = 0;
        std::size_t index_ = 0;
    };

    explicit EveryEnumerator(const std::vector<Enumeration>& enumerations) : enumerations_(enumerations) {}
    Iterator begin() const { return Iterator(enumerations_, 0); }
    Iterator end() const { return Iterator(enumerations_, enumerations_.size()); }

private:
    const std::vector<Enumeration>& enumerations_;
};

inline EveryEnumerator everyEnumerator(const std::vector<Enumeration>& enumerations) {
    return EveryEnumerator(enumerations);
}

// An enumeration of the header whose enumerators no program can name from
// outside, or that is scoped: OUTPUT lacks it, and the build says so.
struct LeftOut {
    std::uint64_t line;  // of the header, of its `enum` keyword
    // One of the reasons the manual lists: "scoped", "in a template", "in a
    // function body", "in a parameter declaration" (C's old-style ones), "a
    // non-public class member", "in a class that has no name".
    std::string reason;
};

struct HeaderEnumerations {
    std::vector<Enumeration> enumerations;  // in the order of their keywords
    std::vector<LeftOut> leftOut;           // likewise
};

// An `enum` of the header whose shape the scanner can't read: the build fails
// at its line rather than guess.
struct ScanFailure : std::runtime_error {
    ScanFailure(std::uint64_t headerLine, const std::string& text) : std::runtime_error(text), line(headerLine) {}
    std::uint64_t line;
};

// `header` is the name the line markers give the header where it is
// entered, as the compiler spelt it in them (escapes undone): in the marker
// with flag 1 that includes it, in the text's first marker when it is the
// main file, or in the #line that begins a file the main file includes (a
// copy of the header under its name). The text is read in blocks: memory
// grows with the enumerators found, not with the text. Throws FileError
// when the source fails, ScanFailure as above.
HeaderEnumerations findHeaderEnumerations(dostext::ByteSource& preprocessed, std::string_view header,
                                          SourceLanguage language);
HeaderEnumerations findHeaderEnumerations(std::string_view preprocessed, std::string_view header,
                                          SourceLanguage language);

}  // namespace constgen_probe
