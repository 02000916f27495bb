// SPDX-License-Identifier: GPL-3.0-or-later

#include "frespapasses.h"

#include <QStringList>

namespace tessela::restos {

namespace {

// One FRESPA column and where each kind of pass takes it from.
struct ColumnRule
{
    const char *column;
    const char *anteriores; // pass 1
    const char *exercicio;  // passes 2 to 4
};

// Columns copied alike by every pass: A = CALCULA_APAGAR, B = DESPES, C = DESDIS.
constexpr ColumnRule Rules[] = {
    {"PKEMP", "A.PKEMP", "A.PKEMP"},
    {"NEMPG", "A.NEMPG", "A.NEMPG"},
    {"FICHA", "A.FICHA", "A.FICHA"},
    {"CODIF", "A.CODIF", "A.CODIF"},
    {"VINGRUPO", "A.VINGRUPO", "A.VINGRUPO"},
    {"VINCODIGO", "A.VINCODIGO", "A.VINCODIGO"},
    {"VADEM", "A.VADEM", "A.VADEM"},
    {"VAPAG", "A.VAPAG", "A.VAPAG"},
    {"VALIQ", "A.VALIQ", "A.VALIQ"},
    {"CATEGORIA", "A.CATEGORIA", "A.CATEGORIA"},
    {"GRUPO", "A.GRUPO", "A.GRUPO"},
    {"MODALIDADE", "A.MODALIDADE", "A.MODALIDADE"},
    {"ELEMENTO", "A.ELEMENTO", "A.ELEMENTO"},
    {"DESDOBRO", "A.DESDOBRO", "A.DESDOBRO"},
    {"APAGAR", "A.APAGAR", "A.APAGAR"},
    {"PROCESSADO", "A.PROCESSADO", "A.PROCESSADO"},
    {"NPROCESSADO", "A.NPROCESSADO", "A.NPROCESSADO"},
    {"EMPRESA", "C.EMPRESA", "C.EMPRESA"},
    {"CFPRO", "C.CFPRO", "C.CFPRO"},
    {"CODLO", "C.CODLO", "C.CODLO"},
    {"ESFERA", "C.ESFERA", "C.ESFERA"},
    {"EXTRA", "C.EXTRA", "C.EXTRA"},
    {"BALCO", "C.BALCO", "C.BALCO"},
    {"TIPO", "C.TIPO", "C.TIPO"},
    {"TPEM", "B.TPEM", "B.TPEM"},
    {"EVGRUPO", "B.EVGRUPO", "B.EVGRUPO"},
    {"EVCODIGO", "B.EVCODIGO", "B.EVCODIGO"},
    {"HISTO", "B.HISTO", "B.HISTO"},
    {"DOCUM", "B.DOCUM", "B.DOCUM"},
    {"VENCI", "B.VENCI", "B.VENCI"},
    {"PRODU", "B.PRODU", "B.PRODU"},
    {"IE", "B.IE", "B.IE"},
    {"DATAE", "B.DATAE", "B.DATAE"},
    {"LICIT", "B.LICIT", "B.LICIT"},
    {"PROC", "B.PROC", "B.PROC"},
    {"REQUI", "B.REQUI", "B.REQUI"},
    {"NUMLIC", "B.NUMLIC", "B.NUMLIC"},
    {"PROCLIC", "B.PROCLIC", "B.PROCLIC"},
    {"SUBDESDOBRO", "B.SUBDESDOBRO", "B.SUBDESDOBRO"},
    {"ESFERA_ANT", "B.ESFERA_ANT", "B.ESFERA_ANT"},
    {"BALCO_DEBITO", "B.BALCO_DEBITO", "B.BALCO_DEBITO"},
    {"BALCO_CREDITO", "B.BALCO_CREDITO", "B.BALCO_CREDITO"},
    {"BALCO_TCE", "B.BALCO_TCE", "B.BALCO_TCE"},
    {"PRECATORIO", "B.PRECATORIO", "B.PRECATORIO"},
    {"CHAMADAPUB", "B.CHAMADAPUB", "B.CHAMADAPUB"},
    {"PROCLIC_XML", "B.PROCLIC_XML", "B.PROCLIC_XML"},
    {"NEMPG_XML", "B.NEMPG_XML", "B.NEMPG_XML"},
    {"ANO_RESTO", "EXTRACT(YEAR FROM B.DATAE)", "EXTRACT(YEAR FROM B.DATAE)"},
    {"DTLIQ", "NULL", "B.DTLIQ"},
    // FRESPA.CODLO_ANT holds seven characters (poder, órgão, unidade); the fiche's unit is cut
    // to them as the work table's field would.
    {"CODLO_ANT", "B.CODLO_ANT", "SUBSTRING(C.CODLO FROM 1 FOR 7)"},
    {"CFPRO_ANT", "B.CFPRO_ANT", "C.CFPRO"},
    {"CATEC_ANT", "B.CATEC_ANT", "A.CATEC"},
    // The economic classification the register prints ("Cat Eco") and classes the creditor by:
    // a carried resto's is the one of the commitment it came from, when recorded.
    {"CATEC", "COALESCE(NULLIF(TRIM(B.CATEC_ANT), ''), A.CATEC)", "A.CATEC"},
    {"TPEM_RESTO", "B.TPEM_RESTO", "B.TPEM"},
    {"FRG", "B.FRG", "C.FONGRUPO"},
    {"FRI", "B.FRI", "C.FONINDUSO"},
    {"FRC", "B.FRC", "C.FONCODIGO"},
    {"FUNDO_RP", "B.FUNDO_RP", "C.FUNDO"},
};

// A state-audit code read from a CODAUDESP column: the integer it holds, or null when blank.
// A code that is not a number of up to nine digits reads as null too.
QString audespCode(const QString &column)
{
    return QStringLiteral(
               "CASE WHEN TRIM(%1) SIMILAR TO '[0-9]{1,9}' THEN CAST(TRIM(%1) AS INTEGER) END")
        .arg(column);
}

// The three look-ups of rule A, keyed by the row's entity and by its unit of origin.
QString entityLookup()
{
    return QStringLiteral("(SELECT FIRST 1 %1 FROM TABEMPRESA T WHERE T.EMPRESA = C.EMPRESA)")
        .arg(audespCode(QStringLiteral("T.CODAUDESP")));
}

QString orgaoLookup(const QString &codlo)
{
    return QStringLiteral(
               "CASE WHEN TRIM(%1) <> '' THEN (SELECT FIRST 1 %2 FROM TABORGAO O WHERE "
               "O.PODER = SUBSTRING(%1 FROM 1 FOR 2) AND O.ORGAO = SUBSTRING(%1 FROM 3 FOR 2)) END")
        .arg(codlo, audespCode(QStringLiteral("O.CODAUDESP")));
}

QString unidadeLookup(const QString &codlo)
{
    return QStringLiteral(
               "CASE WHEN TRIM(%1) <> '' THEN (SELECT FIRST 1 %2 FROM TABUNIDADE U WHERE "
               "U.CODLO = %1) END")
        .arg(codlo, audespCode(QStringLiteral("U.CODAUDESP")));
}

} // namespace

QString FrespaPasses::columns()
{
    QStringList names;
    for (const ColumnRule &r : Rules)
        names << QLatin1String(r.column);
    names << QStringLiteral("RPROC") << QStringLiteral("NPROCLIQUID") << QStringLiteral("UG_AUDESP")
          << QStringLiteral("UO_AUDESP") << QStringLiteral("UE_AUDESP") << QStringLiteral("INSC");
    return names.join(QStringLiteral(", "));
}

QString FrespaPasses::condition(Pass pass)
{
    switch (pass) {
    case Pass::Anteriores:
        return QStringLiteral("C.EXTRA = 'S' AND C.BALCO LIKE '3211%'");
    case Pass::Processados:
        return QStringLiteral("C.EXTRA = 'N' AND A.NPROCESSADO = 0");
    case Pass::NaoProcessados:
        return QStringLiteral("C.EXTRA = 'N' AND A.NPROCESSADO > 0 AND A.PROCESSADO = 0");
    case Pass::Mistos:
        return QStringLiteral("C.EXTRA = 'N' AND A.NPROCESSADO > 0 AND A.PROCESSADO > 0");
    }
    return {};
}

QString FrespaPasses::status(Pass pass)
{
    switch (pass) {
    case Pass::Anteriores:
        return QStringLiteral("R");
    case Pass::Processados:
        return QStringLiteral("E");
    case Pass::NaoProcessados:
        return QStringLiteral("N");
    case Pass::Mistos:
        return QStringLiteral("F");
    }
    return {};
}

// The select list of pass 1 (anteriores) or of passes 2 to 4, with the status expression.
QStringList FrespaPasses::selectList(bool anteriores, const QString &status) const
{
    QStringList list;
    for (const ColumnRule &r : Rules)
        list << QLatin1String(anteriores ? r.anteriores : r.exercicio);

    if (anteriores && m_options.ruleR) {
        list << QStringLiteral("C.RPROC")
             << QStringLiteral("CASE WHEN C.RPROC = 'N' THEN CASE WHEN A.PROCESSADO > 0 THEN 'S' "
                               "ELSE B.NPROCLIQUID END END");
    } else {
        list << QStringLiteral("NULL") << QStringLiteral("NULL");
    }

    if (m_options.ruleA) {
        const QString codlo = anteriores ? QStringLiteral("B.CODLO_ANT")
                                         : QStringLiteral("SUBSTRING(C.CODLO FROM 1 FOR 7)");
        if (anteriores) {
            // A carried resto keeps the codes its commitment already has.
            list << QStringLiteral("COALESCE(B.UG_AUDESP, %1)").arg(entityLookup())
                 << QStringLiteral("COALESCE(B.UO_AUDESP, %1)").arg(orgaoLookup(codlo))
                 << QStringLiteral("COALESCE(B.UE_AUDESP, %1)").arg(unidadeLookup(codlo));
        } else {
            list << entityLookup() << orgaoLookup(codlo) << unidadeLookup(codlo);
        }
    } else {
        list << QStringLiteral("NULL") << QStringLiteral("NULL") << QStringLiteral("NULL");
    }
    list << status;
    return list;
}

QString FrespaPasses::from()
{
    return QStringLiteral(" FROM CALCULA_APAGAR(?) A INNER JOIN DESPES B ON B.PKEMP = A.PKEMP"
                          " INNER JOIN DESDIS C ON C.FICHA = A.FICHA WHERE ");
}

QString FrespaPasses::select(Pass pass) const
{
    const QStringList names = columns().split(QStringLiteral(", "));
    const QStringList list
        = selectList(pass == Pass::Anteriores, QStringLiteral("'%1'").arg(status(pass)));
    QStringList aliased;
    for (qsizetype i = 0; i < list.size(); ++i)
        aliased << list[i] + QStringLiteral(" AS ") + names[i];
    return QStringLiteral("SELECT ") + aliased.join(QStringLiteral(", ")) + from()
           + condition(pass);
}

QString FrespaPasses::selectAll() const
{
    // Pass 1 takes extra-budgetary fiches only, passes 2 to 4 budgetary ones: EXTRA tells which
    // column rules a row follows.
    const QStringList names = columns().split(QStringLiteral(", "));
    const QStringList anteriores = selectList(true, QStringLiteral("'R'"));
    const QStringList exercicio = selectList(
        false,
        QStringLiteral(
            "CASE WHEN A.NPROCESSADO = 0 THEN 'E' WHEN A.PROCESSADO = 0 THEN 'N' ELSE 'F' END"));
    QStringList list;
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QString expression
            = anteriores[i] == exercicio[i]
                  ? anteriores[i]
                  : QStringLiteral("CASE WHEN C.EXTRA = 'S' THEN %1 ELSE %2 END")
                        .arg(anteriores[i], exercicio[i]);
        list << expression + QStringLiteral(" AS ") + names[i];
    }
    QStringList conditions;
    for (Pass pass : AllPasses)
        conditions << QLatin1Char('(') + condition(pass) + QLatin1Char(')');
    return QStringLiteral("SELECT ") + list.join(QStringLiteral(", ")) + from()
           + conditions.join(QStringLiteral(" OR "));
}

QString FrespaPasses::insertAll() const
{
    return QStringLiteral("INSERT INTO FRESPA (") + columns() + QStringLiteral(") ") + selectAll();
}

QString FrespaPasses::insert(Pass pass) const
{
    return QStringLiteral("INSERT INTO FRESPA (") + columns() + QStringLiteral(") ") + select(pass);
}

} // namespace tessela::restos
