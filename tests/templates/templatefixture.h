// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A small register for the template tests: a report over an in-memory pipeline of commitments,
// its built-in layout, and rows of RB_RELATORIOS written straight into the database.

#include "connection.h"
#include "datapipeline.h"
#include "items.h"
#include "layout.h"
#include "layoutjson.h"
#include "report.h"
#include "tdmrelatorios.h"

#include <QDateTime>

namespace tessela::test {

inline const QString RegisterName = QStringLiteral("ppRegistro");

// Title "REGISTRO DE RESTOS", one detail line per commitment (NEMPG, VALOR), a page footer.
inline report::ReportLayout registerLayout()
{
    using namespace report::items;
    report::ReportLayout layout;
    layout.name = RegisterName;
    layout.pipeline = QStringLiteral("Restos");
    layout.title.height = 8;
    layout.title.items = {label(QStringLiteral("REGISTRO DE RESTOS"), QRectF(0, 0, 120, 6),
                                font(QStringLiteral("Arial"), 12, true), report::Alignment::Left,
                                QStringLiteral("ppTitulo"))};
    layout.detail.height = 5;
    layout.detail.items = {
        field(QStringLiteral("NEMPG"), QRectF(0, 0, 30, 4), font(QStringLiteral("Roman 20cpi"), 8)),
        amount(QStringLiteral("VALOR"), QRectF(40, 0, 30, 4),
               font(QStringLiteral("Roman 20cpi"), 8), QStringLiteral("#,0.00"))};
    layout.pageFooter.height = 5;
    layout.pageFooter.items = {
        label(QStringLiteral("fim"), QRectF(0, 0, 20, 4), font(QStringLiteral("Roman 20cpi"), 8))};
    return layout;
}

// The pipeline the register reads: two commitments.
struct RegisterData
{
    report::TablePipeline restos{{QStringLiteral("NEMPG"), QStringLiteral("VALOR")}};
    RegisterData()
    {
        restos.addRow({report::ReportValue(QStringLiteral("101")), report::ReportValue(1234.5)});
        restos.addRow({report::ReportValue(QStringLiteral("102")), report::ReportValue(10.0)});
    }
    // A report over the pipeline with the built-in layout.
    report::Report report() const
    {
        report::Report r(registerLayout());
        r.setPipeline(QStringLiteral("Restos"), &restos);
        return r;
    }
};

// The built-in layout with another title: what a user's version looks like.
inline report::ReportLayout titled(const QString &title)
{
    report::ReportLayout layout = registerLayout();
    layout.findItem(QStringLiteral("ppTitulo"))->text = title;
    return layout;
}

inline QByteArray titledTemplate(const QString &title)
{
    return report::saveTemplate(titled(title));
}

// A row of RB_RELATORIOS for the restos register's key.
inline void storeRow(sql::Connection &c, qint64 key, const QString &nome, const QByteArray &layout,
                     const QString &padrao, bool maker = false,
                     const QString &form = QString::fromLatin1(templates::RestosRegisterFormKey))
{
    c.execute(QStringLiteral("INSERT INTO RB_RELATORIOS (PK_RB_RELATORIOS, PASTA, CODIGO, NOME, "
                             "TIPO, MODIFICADO, LAYOUT, FORMULARIO, COMPONENTE, PADRAO, "
                             "CHAVE_VESTRANI) VALUES (?, 0, 0, ?, 1, ?, ?, ?, ?, ?, ?)"),
              {key, nome, QDateTime(QDate(2024, 3, 1), QTime(9, 30)), sql::Binary{layout},
               form.toUpper(), RegisterName.toUpper(), padrao,
               maker ? sql::Value(7) : sql::Value()});
}

} // namespace tessela::test
