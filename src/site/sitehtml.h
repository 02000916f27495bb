// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace tessela::site {

// Text for HTML content and double-quoted attribute values: & < > " and ' as references.
QString escaped(QStringView text);

// An amount as the statements print it: pt-BR, thousands '.', two decimals after ','.
QString amountText(double value);
// A quotient: pt-BR with two to four decimals.
QString quotientText(double value);

// The start of a page of the site, up to the opening of <main>: the doctype, the language, the
// title, the shared stylesheet at cssHref and a link that skips to the content.
QString pageStart(const QString &title, const QString &cssHref);
QString pageEnd();

// The shared stylesheet: screen and print.
QByteArray styleSheet();

} // namespace tessela::site
