/*
 * Builds the desktop services, hands them to the screens through one platform object, and takes
 * the screens down before any service is destroyed.
 */
#include "game_runtime.h"

#include <QFont>

#include "all_screens.h"

namespace brinemark {

GameRuntime::GameRuntime(const QString& language, RandomSource* random)
    : workingDirectory_(std::filesystem::current_path()),
      sound_(workingDirectory_),
      pictures_(workingDirectory_),
      files_(workingDirectory_),
      translator_(language.isEmpty() ? QtTranslator::desktopLanguages() : QStringList{language}),
      platform_{clock_, screens_, sound_, pictures_, random ? *random : random_, display_, desktop_, files_,
                workingDirectory_, translator_},
      session_(screens_)
{
    clock_.setAfterFrame([this] { session_.settle(); });
    defineScreens(platform_, state_);
}

GameRuntime::~GameRuntime()
{
    // The session is declared last and so destroyed first, while the clock lives on: its callback
    // must not reach a session that is gone.
    clock_.setAfterFrame({});
    screens_.unloadAll();
    screens_.collect();
}

void GameRuntime::substituteFonts()
{
    // Arial finds Liberation Sans through fontconfig; Tahoma needs telling.
    QFont::insertSubstitutions("Tahoma", {"Liberation Sans", "DejaVu Sans"});
}

}  // namespace brinemark
