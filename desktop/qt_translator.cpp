/*
 * Picks one language from a preference list at construction and keeps its translators installed
 * until destruction. The game's own texts decide the language; Qt's texts follow it and may be
 * missing. Lookups go through QCoreApplication, or return the English unchanged when nothing was
 * installed.
 */
#include "qt_translator.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>

#include "regular_file.h"

namespace brinemark {

namespace {

// Larger than any of Qt's translation files (Qt 6.4's largest is about 300 kB).
constexpr std::size_t QtTextsMaxBytes = 4 << 20;

}  // namespace

QtTranslator::QtTranslator(const QStringList& preferred)
{
    for (const QString& name : preferred) {
        const QLocale locale(name);
        if (locale.language() == QLocale::English)
            return;
        // An unknown name gives the C locale, so the next name is tried. English above ends the
        // search instead: with nl, en, de and no Dutch file, German is not reached.
        if (locale.language() == QLocale::C || locale.language() == QLocale::AnyLanguage)
            continue;
        const QString code = QLocale::languageToCode(locale.language());
        if (translations_.load("brinemark_" + code, QStringLiteral(":/translations"))) {
            installed_ = QCoreApplication::installTranslator(&translations_);
            if (installed_) {
                language_ = code.toStdString();
                installQtTexts(code);
            }
            return;
        }
    }
}

QtTranslator::~QtTranslator()
{
    if (qtTextsInstalled_)
        QCoreApplication::removeTranslator(&qtTexts_);
    if (installed_)
        QCoreApplication::removeTranslator(&translations_);
}

void QtTranslator::installQtTexts(const QString& code)
{
    const QString file = QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_" + code + ".qm";
    qtTextsFile_ = readRegularFile(file.toStdString(), QtTextsMaxBytes).value_or(std::string());
    // The translator goes on pointing into qtTextsFile_, so that string must not change after a
    // load; declared before qtTexts_, it is destroyed after it.
    if (!qtTextsFile_.empty() &&
        qtTexts_.load(reinterpret_cast<const uchar*>(qtTextsFile_.data()), static_cast<int>(qtTextsFile_.size())))
        qtTextsInstalled_ = QCoreApplication::installTranslator(&qtTexts_);
}

std::string QtTranslator::translate(const char* context, const char* english) const
{
    if (!installed_)
        return english;
    return QCoreApplication::translate(context, english).toStdString();
}

QStringList QtTranslator::desktopLanguages()
{
    return QLocale::system().uiLanguages();
}

}  // namespace brinemark
