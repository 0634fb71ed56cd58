// Plays WAV files through the program's sound player at fixed intervals, so that a test can
// record what reaches the audio server.
//   sound_probe INTERVAL_MS NAME... : plays each NAME (relative to the current directory)
//   INTERVAL_MS after the one before, waits for the last one to finish and exits; exit status 1
//   when the player refused a sound.
//   sound_probe - : plays each NAME read as a line from standard input, printing "played" or
//   "refused" for it; exits at the end of the input.

#include <filesystem>
#include <iostream>

#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QStringList>
#include <QTimer>

#include "qt_services.h"

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    brinemark::QtSoundPlayer player(std::filesystem::current_path());
    if (arguments == QStringList{"-"}) {
        QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
        std::string pending;
        QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
            char bytes[256];
            const ssize_t got = ::read(STDIN_FILENO, bytes, sizeof bytes);
            if (got <= 0) {
                input.setEnabled(false);
                QCoreApplication::quit();
                return;
            }
            pending.append(bytes, static_cast<std::size_t>(got));
            for (std::size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
                const std::string name = pending.substr(0, end);
                std::cout << (player.play(name) ? "played " : "refused ") << name << std::endl;
            }
        });
        return QCoreApplication::exec();
    }
    bool numeric = false;
    const int interval = arguments.isEmpty() ? 0 : arguments.takeFirst().toInt(&numeric);
    if (!numeric || interval <= 0 || arguments.isEmpty()) {
        std::cerr << "usage: sound_probe INTERVAL_MS NAME...\n";
        return 2;
    }

    int refused = 0;
    for (int i = 0; i < arguments.size(); ++i) {
        const std::string name = arguments[i].toStdString();
        QTimer::singleShot(i * interval, Qt::PreciseTimer, &app, [&player, &refused, name] {
            const bool accepted = player.play(name);
            std::cout << (accepted ? "played " : "refused ") << name << std::endl;
            refused += accepted ? 0 : 1;
        });
    }
    constexpr int longestSoundMs = 3000;
    QTimer::singleShot(static_cast<int>(arguments.size() - 1) * interval + longestSoundMs, &app, &QCoreApplication::quit);
    QCoreApplication::exec();
    return refused == 0 ? 0 : 1;
}
