#include "command_line.h"

#include <algorithm>
#include <array>
#include <optional>

namespace brinemark {

namespace {

// Those QApplication, QGuiApplication and the X11 platform take, and the X toolkits' usual ones.
constexpr std::array<const char*, 17> OptionsWithValue{
    "platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry", "qwindowicon",
    "qwindowtitle", "session", "display", "geometry", "title", "icon", "name", "visual", "style",
    "stylesheet", "qmljsdebugger"};
constexpr std::array<const char*, 6> Flags{"reverse", "sync", "widgetcount", "nograb", "dograb", "testability"};

// The option's name without its dashes (Qt takes "-name" and "--name" alike), or nothing for an
// argument that is not an option.
std::optional<QString> optionName(const QString& argument)
{
    if (!argument.startsWith('-') || argument == "-" || argument == "--")
        return std::nullopt;
    return argument.mid(argument.startsWith("--") ? 2 : 1);
}

template <std::size_t N>
bool oneOf(const QString& name, const std::array<const char*, N>& names)
{
    return std::any_of(names.begin(), names.end(), [&](const char* known) { return name == QLatin1String(known); });
}

// The program's own arguments, and the names of the toolkit's options among the others.
struct SplitArguments {
    QStringList ours;
    QStringList toolkitOptions;
};

SplitArguments split(const QStringList& arguments)
{
    SplitArguments result;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const std::optional<QString> name = i == 0 ? std::nullopt : optionName(arguments[i]);
        // -style=NAME and its kind carry their value along.
        const QString bare = name ? name->section('=', 0, 0) : QString();
        if (name && (oneOf(bare, OptionsWithValue) || oneOf(*name, Flags))) {
            result.toolkitOptions.append(*name);
            if (bare == *name && oneOf(bare, OptionsWithValue))
                ++i;  // and its value
            continue;
        }
        result.ours.append(arguments[i]);
    }
    return result;
}

}  // namespace

QStringList withoutToolkitOptions(const QStringList& arguments)
{
    return split(arguments).ours;
}

bool givesWindowSize(const QStringList& arguments)
{
    const QStringList options = split(arguments).toolkitOptions;
    return options.contains("geometry") || options.contains("qwindowgeometry");
}

bool givesWindowSize(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return givesWindowSize(arguments);
}

}  // namespace brinemark
