#pragma once

#include <optional>

#include <QString>

namespace brinemark {

// Answers --help and --version on the standard output without reaching any window system;
// returns the exit status when the program has nothing more to do.
std::optional<int> answerCommandLine(int argc, char** argv);

// After the QApplication has taken its own options: reports an option the program does not
// know and ends it with status 1, as the usual command-line rules have it; returns the language
// chosen with --lang, empty when none is.
QString processCommandLine();

}  // namespace brinemark
