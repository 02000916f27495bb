// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "layout.h"
#include "usererror.h"

#include <QByteArray>
#include <QString>

namespace tessela::report {

// A template file that cannot be loaded: malformed, not a report layout, or of a version this
// program does not know. message() is the Portuguese text shown to the user.
class TemplateError : public UserError
{
public:
    using UserError::UserError;
};

// The template format: a JSON object {"formato": "tessela-relatorio", "versao": 1, "layout": …}
// holding every property of the layout, so that loading what was saved gives the same layout.
constexpr int templateVersion = 1;

QByteArray saveTemplate(const ReportLayout &layout);
// Throws TemplateError.
ReportLayout loadTemplate(const QByteArray &bytes);

// Files are written to a temporary file and renamed over the old one. Throw TemplateError.
void saveTemplateFile(const ReportLayout &layout, const QString &fileName);
ReportLayout loadTemplateFile(const QString &fileName);

} // namespace tessela::report
