// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The budget the work programme statements (Anexos 06 to 09) are tested on: two powers, three
// órgãos (one without a name), the functions, sub-functions, programmes and projects/activities
// of a small town, the resource links of every kind, and budget lines chosen for the rules:
//
//   FICHA  EXTRA  PODER.ORGAO  CFPRO               what it shows
//   10     N      02.01        04.122.0002.2001    an activity (even digit, type 2)
//   11     N      02.01        04.122.0002.1001    a project (odd digit, type 1)
//   12     N      02.02        12.361.0004.0005    '0' counts as activity (type 3)
//   13     N      02.02        12.361.0004.9999    project by its digit, activity by its type 4
//   14     N      02.02        12.361.0004.2009    missing from TABPROJATIV
//   15     N      02.02        12.361.0004.A001    not a digit; type 1 in TABPROJATIV
//   16     N      02.02        12.361.0004.3001    of type 5
//   17     S      02.01        04.122.0002.2001    extra-budgetary twin of 10 (restos)
//   18     N      01.01        01.031.0001.2001    the câmara (entity 12)
//   19     N      02.01        04.122.0002.2002    never committed
//   20     N      02.01        04.122.0003.2001    a programme never committed
//   21     N      02.01        04.122.0077.2001    a programme without a name
//
// Órgão 02.02 has no name in TABORGAO. Every line is current expenditure (category 3, group 3)
// of entity 1 but 18.

#include "connection.h"
#include "dataset.h"
#include "numberformat.h"

#include <QDate>
#include <QStringList>

namespace tessela::test {

inline void writeProgrammeBudget(sql::Connection &c)
{
    const auto exec = [&c](const char *text) {
        c.execute(QString::fromUtf8(text));
    };
    exec("INSERT INTO TABPODER (PODER, NOME) VALUES ('01', 'PODER LEGISLATIVO')");
    exec("INSERT INTO TABPODER (PODER, NOME) VALUES ('02', 'PODER EXECUTIVO')");
    exec("INSERT INTO TABORGAO (PODER, ORGAO, NOME) VALUES ('01', '01', 'CÂMARA MUNICIPAL')");
    exec("INSERT INTO TABORGAO (PODER, ORGAO, NOME) VALUES ('02', '01', 'GABINETE DO PREFEITO')");
    exec("INSERT INTO TABFUNCAO (FUNCAO, NOME) VALUES ('01', 'Legislativa')");
    exec("INSERT INTO TABFUNCAO (FUNCAO, NOME) VALUES ('04', 'Administração')");
    exec("INSERT INTO TABFUNCAO (FUNCAO, NOME) VALUES ('12', 'Educação')");
    exec("INSERT INTO TABSUBFUNCAO (SUBFUNCAO, NOME) VALUES ('031', 'Ação Legislativa')");
    exec("INSERT INTO TABSUBFUNCAO (SUBFUNCAO, NOME) VALUES ('122', 'Administração Geral')");
    exec("INSERT INTO TABSUBFUNCAO (SUBFUNCAO, NOME) VALUES ('361', 'Ensino Fundamental')");
    exec("INSERT INTO TABPROGRAMA (PROGRAMA, NOME) VALUES ('0001', 'Processo Legislativo')");
    exec("INSERT INTO TABPROGRAMA (PROGRAMA, NOME) VALUES ('0002', 'Gestão Administrativa')");
    exec("INSERT INTO TABPROGRAMA (PROGRAMA, NOME) VALUES ('0003', 'Gestão Financeira')");
    exec("INSERT INTO TABPROGRAMA (PROGRAMA, NOME) VALUES ('0004', 'Educação Básica')");
    const char *const projativ[][3] = {
        {"1001", "Construção de Prédios", "1"},   {"2001", "Manutenção das Atividades", "2"},
        {"2002", "Folha de Pagamento", "2"},      {"0005", "Transporte Escolar", "3"},
        {"9999", "Reserva de Contingência", "4"}, {"A001", "Obra Especial", "1"},
        {"3001", "Convênio Estadual", "5"},
    };
    for (const auto &p : projativ)
        c.execute(
            QStringLiteral("INSERT INTO TABPROJATIV (PROJATIV, NOME, TIPO) VALUES (?, ?, ?)"),
            {QString::fromUtf8(p[0]), QString::fromUtf8(p[1]), QString::fromUtf8(p[2]).toInt()});
    // Resource links: ordinary (R), linked (V) and one of no type.
    exec("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, TIPO) "
         "VALUES ('001', '110', 'Recursos Ordinários', 'R')");
    exec("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, TIPO) "
         "VALUES ('002', '220', 'Salário-Educação', 'V')");
    exec("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, TIPO) "
         "VALUES ('003', '312', 'Sem Tipo', NULL)");
    const char *const linhas[][9] = {
        {"10", "N", "02", "01", "04", "122", "0002", "2001", "1"},
        {"11", "N", "02", "01", "04", "122", "0002", "1001", "1"},
        {"12", "N", "02", "02", "12", "361", "0004", "0005", "1"},
        {"13", "N", "02", "02", "12", "361", "0004", "9999", "1"},
        {"14", "N", "02", "02", "12", "361", "0004", "2009", "1"},
        {"15", "N", "02", "02", "12", "361", "0004", "A001", "1"},
        {"16", "N", "02", "02", "12", "361", "0004", "3001", "1"},
        {"17", "S", "02", "01", "04", "122", "0002", "2001", "1"},
        {"18", "N", "01", "01", "01", "031", "0001", "2001", "12"},
        {"19", "N", "02", "01", "04", "122", "0002", "2002", "1"},
        {"20", "N", "02", "01", "04", "122", "0003", "2001", "1"},
        {"21", "N", "02", "01", "04", "122", "0077", "2001", "1"},
    };
    for (const auto &l : linhas) {
        QList<sql::Value> v;
        for (int i = 0; i < 8; ++i)
            v << QString::fromUtf8(l[i]);
        v[0] = QString::fromUtf8(l[0]).toInt();
        v << QStringList{v[4].toString(), v[5].toString(), v[6].toString(), v[7].toString()}.join(
            QLatin1Char('.'));
        v << QString::fromUtf8(l[8]).toInt();
        c.execute(QStringLiteral("INSERT INTO DESDIS (FICHA, EXTRA, PODER, ORGAO, FUNCAO, "
                                 "SUBFUNCAO, PROGRAMA, PROJATIV, CFPRO, EMPRESA, CATEGORIA, GRUPO, "
                                 "VINGRUPO, VINCODIGO) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '3', '3', '001', '110')"),
                  v);
    }
}

// "FICHA|yyyy-mm-dd|value[|TPEM[|VINGRUPO.VINCODIGO]]": commitments on the fixture's lines, of
// the line's entity and classification; TPEM "OR" and the link 001.110 unless given.
inline void writeProgrammeCommitments(sql::Connection &c, const QStringList &rows)
{
    int key = 0;
    for (const QString &row : rows) {
        const QStringList f = row.split(QLatin1Char('|'));
        const QStringList link = f.value(4, QStringLiteral("001.110")).split(QLatin1Char('.'));
        ++key;
        c.execute(QStringLiteral("INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, TPEM, "
                                 "CATEGORIA, GRUPO, EMPRESA, VINGRUPO, VINCODIGO) "
                                 "SELECT ?, ?, FICHA, ?, ?, ?, CATEGORIA, GRUPO, EMPRESA, ?, ? "
                                 "FROM DESDIS WHERE FICHA = ?"),
                  {key, key, QDate::fromString(f[1], Qt::ISODate), sql::Value(f[2].toDouble()),
                   f.value(3, QStringLiteral("OR")), link[0], link[1], f[0].toInt()});
    }
}

// The dataset's visible rows as "a|b|c": the named fields in order, amounts (Money and Double
// fields) with two decimals and a decimal point, null as empty.
inline QStringList datasetRows(const DataSet &ds, const QStringList &fields)
{
    QStringList out;
    for (int i = 0; i < ds.recordCount(); ++i) {
        const Record r = ds.recordAt(i);
        QStringList cells;
        for (const QString &name : fields) {
            const sql::Value v = r.value(name);
            const FieldType type = ds.field(ds.fieldIndex(name)).type;
            if (v.isNull())
                cells << QString();
            else if (type == FieldType::Money || type == FieldType::Double)
                cells << formatFloat(QStringLiteral("0.00"), v.toMoney())
                             .replace(QLatin1Char(','), QLatin1Char('.'));
            else
                cells << v.toString();
        }
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

// The cells that follow a caption cell in the rendered text ("TOTAL | 1,00 | 2,00"), per line
// where it appears.
inline QList<QStringList> cellsAfter(const QString &dump, const QString &caption)
{
    QList<QStringList> out;
    for (const QString &line : dump.split(QLatin1Char('\n'))) {
        const QStringList cells = line.split(QStringLiteral(" | "));
        if (!cells.isEmpty() && cells.first() == caption)
            out << cells.mid(1);
    }
    return out;
}

} // namespace tessela::test
