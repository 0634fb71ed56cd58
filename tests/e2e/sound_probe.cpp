// Plays WAV files through the program's sound player at fixed intervals, so that a test can
// record what reaches the audio server.
//   sound_probe INTERVAL_MS NAME... : plays each NAME (relative to the current directory)
//   INTERVAL_MS after the one before, waits for the last one to finish and exits; exit status 1
//   when the player refused a sound.

#include <filesystem>
#include <iostream>

#include <QCoreApplication>
#include <QStringList>
#include <QTimer>

#include "qt_services.h"

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    bool numeric = false;
    const int interval = arguments.isEmpty() ? 0 : arguments.takeFirst().toInt(&numeric);
    if (!numeric || interval <= 0 || arguments.isEmpty()) {
        std::cerr << "usage: sound_probe INTERVAL_MS NAME...\n";
        return 2;
    }

    brinemark::QtSoundPlayer player(std::filesystem::current_path());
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
