#include "program_start.h"

#include <cstdio>

#include <QCommandLineParser>
#include <QCoreApplication>

#include "command_line.h"

namespace brinemark {

namespace {

void describe(QCommandLineParser& parser)
{
    parser.setApplicationDescription(QCoreApplication::translate(
        "main", "A dice game for one to four players at one computer: find a ship, a captain and a mate, "
                "then load the cargo."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOption(QCommandLineOption(
        "lang", QCoreApplication::translate("main", "Plays in this language (de, en, es, fr) instead of the desktop's."),
        "code"));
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
        std::fputs(qPrintable(parser.helpText()), stdout);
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
    return parser.value("lang");
}

}  // namespace brinemark
