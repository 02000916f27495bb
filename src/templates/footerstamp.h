// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDateTime>
#include <QString>

namespace tessela::report {
struct ReportLayout;
}

namespace tessela::templates {

// What the footer stamp of printed reports says (CADCLI.DATAHORAREL = "S"): the program, its
// version and the database's script number, when it was printed and by whom.
struct FooterStamp
{
    QString programName; // lower case, without extension
    QString version;
    QString scriptNumber; // VERSAO.NROSCRIPT
    QDateTime printedAt;
    QString userCode;
};

// The names of the three stamp labels: stamping again replaces them.
inline constexpr auto StampSoftwareItem = "ppCarimboSoftware";
inline constexpr auto StampDateItem = "ppCarimboDataHora";
inline constexpr auto StampUserItem = "ppCarimboUsuario";

// Stamps the page footer band: at least 10 mm high, with three labels in "Roman 20cpi" — the
// software line in 8 pt at 20 mm with its top 3 mm above the band's height, the date and time in
// 7 pt at 20 mm and the user in 6 pt at 140 mm, both with their top at the band's height.
void stampFooter(report::ReportLayout &layout, const FooterStamp &stamp);

QString stampSoftwareText(const FooterStamp &stamp);

} // namespace tessela::templates
