// constgen-probe: the steps of the build rules that take enumerators' values
// from the build's compiler, which compiles between them and runs nothing it
// builds (see constgen-probe(1)):
//
//   constgen-probe prepare c|c++ INPUT WORK
//   constgen-probe values  c|c++ INPUT PREPROCESSED SOURCE
//   constgen-probe define  c|c++ INPUT PREPROCESSED OBJECT OUTPUT
//   constgen-probe check   c|c++ INPUT PREPROCESSED OBJECT SNAPSHOT
//
// prepare writes into WORK the header's text as constgen reads it (import.o
// for constgen, text/input.h for the compiler) and header.c or header.cpp,
// which includes it; the build preprocesses that. values reads the result
// and writes SOURCE (WORK/values.c or values.cpp), which the build compiles; define
// and check read both results: define writes a "#define NAME VALUE" line for
// every enumerator of INPUT, check holds constgen's lines for SNAPSHOT (the
// import.o that prepare wrote) against them. Files whose bytes would not change are left untouched.
//
// Exit status: 0 on success (check: warnings only); 1, with messages on
// standard error, otherwise.
#include <algorithm>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "command_line.h"
#include "compiled_values.h"
#include "constants_check.h"
#include "diagnostics.h"
#include "dos_reader.h"
#include "dos_writer.h"
#include "file_error.h"
#include "header_copy.h"
#include "preprocessed_enums.h"
#include "system_file.h"
#include "text_limits.h"

namespace {

constexpr const char* kProgram = "constgen-probe";

// A failure that is the input's, not the system's: its message says it all.
struct ProbeFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// An empty file of that name, created or emptied.
dostext::SystemFile createEmpty(const std::string& name) {
    dostext::SystemFile file = dostext::openForWriting(name);
    if (!file.isOpen()) {
        throw dostext::FileError(name, file.openError());
    }
    if (int error = dostext::truncateFile(file)) {
        throw dostext::FileError(name, error);
    }
    return file;
}

struct Arguments {
    constgen::SourceLanguage language;
    std::string suffix;
    std::vector<std::string> rest;  // after the language
};

std::vector<constgen::Enumeration> enumerations(const Arguments& arguments) {
    const std::string& name = arguments.rest[1];
    dostext::SystemFile file = dostext::openForReading(name);
    if (!file.isOpen()) {
        throw dostext::FileError(name, file.openError());
    }
    dostext::FileSource source(file.descriptor(), name);
    return constgen::findHeaderEnumerations(source, arguments.rest[0], arguments.language);
}

std::vector<const constgen::Enumerator*> enumeratorsOf(const std::vector<constgen::Enumeration>& found) {
    std::vector<const constgen::Enumerator*> all;
    for (const constgen::Enumeration& enumeration : found) {
        for (const constgen::Enumerator& enumerator : enumeration.enumerators) {
            all.push_back(&enumerator);
        }
    }
    return all;
}

std::vector<constgen::Value> compiledValues(const std::string& objectName, std::size_t count) {
    dostext::SystemFile file = dostext::openForReading(objectName);
    if (!file.isOpen()) {
        throw dostext::FileError(objectName, file.openError());
    }
    dostext::FileSource source(file.descriptor(), objectName);
    std::optional<std::vector<constgen::Value>> values = constgen::readValues(source, count);
    if (!values) {
        throw ProbeFailure("the values are not in " + objectName +
                           ": it is not an object with its data as compiled (link-time optimisation?)");
    }
    return *values;
}

// A file written under another name and put in place of `name` only when
// its bytes differ from those `name` holds, so that a build tool sees no
// change where there is none.
class Replacement {
public:
    explicit Replacement(std::string name)
        : name_(std::move(name)),
          temporary_(name_ + ".new"),
          file_(createEmpty(temporary_)),
          sink_(file_.descriptor(), temporary_) {}
    Replacement(const Replacement&) = delete;
    Replacement& operator=(const Replacement&) = delete;
    ~Replacement() {
        if (!committed_) {
            file_.close();
            dostext::removeFile(temporary_);
        }
    }

    dostext::ByteSink& sink() { return sink_; }

    void commit() {
        committed_ = true;
        if (int error = file_.close()) {
            dostext::removeFile(temporary_);
            throw dostext::FileError(temporary_, error);
        }
        if (sameBytes(temporary_, name_)) {
            dostext::removeFile(temporary_);
        } else if (int error = dostext::replaceFile(temporary_, name_)) {
            dostext::removeFile(temporary_);
            throw dostext::FileError(name_, error);
        }
    }

private:
    // Whether `other` exists with the bytes of `written`, compared a block
    // at a time.
    static bool sameBytes(const std::string& written, const std::string& other) {
        dostext::SystemFile a = dostext::openForReading(written);
        dostext::SystemFile b = dostext::openForReading(other);
        if (!a.isOpen() || !b.isOpen()) {
            return false;
        }
        dostext::FileSource first(a.descriptor(), written);
        dostext::FileSource second(b.descriptor(), other);
        std::vector<char> x(dostext::kBlockSize);
        std::vector<char> y(dostext::kBlockSize);
        for (;;) {
            std::size_t count = readFully(first, x);
            if (readFully(second, y) != count ||
                !std::equal(x.begin(), x.begin() + static_cast<long>(count), y.begin())) {
                return false;
            }
            if (count < x.size()) {
                return true;
            }
        }
    }

    static std::size_t readFully(dostext::ByteSource& source, std::vector<char>& block) {
        std::size_t count = 0;
        while (count < block.size()) {
            std::size_t more = source.read(block.data() + count, block.size() - count);
            if (more == 0) {
                break;
            }
            count += more;
        }
        return count;
    }

    std::string name_;
    std::string temporary_;
    dostext::SystemFile file_;
    dostext::FileSink sink_;
    bool committed_ = false;
};

// Writes `bytes` as they are, unless the file holds them already.
void writeIfChanged(const std::string& name, const std::string& bytes) {
    Replacement file(name);
    file.sink().write(bytes.data(), bytes.size());
    file.commit();
}

void prepare(const Arguments& arguments) {
    const std::string& input = arguments.rest[0];
    const std::string& work = arguments.rest[1];
    dostext::SystemFile file = dostext::openForReading(input);
    if (!file.isOpen()) {
        throw dostext::FileError(input, file.openError());
    }
    dostext::FileSource source(file.descriptor(), input);
    Replacement snapshot(work + "/import.o");
    Replacement copy(work + "/text/input.h");
    bool headerAsItIs = constgen::copyForCompiler(source, copy.sink(), snapshot.sink(), input);
    snapshot.commit();
    copy.commit();
    // Found from this file's folder, whatever the work folder's name holds.
    std::string header = headerAsItIs ? input : "text/input.h";
    writeIfChanged(work + "/header." + arguments.suffix, "#include \"" + header + "\"\n");
}

void values(const Arguments& arguments) {
    std::vector<constgen::Enumeration> found = enumerations(arguments);
    // The source lies beside header.c, which it includes.
    writeIfChanged(arguments.rest[2], constgen::valuesSource("header." + arguments.suffix, arguments.rest[0],
                                                             enumeratorsOf(found), arguments.language));
}

int define(const Arguments& arguments) {
    const std::string& input = arguments.rest[0];
    const std::string& output = arguments.rest[3];
    std::vector<constgen::Enumeration> found = enumerations(arguments);
    std::vector<const constgen::Enumerator*> all = enumeratorsOf(found);
    if (all.empty()) {
        throw ProbeFailure(input + " defines no enumeration that the compiler sees");
    }
    std::vector<constgen::Value> values = compiledValues(arguments.rest[2], all.size());

    dostext::SystemFile file = createEmpty(output);
    static char buffer[dostext::kBlockSize];
    dostext::FileSink sink(file.descriptor(), output);
    dostext::DosWriter out(sink, buffer, sizeof buffer);
    for (std::size_t i = 0; i < all.size(); ++i) {
        out.write("#define " + all[i]->name + " " + constgen::spelt(values[i]) + "\n");
    }
    out.flush();
    if (int error = file.close()) {
        throw dostext::FileError(output, error);
    }
    return 0;
}

int check(const Arguments& arguments) {
    const std::string& input = arguments.rest[0];
    std::vector<constgen::Enumeration> found = enumerations(arguments);
    std::vector<constgen::Value> values = compiledValues(arguments.rest[2], enumeratorsOf(found).size());
    const std::string snapshot = arguments.rest[3];
    dostext::SystemFile file = dostext::openForReading(snapshot);
    if (!file.isOpen()) {
        throw dostext::FileError(snapshot, file.openError());
    }
    static char buffer[dostext::kBlockSize];
    dostext::FileSource source(file.descriptor(), snapshot);
    dostext::DosReader reader(source, buffer, sizeof buffer);
    constgen::CheckResult result = constgen::checkConstants(reader, found, values);

    std::string report;
    for (const constgen::CheckMessage& message : result.messages) {
        report += input + ":" + std::to_string(message.line) + ": " + (message.isError ? "error: " : "warning: ") +
                  message.text + "\n";
    }
    if (!result.passed()) {
        std::string name = input.substr(input.find_last_of('/') + 1);
        report += std::to_string(result.wrongMemberLines) + " of " + std::to_string(result.memberLines) +
                  " member lines of " + name + " are wrong";
        if (result.enumeratorsWithoutLine > 0) {
            report += ", and " + std::to_string(result.enumeratorsWithoutLine) + " of its enumerators get no line";
        }
        report +=
            ". constgen is for headers of one plain name a member line; dosdefine_enum_constants() "
            "makes every enumerator's value from the compiler for any other.\n";
    }
    dostext::FileSink err(dostext::kStandardError, "standard error");
    static char errBuffer[dostext::kBlockSize];
    dostext::DosWriter out(err, errBuffer, sizeof errBuffer);
    out.write(report);
    out.flush();
    return result.passed() ? 0 : 1;
}

}  // namespace

int main(int argc, char* argv[]) {
    try {
        std::optional<std::vector<std::string>> given = dostext::commandLineArguments(argc, argv);
        if (!given) {
            dostext::printDiagnostic(kProgram, "an argument is not valid Unicode");
            return 1;
        }
        const std::vector<std::string>& words = *given;
        std::size_t wanted = 0;
        if (!words.empty()) {
            const std::string& step = words[0];
            wanted = step == "prepare" ? 4 : step == "values" ? 5 : step == "define" ? 6 : step == "check" ? 6 : 0;
        }
        if (wanted == 0 || words.size() != wanted || (words[1] != "c" && words[1] != "c++")) {
            dostext::printDiagnostic(kProgram,
                                     "usage: constgen-probe prepare c|c++ INPUT WORK | values c|c++ INPUT "
                                     "PREPROCESSED SOURCE | define c|c++ INPUT PREPROCESSED OBJECT OUTPUT | check "
                                     "c|c++ INPUT PREPROCESSED OBJECT SNAPSHOT");
            return 1;
        }
        Arguments arguments{words[1] == "c" ? constgen::SourceLanguage::C : constgen::SourceLanguage::Cxx,
                            words[1] == "c" ? "c" : "cpp", std::vector<std::string>(words.begin() + 2, words.end())};
        if (words[0] == "prepare") {
            prepare(arguments);
            return 0;
        }
        if (words[0] == "values") {
            values(arguments);
            return 0;
        }
        return words[0] == "define" ? define(arguments) : check(arguments);
    } catch (const ProbeFailure& failure) {
        dostext::printDiagnostic(kProgram, failure.what());
    } catch (const dostext::FileError& error) {
        dostext::printDiagnostic(kProgram, error.what());
    } catch (const std::bad_alloc&) {
        dostext::printDiagnostic(kProgram, "out of memory");
    }
    return 1;
}
