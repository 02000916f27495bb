// SPDX-License-Identifier: GPL-3.0-or-later

#include "demobuilder.h"

#include <QFile>

#include <stdexcept>

namespace tessela::database {

namespace {

QList<QStringList> readCsv(const QString &name)
{
    // Reads from the Qt resource tree. A missing file throws std::runtime_error naming it.
    QFile file(QStringLiteral(":/tessela/database/reference/") + name);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("arquivo de dados de referência ausente: " + name.toStdString());
    QList<QStringList> rows;
    // Splitting on line feeds leaves a carriage return at the end of CRLF lines, which trimmed()
    // removes.
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    // Starts at 1 to skip the header. Empty lines are dropped.
    for (qsizetype i = 1; i < lines.size(); ++i) { // the first line is the header
        const QString line = lines[i].trimmed();
        if (!line.isEmpty())
            rows << line.split(u';');
    }
    return rows;
}

} // namespace

ReferenceData ReferenceData::load()
{
    ReferenceData r;
    for (const QStringList &row : readCsv(QStringLiteral("receita.csv"))) {
        bool ok = false;
        // The third column must parse as an integer level, otherwise the row is skipped.
        const int level = row.value(2).toInt(&ok);
        // Only codes of exactly 13 characters are kept.
        if (!ok || row[0].size() != 13) // deduction rows of the national rule do not fit
            continue;
        r.revenueName.insert(row[0], row[1]);
        r.revenueLevel.insert(row[0], level);
    }
    for (const QStringList &row : readCsv(QStringLiteral("despesa.csv"))) {
        const QString &level = row.value(2);
        // The level column picks the map. Rows with any other level are ignored.
        QHash<QString, QString> *target = level == u"categoria"    ? &r.categoria
                                          : level == u"grupo"      ? &r.grupo
                                          : level == u"modalidade" ? &r.modalidade
                                          : level == u"elemento"   ? &r.elemento
                                                                   : nullptr;
        if (target)
            target->insert(row[0], row[1]);
    }
    for (const QStringList &row : readCsv(QStringLiteral("funcoes.csv"))) {
        // Every row not marked "funcao" is stored as a subfunction.
        if (row.value(2) == u"funcao")
            r.funcao.insert(row[0], row[1]);
        else
            r.subfuncao.insert(row[0], row[1]);
    }
    return r;
}

} // namespace tessela::database
