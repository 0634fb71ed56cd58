#include "qt_translator.h"

#include <QCoreApplication>
#include <QLocale>

namespace brinemark {

QtTranslator::QtTranslator(const QStringList& preferred)
{
    for (const QString& name : preferred) {
        const QLocale locale(name);
        if (locale.language() == QLocale::English)
            return;
        if (locale.language() == QLocale::C || locale.language() == QLocale::AnyLanguage)
            continue;
        const QString code = QLocale::languageToCode(locale.language());
        if (translations_.load("brinemark_" + code, QStringLiteral(":/translations"))) {
            installed_ = QCoreApplication::installTranslator(&translations_);
            if (installed_)
                language_ = code.toStdString();
            return;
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

}  // namespace brinemark
