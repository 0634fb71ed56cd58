#include "program_start.h"

#include <cstdio>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QLocale>

#include "command_line.h"

namespace brinemark {

namespace {

void describe(QCommandLineParser& parser)
{
    // In English: the language is chosen only after the command line is read.
    parser.setApplicationDescription("A dice game for one to four players at one computer: find a ship, a captain and a "
                                     "mate, then load the cargo.");
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOption(
        QCommandLineOption("lang", "Plays in this language (de, en, es, fr) instead of the desktop's.", "code"));
}

}  // namespace

std::optional<int> answerCommandLine(int argc, char** argv)
{
    // A core application knows no window system: help and version need no display.
    QCoreApplication core(argc, argv);
    QCommandLineParser parser;
    describe(parser);
    // Options of the window system are the QApplication's to take, later.
    parser.parse(withoutToolkitOptions(QCoreApplication::arguments()));
    if (parser.isSet("help")) {
        std::fputs(qPrintable(helpNamingCommand(parser.helpText(), QCoreApplication::arguments().value(0))), stdout);
        return 0;
    }
    if (parser.isSet("version")) {
        std::printf("%s %s\n", qPrintable(QCoreApplication::applicationName()),
                    qPrintable(QCoreApplication::applicationVersion()));
        return 0;
    }
    return std::nullopt;
}

QString processCommandLine()
{
    QCommandLineParser parser;
    describe(parser);
    // Qt takes most of its options out of the arguments, though not those it only tolerates.
    parser.process(withoutToolkitOptions(QCoreApplication::arguments()));
    QString warning;
    const QString language = knownLanguage(parser.value("lang"), warning);
    if (!warning.isEmpty())
        std::fprintf(stderr, "%s\n", qPrintable(warning));
    return language;
}

QString helpNamingCommand(const QString& help, const QString& programPath)
{
    // Qt names the program by the path it was started from, which the launcher keeps out of sight.
    const QString usage = QStringLiteral("Usage: ");
    if (!programPath.isEmpty() && help.startsWith(usage + programPath))
        return usage + QStringLiteral("brinemark") + help.mid(usage.size() + programPath.size());
    return help;
}

QString knownLanguage(const QString& requested, QString& warning)
{
    warning.clear();
    if (requested.isEmpty())
        return requested;
    const QLocale locale(requested);
    const QString code = QLocale::languageToCode(locale.language());
    if (locale.language() != QLocale::C && GameLanguages.contains(code))
        return requested;
    warning = QStringLiteral("brinemark: no language \"%1\"; the known ones are %2. Playing in the desktop's language.")
                  .arg(requested, GameLanguages.join(QStringLiteral(", ")));
    return {};
}

}  // namespace brinemark
