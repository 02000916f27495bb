// SPDX-License-Identifier: GPL-3.0-or-later

#include "qttranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>

namespace tessela {

namespace {

const char BrazilianLocale[] = "pt_BR.UTF-8";

// Texts of Qt's file dialog that qtbase_pt_BR (Qt 6.4) does not translate: the kinds of entry in
// the "Tipo" column.
class QtGapsTranslator : public QTranslator
{
public:
    using QTranslator::QTranslator;

    bool isEmpty() const override { return false; }

    QString translate(const char *context, const char *sourceText, const char *disambiguation,
                      int n) const override
    {
        Q_UNUSED(disambiguation)
        Q_UNUSED(n)
        if (qstrcmp(context, "QAbstractFileIconProvider") != 0
            && qstrcmp(context, "QFileSystemModel") != 0)
            return {};
        static const struct
        {
            const char *english;
            const char *portuguese;
        } texts[]
            = {{"Folder", "Pasta"},       {"File Folder", "Pasta"}, {"Drive", "Unidade"},
               {"Shortcut", "Atalho"},    {"Alias", "Atalho"},      {"Unknown", "Desconhecido"},
               {"%1 File", "Arquivo %1"}, {"File", "Arquivo"}};
        for (const auto &t : texts)
            if (qstrcmp(sourceText, t.english) == 0)
                return QString::fromUtf8(t.portuguese);
        return {};
    }
};

} // namespace

void useBrazilianLocale()
{
    // LC_ALL overrides every category: its value moves to LANG, the weakest, so that the other
    // categories read as before while LC_TIME takes the Brazilian dates.
    const QByteArray all = qgetenv("LC_ALL");
    if (!all.isEmpty()) {
        qputenv("LANG", all);
        qunsetenv("LC_ALL");
    }
    qputenv("LC_TIME", BrazilianLocale);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
}

bool installQtTranslations(QCoreApplication &application)
{
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    auto gaps = std::make_unique<QtGapsTranslator>();
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qtbase"),
                          QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    translator->setParent(&application);
    gaps->setParent(&application);
    // The last installed is asked first: Qt's file, then the gaps it leaves.
    QCoreApplication::installTranslator(gaps.release());
    return QCoreApplication::installTranslator(translator.release());
}

} // namespace tessela
