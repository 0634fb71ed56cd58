#include "qt_translator.h"

#include <QCoreApplication>
#include <QLocale>

namespace brinemark {

QtTranslator::QtTranslator(const QStringList& preferred)
{
    const QStringList places = folders();
    for (const QString& name : preferred) {
        const QLocale locale(name);
        if (locale.language() == QLocale::English)
            return;
        if (locale.language() == QLocale::C || locale.language() == QLocale::AnyLanguage)
            continue;
        const QString code = QLocale::languageToCode(locale.language());
        for (const QString& folder : places) {
            if (translations_.load("brinemark_" + code, folder)) {
                installed_ = QCoreApplication::installTranslator(&translations_);
                if (installed_)
                    language_ = code.toStdString();
                return;
            }
        }
    }
}

QtTranslator::~QtTranslator()
{
    if (installed_)
        QCoreApplication::removeTranslator(&translations_);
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

QStringList QtTranslator::folders()
{
    const QString programFolder = QCoreApplication::applicationDirPath();
    QStringList folders{programFolder + "/" BRINEMARK_TRANSLATIONS_FROM_PROGRAM};
    if (programFolder == QStringLiteral(BRINEMARK_BUILD_TREE) ||
        programFolder.startsWith(QStringLiteral(BRINEMARK_BUILD_TREE "/")))
        folders.append(QStringLiteral(BRINEMARK_BUILD_TREE "/translations"));
    return folders;
}

}  // namespace brinemark
