#pragma once

#include <optional>

#include <QString>
#include <QStringList>

namespace brinemark {

// Answers --help and --version on the standard output without reaching any window system;
// returns the exit status when the program has nothing more to do.
std::optional<int> answerCommandLine(int argc, char** argv);

// After the QApplication has taken its own options: reports an option the program does not
// know and ends it with status 1, as the usual command-line rules have it; returns the language
// chosen with --lang, empty when none is.
QString processCommandLine();

// The languages --lang chooses from, English among them.
inline const QStringList GameLanguages{"de", "en", "es", "fr"};

// The help text as Qt writes it, with the program named by the command a player types rather
// than by the path it was started from.
QString helpNamingCommand(const QString& help, const QString& programPath);

// The language asked for when the game speaks it ("de", "fr_CA"); otherwise nothing, which plays
// in the desktop's language, and a warning naming the languages it knows.
QString knownLanguage(const QString& requested, QString& warning);

}  // namespace brinemark
