// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "anexo11queries.h"
#include "situacaodata.h"
#include "statementquery.h"

#include <QDate>
#include <QList>
#include <QString>

namespace tessela::sql {
class Connection;
}

namespace tessela::situacao {

// The clauses and dates of one run of the report, each built for the data unit that takes it.
struct FontesRun
{
    int exercicio = 0;
    QDate fim;             // the figures run from 1 January of the exercise to this date
    QString VarFILTROR;    // Anexo 01 and 10: RECDIS
    QString VarFILTROD;    // Anexo 01, the payments and the restos of earlier years: DESDIS
    QString filtroAnexo09; // DESPES and DESDIS, commitments up to the period's end
    QString RD;            // PARAMEDU.RD over DESPES (Anexo 09)
    budget::Anexo11Filtros filtrosAnexo11;
    QString filtroChaves; // alias A, keyword WHERE: the entities and links of the scope
    // The balance analysis's clauses; used only when the closing's balances stand for the run.
    bool balancoDoEscopo = false;
    QString motivoSemBalanco;
    QString filtroCondia;
    QString filtroDescon;
};

// Reads every source of the report on the exercise's two connections (the restos summary reads
// FRESPA on the second), each through the data unit of the statement that prints it. The queries
// run are appended to *ran. The previous exercises are read apart (readIndicadores).
SituacaoFontes readFontes(sql::Connection &conexao, sql::Connection &conexaoAnt,
                          const FontesRun &run, QList<StatementQuery> *ran);

// The key figures of one exercise with the same clauses: Anexo 01's revenue and expenditure up to
// `fim`, the restos summary's cash and restos over the scope's keys.
Indicadores readIndicadores(sql::Connection &conexao, sql::Connection &conexaoAnt, int exercicio,
                            QDate fim, const QString &VarFILTROR, const QString &VarFILTROD,
                            const QString &filtroChaves);

} // namespace tessela::situacao
